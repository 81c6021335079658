/*
 * Shows a side's bonus record as a row of pooled entries and opens the bonus panel when tapped.
 * Each SetTeam or SetTeamAdditionDict call replaces the stored record and then redraws from it, so
 * the row and the panel show the same data. The lock state is read once in Awake and again on taps
 * while it is still locked.
 */
#include "game/roster/TeamAdditionDisplay.hpp"

#include "engine/ui/Graphic.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/TeamAdditionItem.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr UnlockType LOCK = UnlockType::连续战斗;

// The record is taken by value because the coroutine can suspend while the panel loads; the widget
// may take another team meanwhile without changing what this panel receives.
engine::Task<void> ShowPanelAsync(TeamAdditionDict record) {
    TeamAdditionPanel* panel = co_await UIManager::ShowAsync<TeamAdditionPanel>(true);
    if (panel) panel->SetTeamAdditionDict(record);
}
}  // namespace

void TeamAdditionDisplay::Awake() {
    // A lock component already on the object is reused, so there are never two added by this
    // method.
    m_LockableItem = GetComponent<LockableUIItem>();
    if (!m_LockableItem) m_LockableItem = GetGameObject()->AddComponent<LockableUIItem>();
    // The widget answers taps itself, so that the lock is tested again before the hint.
    m_LockableItem->SetEnabled(false);
    m_LockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(LOCK));
    m_LockableItem->SetIsLocked(UnlockManager::CheckIsLocked(LOCK));
}

void TeamAdditionDisplay::SetTeam(const CharacterTeam& team) {
    TeamAdditionPanel::CalculateTeamAddition(team, m_TeamAdditionDict);
    RefreshDisplay();
}

void TeamAdditionDisplay::SetTeam(const TeamAdditionPanel::TeamUUIDs& team) {
    TeamAdditionPanel::CalculateTeamAddition(team, m_TeamAdditionDict);
    RefreshDisplay();
}

void TeamAdditionDisplay::SetTeamAdditionDict(const TeamAdditionDict& additionDict) {
    m_TeamAdditionDict = additionDict;
    RefreshDisplay();
}

TeamAdditionDisplay* TeamAdditionDisplay::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TeamAdditionDisplay", parent);
    go->AddComponent<engine::Image>();
    engine::GameObject* items = engine::GameObject::CreateUI("Items", go);
    engine::Text* tips = MakeLabel("NoAdditionTips", go, StringExtensions::Translate("无队伍加成"));
    auto* display = go->AddComponent<TeamAdditionDisplay>();
    display->m_ItemRoot = items;
    display->m_NoAdditionTips = tips;
    display->RefreshDisplay();
    return display;
}

// Entry j of the pool stands for entry j of the record, even when it stays hidden. With levels 4,
// 1 and 2, the first and third items show and the second is skipped.
void TeamAdditionDisplay::RefreshDisplay() {
    engine::GameObject* root = m_ItemRoot ? m_ItemRoot : GetGameObject();
    while (m_Items.size() < m_TeamAdditionDict.size()) m_Items.push_back(TeamAdditionItem::Create(root));
    // Hiding everything first also clears items left over from a longer record.
    for (TeamAdditionItem* item : m_Items) item->GetGameObject()->SetActive(false);
    bool anyShown = false;
    std::size_t j = 0;
    for (const auto& [type, level] : m_TeamAdditionDict) {
        if (j >= m_Items.size()) break;
        TeamAdditionItem* item = m_Items[j++];
        if (level < 2) continue;
        item->GetGameObject()->SetActive(true);
        item->SetData(type, level);
        anyShown = true;
    }
    if (m_NoAdditionTips) m_NoAdditionTips->GetGameObject()->SetActive(!anyShown);
}

void TeamAdditionDisplay::OnPointerClick(engine::PointerEventData&) {
    if (!m_LockableItem) return;
    // Tested only while locked: once a tap finds the feature unlocked, later taps skip the test
    // and go straight to the panel.
    if (m_LockableItem->isLocked()) m_LockableItem->SetIsLocked(UnlockManager::CheckIsLocked(LOCK));
    if (m_LockableItem->isLocked()) {
        m_LockableItem->OnLockedClick();
        return;
    }
    ShowPanelAsync(m_TeamAdditionDict).Forget();
}

}  // namespace game
