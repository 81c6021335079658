#include "game/roster/BattleMemberItem.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CharacterConfig.hpp"

namespace game {

void BattleMemberItem::Init(BattleFieldType fieldType, std::shared_ptr<CharacterData> member, bool showAddition) {
    battleFieldType = fieldType;
    m_ShowAddition = showAddition;
    SetData(std::move(member));
}

void BattleMemberItem::SetData(std::shared_ptr<CharacterData> member) {
    m_Data = std::move(member);
    if (m_NameLabel) m_NameLabel->SetText(m_Data && m_Data->config() ? m_Data->config()->GetName() : "+");
    onDataChanged.Invoke();
}

}  // namespace game
