// The display-only member item of the confirmation, result and draw lists: the member's name and level
// on its label, and the member itself in its simple member item where it has one.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"

namespace engine {
class Text;
}

namespace game {

class CharacterNormalItem : public CharacterPromotionItemBase {
public:
    // None clears the label and hides the figure.
    void OnDataChanged(const std::shared_ptr<CharacterData>& data) override;

    // Content.
    engine::Ref<engine::Text> label;
};

}  // namespace game
