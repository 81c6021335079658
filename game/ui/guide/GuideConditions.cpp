/*
 * Answers the yes-or-no questions the guide graphs ask about player progress, battle state and
 * open panels. The checks read shared game and UI state, and absent game data or an absent panel
 * gives false rather than an error. CheckPanelShow is the one condition that keeps results between
 * checks: OnInit splits its name, and the sub-panel is looked up until it is found.
 */
#include "game/ui/guide/GuideConditions.hpp"

#include <algorithm>

#include "game/battle/BattleExecuter.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "game/ui/UIPanelQueue.hpp"

namespace game {

bool CheckGuideAvailable::OnCheck() {
    if (!GameData::current) return false;
    const FlagCollection& flags = GameData::current->flags;
    if (flags.skipNoviceGuide) return false;
    const int i = index.value();
    // A forced guide must match the progress index exactly: with forceGuideIndex 3, guide 3 passes
    // while 2 and 4 fail.
    if (isForce.value()) return flags.forceGuideIndex == i;
    return std::find(flags.normalGuideIndexs.begin(), flags.normalGuideIndexs.end(), i) ==
           flags.normalGuideIndexs.end();
}

bool CheckInBattle::OnCheck() {
    BattleExecuter* executer = BattleExecuter::FindBattleExecuter(battleFieldType);
    return executer && executer->isInBattle;
}

bool CheckItemCount::OnCheck() {
    if (!DataBridge::gameData()) return false;
    auto item = DataBridge::FindItem(itemId.value());
    // An item that is not found fails even when itemCount is 0.
    return item && item->count >= itemCount.value();
}

bool CheckLevelBegin::OnCheck() {
    return GameData::current && GameData::current->currentChapter == chapter.value() &&
           GameData::current->currentLevel == level.value();
}

bool CheckLevelFinished::OnCheck() {
    return DataBridge::gameData() && DataBridge::CheckLevelFinished(chapter.value(), level.value());
}

bool CheckPanelQueueEmpty::OnCheck() { return UIPanelQueue::isEmpty(); }

std::optional<std::string> CheckPanelShow::OnInit() {
    const std::string name = panelName.value();
    // The first slash splits the name: "Main/Sub" gives "Main" and "Sub", and "A/B/C" gives "A"
    // and "B/C".
    const auto separator = name.find('/');
    m_IsSubPanel = separator != std::string::npos;
    if (!m_IsSubPanel) {
        m_MainPanelName = name;
        return std::nullopt;
    }
    m_MainPanelName = name.substr(0, separator);
    m_SubPanelName = name.substr(separator + 1);
    FillSubPanelCache();
    return std::nullopt;
}

// Runs at init and again from OnCheck while the main panel is shown, because the panel may not
// exist yet at init. Once a sub-panel is cached the search is skipped.
void CheckPanelShow::FillSubPanelCache() {
    if (!m_IsSubPanel || m_CachedSubPanel) return;
    auto* panel = dynamic_cast<UIPanelBaseWithExtra*>(UIManager::FindPanel(m_MainPanelName));
    if (!panel) return;
    if (UISubPanelBase* sub = panel->FindSubPanel(m_SubPanelName)) {
        m_CachedSubPanel = sub;
        return;
    }
    // Sub-panels outside the controller's direct children are known by their object name.
    m_AllSubPanels = panel->GetComponentsInChildren<UISubPanelBase>(true);
    for (UISubPanelBase* sub : m_AllSubPanels)
        if (sub->GetGameObject()->Name() == m_SubPanelName) {
            m_CachedSubPanel = sub;
            break;
        }
}

bool CheckPanelShow::OnCheck() {
    if (!UIManager::IsPanelShow(m_MainPanelName)) return false;
    if (!m_IsSubPanel) return true;
    FillSubPanelCache();
    return m_CachedSubPanel && m_CachedSubPanel->isShow();
}

bool CheckUIActive::OnCheck() {
    const std::string path = UIPath.value();
    const auto separator = path.find('/');
    // "Shop/list/buy" gives panel "Shop" and child path "list/buy"; a path without a slash names
    // no child, so it fails.
    if (separator == std::string::npos) return false;
    UIPanelBase* panel = UIManager::FindPanel(path.substr(0, separator));
    if (!panel || !panel->IsShow()) return false;
    engine::GameObject* found = panel->GetGameObject()->Find(path.substr(separator + 1));
    return found && found->ActiveInHierarchy();
}

}  // namespace game
