/*
 * Passes the bound member to the detail item, which draws it and works out the combat power that
 * derived cells can report as a new record.
 */
#include "game/roster/MemberCellBase.hpp"

#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"

namespace game {

void MemberCellBase::Awake() {
    if (!m_DetailItem) m_DetailItem = GetComponentInChildren<MemberDetailItem>(true);
    Initialize();
}

MemberGridView* MemberCellBase::gridView() {
    if (!m_GridView) m_GridView = GetGameObject()->GetComponentInParent<MemberGridView>();
    return m_GridView.Get();
}

void MemberCellBase::SetData(std::shared_ptr<CharacterData> data) {
    m_Data = std::move(data);
    MemberGridView* grid = gridView();
    // Has to live until Refresh returns, since the combat power is calculated in there; outside a
    // grid the override is null.
    const CharacterData::AttributeOverrideScope scope(grid ? grid->attributeOverrideData().get() : nullptr, m_BattleFieldType);
    if (m_DetailItem) m_DetailItem->Refresh(m_Data, m_BattleFieldType);
}

void MemberCellBase::UpdateMaxMemberCE() const {
    // Refresh leaves the last combat power in place when a slot is emptied, so the member is
    // tested too.
    if (!m_Data || !m_DetailItem || !GameData::current) return;
    if (m_DetailItem->CE() > GameData::current->statData.maxMemberCE)
        AchievementManager::ModifyStat(StatType::最高队员战斗力, m_DetailItem->CE());
}

}  // namespace game
