/*
 * Builds the list of candidates for one slot and hands it to the grid. SetBattleMemberItem does
 * the whole job and runs again whenever the career choice changes, so slot and filter are both
 * kept between calls. Cells reach the slot through battleMemberItem().
 */
#include "game/roster/BattleMemberSelector.hpp"

#include <algorithm>

#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void BattleMemberSelector::OnAwake() {
    engine::GameObject* go = GetGameObject();
    // These paths must match the names given when the panel's tree is built. Each part is checked
    // for null before use.
    m_NoMemberHint = go->Find("Window/NoMemberHint");
    if (engine::GameObject* hire = go->Find("Window/HireButton")) m_HireButton = hire->GetComponent<engine::Button>();
    if (engine::GameObject* grid = go->Find("Window/GridView"))
        m_GridView = grid->GetComponent<MemberGridView>();
    if (m_HireButton) m_HireListener = m_HireButton->onClick.AddListener([this] { OnHireButtonClick(); });
    m_CareerFilterWidget = go->GetComponentInChildren<CareerFilter>(true);
    if (m_CareerFilterWidget)
        m_CareerListener = m_CareerFilterWidget->onCareerSelected.AddListener([this](const auto&) {
            // The event's argument is ignored: the predicate asks the filter widget itself each
            // time a member is tested.
            OnCareerSelected([filter = m_CareerFilterWidget](const std::shared_ptr<CharacterData>& member) {
                return filter->CharacterDataFilter(member);
            });
        });
}

// The slot is stored first because cells read it back while they are filled. A null slot only
// clears the list.
BattleMemberSelector* BattleMemberSelector::SetBattleMemberItem(BattleMemberItem* slot) {
    currentBattleMemberItem = slot;
    m_CharacterDatas.clear();
    if (!slot) return this;
    const BattleFieldType field = slot->battleFieldType;
    auto passes = [this](const std::shared_ptr<CharacterData>& member) { return !m_CareerFilter || m_CareerFilter(member); };
    if (GameData::current)
        for (const auto& member : GameData::current->characterDatas)
            if (member && DataBridge::TeamIndexOf(member, field) == -1 && passes(member))
                m_CharacterDatas.push_back(member);
    // Members that compare equal keep their roster order.
    std::stable_sort(m_CharacterDatas.begin(), m_CharacterDatas.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    // Inserted after the sort, so the slot's own member leads whatever its rank: with B in the
    // slot and A and D free, the list is B, A, D. The career filter can still hide it.
    if (const auto& own = slot->data(); own && passes(own)) m_CharacterDatas.insert(m_CharacterDatas.begin(), own);
    if (m_NoMemberHint) m_NoMemberHint->SetActive(m_CharacterDatas.empty());
    if (m_GridView) {
        m_GridView->SetAttributeOverrideData(slot->attributeOverrideData);
        m_GridView->UpdateContents(m_CharacterDatas);
        m_GridView->RefreshItems();
        // Back to the front of the list, where the slot's own member stands.
        m_GridView->JumpToTop();
    }
    return this;
}

void BattleMemberSelector::OnCareerSelected(MemberPredicate careerFilter) {
    // The predicate is kept, so it also applies when the chooser is next filled for another slot.
    m_CareerFilter = std::move(careerFilter);
    SetBattleMemberItem(currentBattleMemberItem.Get());
}

void BattleMemberSelector::OnHireButtonClick() {
    HideSelf();
    UIManager::ShowAsync<HirePanel>(true).Forget();
}

bool BattleMemberSelector::noMemberHintShown() const { return m_NoMemberHint && m_NoMemberHint->ActiveSelf(); }

}  // namespace game
