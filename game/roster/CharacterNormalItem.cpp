#include "game/roster/CharacterNormalItem.hpp"

#include "engine/ui/Graphic.hpp"

namespace game {

void CharacterNormalItem::SetData(std::shared_ptr<CharacterData> data) {
    m_Data = std::move(data);
    if (!label) return;
    label->SetText(m_Data ? m_Data->GetName() + " " + m_Data->GetLevelString() : std::string());
}

}  // namespace game
