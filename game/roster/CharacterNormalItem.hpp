// The simple member cell of the draw and result panels: the member's name and level on its label,
// and the member itself in its simple member item where it has one.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/MemberItemCellBase.hpp"

namespace engine {
class Text;
}

namespace game {

class CharacterNormalItem : public MemberItemCellBase<CharacterData> {
public:
    // None clears the label.
    void OnDataChanged(const std::shared_ptr<CharacterData>& data) override;

    // Content.
    engine::Ref<engine::Text> label;
};

}  // namespace game
