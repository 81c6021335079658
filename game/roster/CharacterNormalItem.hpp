// The simple member cell of the draw and result panels: it shows a member's name, level and rarity.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"
#include "game/data/CharacterData.hpp"

namespace engine {
class Text;
}

namespace game {

class CharacterNormalItem : public engine::Component {
public:
    const std::shared_ptr<CharacterData>& data() const { return m_Data; }
    // None clears the cell.
    void SetData(std::shared_ptr<CharacterData> data);

    // Content.
    engine::Ref<engine::Text> label;

private:
    std::shared_ptr<CharacterData> m_Data;
};

}  // namespace game
