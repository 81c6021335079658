/*
 * Resets the player's daily, weekly and monthly counters at a fixed second of the game clock, then
 * repaints the panels that are open. Start registers the daily action with TimeManager before the
 * clock runs; StartAsync starts the clock once the main view is up, and loading the home scene
 * stops it and drops the action. The owner reference, stop flag and listener are static because
 * they are shared by successive processors. The daily action also triggers the weekly and monthly
 * resets, chosen from the device's date.
 */
#include "game/app/TimeEventProcessor.hpp"

#include "engine/core/ResetRegistry.hpp"

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/TimeManager.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/progression/battle_end/FastExplorePanel.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
const engine::ResetHook s_TimeEventProcessorReset{"TimeEventProcessor", &TimeEventProcessor::Reset};
}  // namespace

bool TimeEventProcessor::s_HasAddStopEvent = false;
engine::Subscription TimeEventProcessor::s_StopListener;
engine::Ref<TimeEventProcessor> TimeEventProcessor::s_DailyOwner;

namespace {
constexpr int SUNDAY = 0;
constexpr int MONDAY = 1;

}  // namespace

void TimeEventProcessor::Start() {
    // Taken once: if GameData::current is replaced later, this processor goes on resetting the
    // object it took here.
    m_GameData = GameData::current;
    // Another processor of the scene already holds the daily reset: it must not run twice.
    if (auto* owner = s_DailyOwner.Get(); owner && owner != this) {
        engine::Log::Warning("TimeEventProcessor: the daily reset is already registered");
    } else {
        s_DailyOwner = this;
        // The action sits in TimeManager's static list, so it holds a Ref and tests it when called
        // instead of capturing this.
        engine::Ref<TimeEventProcessor> self(this);
        m_DailyAction = TimeManager::AddTimeAction({engine::text::TimeSpan(DAILY_RESET_HOUR, 0, 0), [self] {
                                                        if (auto* p = self.Get()) p->DailyTimeAction();
                                                    }});
    }
    m_Starting = StartAsync();
}

// Ends the registration in TimeManager. s_DailyOwner is not cleared here: Start treats a reference
// that yields null as no owner.
void TimeEventProcessor::OnDestroy() { m_DailyAction.Dispose(); }

engine::Task<void> TimeEventProcessor::StartAsync() {
    co_await engine::WaitUntilAsync([] { return UIManager::IsPanelShow<MainViewPanel>(); });
    m_MainViewPanel = UIManager::FindPanel<MainViewPanel>();
    if (TimeManager::isRun()) co_return;
    TimeManager::Run();
    // The listener is static and serves later scenes too; adding it at each start would pile up
    // calls to StopTimeManager.
    if (!s_HasAddStopEvent) {
        s_HasAddStopEvent = true;
        s_StopListener = SceneLoader::onLoaded.AddListener(StopTimeManager);
    }
}

// Stop also clears the daily action, so the processor of the next main scene has to register it
// again in Start.
void TimeEventProcessor::StopTimeManager(const std::string& sceneName) {
    if (sceneName == SceneLoader::HOME) TimeManager::Stop();
}

// Must run once per day: each call takes another day off the logistics services and adds one to
// aliveDays, which lives in a static of SpaceTimeStormPanel and not in data.
void TimeEventProcessor::ResetDaily(GameData& data, const engine::text::DateTime& deviceNow) {
    FlagCollection& flags = data.flags;
    flags.dailyFreeHireUsed = false;
    flags.mallRechargeDailyReceived = false;
    flags.dailyWelfareReceived = false;
    flags.welfare7DaysChecked = false;
    flags.welfareSignInChecked = false;
    flags.dailyAutoRefreshStore = false;
    flags.dailyRefreshStoreAdsWatched = false;
    flags.dailyAutoRefreshMRD = false;
    flags.dailyRefreshMRDAdsWatched = false;
    flags.dialogGiftTimes = 0;
    flags.dailyMissionProgressDict.clear();
    flags.dailyMissionRewardReceived.clear();
    flags.dailyMissionCompletedIndexs.clear();
    flags.fastExploreTimes = 0;
    flags.dailyDetectPlan = false;
    flags.dailyMemberRollback = false;
    flags.equipmentReformCount = 0;
    flags.dailyRedPacketBadgeCount = 0;
    flags.dailyActivityRedPacketCount = 0;

    if (deviceNow.DayOfWeek() == SUNDAY) ResetWeekly(data);
    if (deviceNow.Day() == 1) ResetMonthly(data);

    // Looked up with find, since operator[] would create a missing entry. Only the daily packages'
    // counts are cleared; weekly and monthly ones wait for their own resets.
    if (auto it = flags.boughtPackageCountDict.find(MallPackageType::每日礼包);
        it != flags.boughtPackageCountDict.end())
        it->second.clear();
    // A service with 3 days left goes to 2; one at 0 stays at 0.
    for (auto& [service, days] : flags.logisticsServiceRemainDaysDict)
        if (days > 0) --days;

    data.jointTrainingData.refreshCount = 0;
    data.jointTrainingData.challengeCount = 0;
    // Opponents turn over on Monday, while the missions cleared by ResetWeekly turn over on
    // Sunday.
    if (deviceNow.DayOfWeek() == MONDAY) data.jointTrainingData.opponents.clear();

    data.STSData.dailyRewardReceived = false;
    data.STSData.challengeCount = 0;
    SpaceTimeStormPanel::bossInfo.aliveDays += 1;

    data.equipmentTradeData.dailyRefresh = false;
    data.equipmentTradeData.refreshCount = 0;

    // Just keys 0 and 1 are daily here; counts under other keys stay.
    data.TA01Data.packageBoughtCountDict.erase(0);
    data.TA01Data.packageBoughtCountDict.erase(1);
    data.TA01Data.bossChallengeCompleted = false;

    data.TA02Data.challengeRewardCount = 0;
    data.TA02Data.fireRewardCanReceive = false;
    data.TA02Data.lastFireRewardStage = 0;
    for (int pack : {0, 1, 2}) data.TA02Data.packageBoughtCountDict.erase(pack);

    data.MAFData.shareCount = 0;
    data.MAFData.moonCakeCount = 0;

    data.adData.welfareAdProgressDict.clear();
    data.adData.welfareAdRewardReceived.clear();
    data.adData.welfareAdAvailableTime = DateTimeOffset{};
}

void TimeEventProcessor::ResetWeekly(GameData& data) {
    FlagCollection& flags = data.flags;
    flags.weeklyMissionProgressDict.clear();
    flags.weeklyMissionRewardReceived.clear();
    flags.weeklyMissionCompletedIndexs.clear();
    flags.weeklyAutoRefreshArenaStore = false;
    if (auto it = flags.boughtPackageCountDict.find(MallPackageType::每周礼包);
        it != flags.boughtPackageCountDict.end())
        it->second.clear();
}

void TimeEventProcessor::ResetMonthly(GameData& data) {
    auto& bought = data.flags.boughtPackageCountDict;
    if (auto it = bought.find(MallPackageType::每月礼包); it != bought.end()) it->second.clear();
}

void TimeEventProcessor::DailyTimeAction() {
    if (!m_GameData) return;
    // The reset runs at 08:00 of the game clock, but its weekday and day of the month are the device's.
    const engine::text::DateTime now = CommonUtils::LocalNow();
    // At 08:00 on a game-clock Sunday it is 00:00 UTC, still Saturday 19:00 on a device at UTC-5,
    // so that device gets its weekly reset one game-clock day later.
    ResetDaily(*m_GameData, now);
    if (WelfarePanel* welfare = nullptr; UIManager::IsPanelShow(welfare) && welfare) welfare->RefreshCurrentPage();
    if (auto* mainView = m_MainViewPanel.Get()) mainView->RefreshRedDot();
    FastExplorePanel::RefreshShown();
    // Tests the same now that ResetDaily was given, so the weekly page is refreshed exactly when
    // the weekly counters were cleared.
    if (now.DayOfWeek() == SUNDAY)
        if (auto* missions = UIManager::FindPanel<ActivityMissionPanel>()) missions->RefreshWeeklyPage();
    if (auto* missions = UIManager::FindPanel<ActivityMissionPanel>()) missions->RefreshDailyPage();
    if (auto* mall = UIManager::FindPanel<MallPanel>()) {
        mall->RefreshPackagePage();
        mall->RefreshLogisticsServicePage();
    }
    if (auto* arena = UIManager::FindPanel<ArenaPanel>()) arena->RefreshJointTraining();
    if (auto* storm = UIManager::FindPanel<SpaceTimeStormPanel>()) storm->Refresh();
    if (auto* trade = UIManager::FindPanel<TradeCenterPanel>()) trade->RefreshEquipmentTrade(false);
}

// Refreshes the page even without game data, whereas DailyTimeAction returns before any refresh.
void TimeEventProcessor::WeeklyTimeAction() {
    if (m_GameData) ResetWeekly(*m_GameData);
    if (auto* missions = UIManager::FindPanel<ActivityMissionPanel>()) missions->RefreshWeeklyPage();
}

void TimeEventProcessor::MonthlyTimeAction() {
    if (m_GameData) ResetMonthly(*m_GameData);
}

// The listener goes together with its flag: a raised flag without a listener would leave the clock
// running after the home scene loads.
void TimeEventProcessor::Reset() {
    s_StopListener.Dispose();
    s_HasAddStopEvent = false;
    s_DailyOwner = nullptr;
    SpaceTimeStormPanel::bossInfo = {};
}

}  // namespace game
