/*
 * Decides which mission tabs need a red dot and keeps the panel's tabs, locks and pages up to
 * date. The static checks read the current game data, configs and unlock state on each call and
 * cache nothing, so they work without an open panel. OnAwake looks up the tab parts and listens
 * for tab changes, while OnShow re-applies the locks and then the dots. The page refresh methods
 * share one template that refreshes a visible page and updates the dots either way.
 */
#include "game/progression/missions/ActivityMissionPanel.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/missions/AchievementConfig.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/ActivityMissionPage.hpp"
#include "game/progression/missions/ActivityMissionPageTarget.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"

namespace game {

namespace {

// Caps how many boxes the red dot looks at; the page itself creates a box for every row.
constexpr std::size_t DOT_BOXES = 5;

bool ActivityMissionPanelHolds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Adds up the points of the rows named in `completed`, skipping indices out of range and null
// rows. With points 10, 20 and 30, the list {0, 2, 7} gives 40. An index listed twice counts
// twice.
template <class T>
int PointsOf(const std::vector<std::shared_ptr<T>>& rows, const std::vector<int>& completed) {
    int sum = 0;
    for (int index : completed)
        if (index >= 0 && index < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(index)])
            sum += rows[static_cast<std::size_t>(index)]->activityPoint;
    return sum;
}

// `rows` only supplies the number of missions to try; whether one is finished comes from
// MissionManager, by race and index.
template <class T>
bool MissionDue(const std::vector<std::shared_ptr<T>>& rows, MissionRaceType race, const std::vector<int>& completed) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (MissionManager::CheckMissionFinished(race, i) && !ActivityMissionPanelHolds(completed, i)) return true;
    return false;
}

}  // namespace

// Points come from the completed lists, which record claimed missions, so a mission that is
// finished but unclaimed adds nothing yet.
int ActivityMissionPanel::GetTotalActivityPoint(MissionRaceType raceType) {
    if (!GameData::current) return 0;
    const FlagCollection& flags = GameData::current->flags;
    switch (raceType) {
        case MissionRaceType::日常: return PointsOf(MissionManager::dailyMissionConfigs(), flags.dailyMissionCompletedIndexs);
        case MissionRaceType::周常: return PointsOf(MissionManager::weeklyMissionConfigs(), flags.weeklyMissionCompletedIndexs);
        default: return 0;
    }
}

bool ActivityMissionPanel::CheckActivityRedDot(MissionRaceType raceType) {
    // The main race has to leave here, because everything after this treats any race other than
    // daily as weekly.
    if (!GameData::current || raceType == MissionRaceType::主线) return false;
    const bool daily = raceType == MissionRaceType::日常;
    if (UnlockManager::CheckIsLocked(daily ? UnlockType::日常任务 : UnlockType::周常任务)) return false;
    const FlagCollection& flags = GameData::current->flags;
    const std::vector<int>& received = daily ? flags.dailyMissionRewardReceived : flags.weeklyMissionRewardReceived;
    const std::vector<int>& completed = daily ? flags.dailyMissionCompletedIndexs : flags.weeklyMissionCompletedIndexs;
    const int total = GetTotalActivityPoint(raceType);
    const ConfigList<ActivityMissionRewardConfig> boxes = ConfigLoader::GetActivityRewardConfigs(raceType);
    // A box is due when its index is not received and its activity is within the total. With boxes
    // at 20, 40 and 60, a total of 60 and received {0, 1}, box 2 makes the result true.
    for (std::size_t i = 0; i < std::min(DOT_BOXES, boxes.size()); ++i)
        if (boxes[i] && !ActivityMissionPanelHolds(received, static_cast<int>(i)) && boxes[i]->activity <= total) return true;
    // Reached when no box is due: an unclaimed finished mission can still light the dot.
    return daily ? MissionDue(MissionManager::dailyMissionConfigs(), raceType, completed)
                 : MissionDue(MissionManager::weeklyMissionConfigs(), raceType, completed);
}

bool ActivityMissionPanel::CheckTargetRedDot() {
    if (!GameData::current || UnlockManager::CheckIsLocked(UnlockType::目标任务)) return false;
    const auto& stages = GameData::current->flags.achievementStageDict;
    for (int t = 0; t < AchievementManager::STAT_TYPE_COUNT; ++t) {
        const auto type = static_cast<StatType>(t);
        auto it = stages.find(type);
        // A statistic missing from the dictionary counts as stage 0, the same default the target
        // page uses for its rows. A null config means that stage has no goal, and the statistic is
        // skipped.
        const auto row = AchievementManager::GetAchievementConfig(type, it == stages.end() ? 0 : it->second);
        if (row && AchievementManager::GetCurrentStatValue(type) >= row->statValue) return true;
    }
    return false;
}

// Stops at the first page with something due.
bool ActivityMissionPanel::CheckRedDot() {
    return CheckActivityRedDot(MissionRaceType::日常) || CheckActivityRedDot(MissionRaceType::周常) || CheckTargetRedDot();
}

// Recomputes each tab's dot on its own, unlike CheckRedDot, which gives one answer for all three.
void ActivityMissionPanel::RefreshRedDot() {
    if (m_DailyRedDot) m_DailyRedDot->SetIsShow(CheckActivityRedDot(MissionRaceType::日常));
    if (m_WeeklyRedDot) m_WeeklyRedDot->SetIsShow(CheckActivityRedDot(MissionRaceType::周常));
    if (m_TargetRedDot) m_TargetRedDot->SetIsShow(CheckTargetRedDot());
}

// Page is the page class to look up. The definition can stay in this source file because its three
// uses follow directly below.
template <class Page>
void ActivityMissionPanel::RefreshLoaded() {
    // A page refreshes itself when it is shown; one never shown has nothing built to refresh.
    if (Page* page = GetPage<Page>(); page && page->GetGameObject()->ActiveInHierarchy()) page->Refresh();
    // Outside the condition above, so the tab dots are updated even when the page is hidden or has
    // not been created.
    RefreshRedDot();
}

void ActivityMissionPanel::RefreshDailyPage() { RefreshLoaded<ActivityMissionPageDaily>(); }
void ActivityMissionPanel::RefreshWeeklyPage() { RefreshLoaded<ActivityMissionPageWeekly>(); }
void ActivityMissionPanel::RefreshTargetPage() { RefreshLoaded<ActivityMissionPageTarget>(); }

void ActivityMissionPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* tabs = GetGameObject()->Find(TABS);
    // Looks a component up below the tabs root. If the root or the child is missing, the reference
    // stays as it was, which is why the code using these members tests them first.
    auto find = [tabs]<class T>(const char* path, engine::Ref<T>& into) {
        if (!tabs) return;
        if (engine::GameObject* go = tabs->Find(path)) into = go->GetComponent<T>();
    };
    find(DAILY_TAB, m_DailyLockableItem);
    find(WEEKLY_TAB, m_WeeklyLockableItem);
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the whole call but must not be kept.
    find((std::string(DAILY_TAB) + "/RedDot").c_str(), m_DailyRedDot);
    find((std::string(WEEKLY_TAB) + "/RedDot").c_str(), m_WeeklyRedDot);
    find((std::string(TARGET_TAB) + "/RedDot").c_str(), m_TargetRedDot);
    // The subscription is stored in a member because the callback captures the panel.
    if (UIPageController* controller = pageController())
        if (TabSwitcher* switcher = controller->tabSwitcher())
            m_TabListener = switcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    // The unlock texts are set once here, while the locked state itself is read again on every
    // show.
    if (m_DailyLockableItem) m_DailyLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::日常任务));
    if (m_WeeklyLockableItem) m_WeeklyLockableItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::周常任务));
}

void ActivityMissionPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    // Locks are applied before RefreshTabIndex below, so the switcher picks its tab from the
    // current lock state and not from that of the last show.
    if (m_DailyLockableItem) m_DailyLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::日常任务));
    if (m_WeeklyLockableItem) m_WeeklyLockableItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::周常任务));
    // A locked tab is not the one shown.
    if (UIPageController* controller = pageController())
        if (TabSwitcher* switcher = controller->tabSwitcher()) switcher->RefreshTabIndex();
    RefreshRedDot();
}

// `index` counts positions in the switcher's toggle list. It is not the sibling order, which this
// method changes. A missing switcher or an index out of range is ignored.
void ActivityMissionPanel::OnTabChanged(int index) {
    UIPageController* controller = pageController();
    TabSwitcher* switcher = controller ? controller->tabSwitcher() : nullptr;
    if (!switcher || index < 0 || index >= static_cast<int>(switcher->toggles().size())) return;
    // The selected tab draws on top of its neighbours.
    if (engine::Toggle* toggle = switcher->toggles()[static_cast<std::size_t>(index)].Get())
        toggle->GetGameObject()->SetAsLastSibling();
}

}  // namespace game
