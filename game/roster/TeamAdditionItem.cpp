/*
 * Creates a bonus entry with an icon and a count label, and fills both from a type and a number.
 */
#include "game/roster/TeamAdditionItem.hpp"

#include <string>

#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

TeamAdditionItem* TeamAdditionItem::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TeamAdditionItem", parent);
    auto* item = go->AddComponent<TeamAdditionItem>();
    item->m_IconImage = engine::GameObject::CreateUI("IconImage", go)->AddComponent<engine::Image>();
    item->m_CountLabel = MakeLabel("CountLabel", go, "");
    return item;
}

// The type is stored even when the icon or label is missing, so type() stays right for an entry
// with incomplete content.
void TeamAdditionItem::SetData(TeamAdditionType teamAdditionType, int count) {
    m_Type = teamAdditionType;
    if (m_IconImage) m_IconImage->SetSprite("个性_" + EnumName(teamAdditionType));
    if (m_CountLabel) m_CountLabel->SetText(std::to_string(count));
}

}  // namespace game
