/*
 * Drives the game clock by hand and checks what it sets off: offline seconds, timed actions, the
 * daily, weekly and monthly resets, and the return to the Home scene. The fixture tests set the
 * wall clock just short of a moment of interest, start TimeManager directly or through a
 * TimeEventProcessor, then step frames past that moment and read GameData::current. The
 * parameterised tests at the end skip the clock and call ResetDaily on a local GameData. The
 * clock, the processor registration, the service configs and the boss info are static, so each
 * test must put back what it changes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "engine/core/Scene.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AntiAddictionPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/StartupContent.hpp"
#include "game/app/TimeEventProcessor.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::text::DateTime;
using engine::text::TimeSpan;
using game::GameData;
using game::LogisticsServiceType;
using game::MallPackageType;
using game::TimeEventProcessor;
using game::TimeManager;

// Milliseconds of a wall-clock time at UTC+8.
std::int64_t AtUtc8Ms(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    // The last argument is the offset from UTC in minutes: 480 is 8 hours. The device zones given
    // to SetTimeZone below use the same unit, so -300 is UTC-5.
    return DateTime::FromDate(year, month, day, hour, minute, second, ms, 480).ToUnixMilliseconds();
}

class GameClockTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game::RegisterStartupContent();
        game::RegisterPanelContent<game::MainViewPanel>();
        GameData::current = std::make_shared<GameData>();
        // One service is configured, with a privilege of value 2. The offline test sees it as two
        // more hours of cap: 28,800 + 2 * 3,600 = 36,000 seconds.
        game::LogisticsServicePage::SetLogisticsServiceConfigs({std::make_shared<game::LogisticsServiceConfig>(
            game::LogisticsServiceConfig{.type = LogisticsServiceType::后勤统筹, .description = {}, .durationDays = 30, .rewards = {},
                                         .privileges = {{static_cast<game::PrivilegeType>(2), 2}}})});
        // The builder is empty because the tests need only the scene's name to load, not its
        // contents.
        engine::SceneManager::RegisterScene(game::SceneLoader::MAIN, [](engine::Scene&) {});
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        // The UI root must outlive scene changes: the child limit test loads Main and then Home,
        // and still expects a panel to open.
        engine::Object::DontDestroyOnLoad(root->Result().value.Get());
    }
    // The clock and the processor are reset while GameData::current still exists, and the base
    // fixture is torn down last, in reverse of SetUp.
    void TearDown() override {
        TimeManager::Reset();
        TimeEventProcessor::Reset();
        game::AntiAddictionManager::Reset();
        game::LogisticsServicePage::SetLogisticsServiceConfigs({});
        GameData::current.reset();
        WorldTest::TearDown();
    }
    // Sets the starting point only; stepped frames then carry the wall clock on. A step of 1.0 s
    // from 07:59:58.9 gives a tick at 07:59:59.9.
    void SetWallClockMs(std::int64_t ms) {
        engine::Clock::SetUtcNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
    }
    // A processor in the scene, with the main view shown so that the clock starts.
    TimeEventProcessor* StartProcessor(const char* name = "TimeEventProcessor") {
        // The name only tells the scene objects apart when a test starts two processors.
        auto* processor = engine::GameObject::Create(name)->AddComponent<TimeEventProcessor>();
        auto show = game::UIManager::ShowAsync<game::MainViewPanel>(false);
        EXPECT_TRUE(RunUntil([&] { return show.IsDone(); }, 2));
        Step(2);
        return processor;
    }
};

// The held days are changed only while the clock is stopped, and each cap is read after a fresh
// Run.
TEST_F(GameClockTest, OfflineSecondsAreCappedByTheIdlePrivilege) {
    TimeManager::Run();
    EXPECT_EQ(TimeManager::maxOfflineSeconds(), 28'800) << "no service held";
    TimeManager::Stop();

    GameData::current->flags.logisticsServiceRemainDaysDict[LogisticsServiceType::后勤统筹] = 3;
    GameData::current->offlineSeconds = 35'990;
    TimeManager::Run();
    EXPECT_EQ(TimeManager::maxOfflineSeconds(), 36'000);
    EXPECT_EQ(TimeManager::offlineSeconds().Value(), 35'990);
    // Zero and negative amounts leave the total as it was, so offline time can't be taken away
    // through this call.
    TimeManager::AddOfflineSeconds(0);
    TimeManager::AddOfflineSeconds(-5);
    EXPECT_EQ(GameData::current->offlineSeconds, 35'990);
    TimeManager::AddOfflineSeconds(7);
    EXPECT_EQ(GameData::current->offlineSeconds, 35'997);
    // 35,997 + 100 would be 36,097; the sum is cut to the cap instead of the whole addition being
    // refused.
    TimeManager::AddOfflineSeconds(100);
    EXPECT_EQ(GameData::current->offlineSeconds, 36'000);
    // Half a second past the third tick keeps the count at 3 without depending on which side of a
    // tick the last frame falls.
    RunFor(3.5);
    EXPECT_EQ(TimeManager::offlineSeconds().Value(), 36'000) << "at the cap it stays at the cap";
    EXPECT_EQ(GameData::current->statData.totalPlayedSeconds, 3) << "one played second a tick";

    GameData::current->flags.logisticsServiceRemainDaysDict[LogisticsServiceType::后勤统筹] = 0;
    TimeManager::Stop();
    TimeManager::Run();
    EXPECT_EQ(TimeManager::maxOfflineSeconds(), 28'800) << "a service with no days left grants nothing";
}

// The action's time of day is read at UTC+8 whatever the device zone, so the same instant must
// fire it in all four zones, including one with a half-hour offset.
TEST_F(GameClockTest, TheDailyResetRunsOnceAtEightUtc8InEveryDeviceZone) {
    for (int zone : {480, 0, -300, 570}) {
        SCOPED_TRACE(zone);
        SetTimeZone(zone);
        GameData::current = std::make_shared<GameData>();
        int runs = 0;
        // Starting 300 ms into a second puts the ticks at 07:59:59.3 and 08:00:00.3, clear of the
        // second's edge. Listeners get the time cut to whole seconds, hence the exact values
        // expected below.
        SetWallClockMs(AtUtc8Ms(2026, 12, 23, 7, 59, 58, 300));
        TimeManager::Run();
        engine::Disposable counter = TimeManager::AddTimeAction({TimeSpan(8, 0, 0), [&] { ++runs; }});
        std::vector<TimeSpan> seen;
        auto listener = TimeManager::onTimeChanged.AddListener([&](TimeSpan t) { seen.push_back(t); });
        RunFor(1.0);
        EXPECT_EQ(runs, 0) << "nothing at 07:59:59";
        RunFor(1.0);
        EXPECT_EQ(runs, 1) << "once at 08:00:00";
        RunFor(5.0);
        EXPECT_EQ(runs, 1);
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[0], TimeSpan(7, 59, 59));
        EXPECT_EQ(seen[1], TimeSpan(8, 0, 0));
        // Both callbacks hold references to locals of this loop pass, so the listener is removed
        // and the clock stopped before those locals go.
        listener.Dispose();
        TimeManager::Stop();
    }
}

TEST_F(GameClockTest, ALateTickStillRunsTheSecondItPassedButAPauseIsNotMadeUp) {
    int runs = 0;
    SetWallClockMs(AtUtc8Ms(2026, 12, 23, 7, 59, 58, 900));
    TimeManager::Run();
    engine::Disposable counter = TimeManager::AddTimeAction({TimeSpan(8, 0, 0), [&] { ++runs; }});
    Step(1, 1.0f);  // tick at 07:59:59.9
    EXPECT_EQ(runs, 0);
    // The last tick handled 07:59:59 and this one lands in 08:00:01, so 08:00:00 has no tick of
    // its own. The action runs only because the skipped seconds are worked through as well.
    Step(1, 1.9f);  // the next tick comes late, at 08:00:01.8
    EXPECT_EQ(runs, 1);
    Step(1, 1.0f);
    EXPECT_EQ(runs, 1);

    // Paused from 07:59:50 until 08:00:30: the morning's second passes without a tick.
    SetWallClockMs(AtUtc8Ms(2026, 12, 24, 7, 59, 49, 500));
    // Ticks at 07:59:50.5, so the clock has a last handled second just before the gap.
    Step(1, 1.0f);
    SetWallClockMs(AtUtc8Ms(2026, 12, 24, 8, 0, 30, 0));
    // This tick comes at 08:00:31, 41 seconds after the last one. That is too long a gap to catch
    // up, so the 08:00:00 action is dropped for that day and the count stays at 1.
    Step(1, 1.0f);
    EXPECT_EQ(runs, 1);

    // The rule by itself, as last handled second and current second. With no last second only the
    // current one runs; a gap of 3 is filled in, leaving out the second already handled; a gap of
    // 10 gives the current second alone. These values don't pin the exact gap at which filling in
    // stops.
    EXPECT_EQ(TimeManager::SecondsToRun(std::nullopt, 100), std::vector<std::int64_t>{100});
    EXPECT_EQ(TimeManager::SecondsToRun(97, 100), (std::vector<std::int64_t>{98, 99, 100}));
    EXPECT_EQ(TimeManager::SecondsToRun(90, 100), std::vector<std::int64_t>{100});
    // No progress since the last tick still yields the current second, so the result is not empty
    // here.
    EXPECT_EQ(TimeManager::SecondsToRun(100, 100), std::vector<std::int64_t>{100});
}

// The first processor takes the daily action and the second finds it taken. Without that, each day
// would be reset twice.
TEST_F(GameClockTest, OneProcessorRegistrationEvenWithTwoProcessors) {
    SetWallClockMs(AtUtc8Ms(2026, 12, 23, 7, 59, 58, 500));
    GameData::current->flags.dialogGiftTimes = 5;
    TimeEventProcessor* first = StartProcessor("First");
    TimeEventProcessor* second = StartProcessor("Second");
    EXPECT_TRUE(TimeManager::isRun());
    EXPECT_TRUE(first->HoldsDailyAction());
    EXPECT_FALSE(second->HoldsDailyAction());
    EXPECT_EQ(TimeManager::TimeActionCount(), 1u);
    // This count goes up by one per reset, so it shows a double run, which dialogGiftTimes can't:
    // that is 0 after one reset or two. It is static, so it is compared with its earlier value.
    const int aliveBefore = game::SpaceTimeStormPanel::bossInfo.aliveDays;
    RunFor(2.0);
    EXPECT_EQ(GameData::current->flags.dialogGiftTimes, 0);
    EXPECT_EQ(game::SpaceTimeStormPanel::bossInfo.aliveDays, aliveBefore + 1) << "the daily reset ran once";

    // The second processor is still alive here, yet the count falls to 0: it does not take over
    // the registration.
    engine::Object::Destroy(first->GetGameObject());
    Step();
    EXPECT_EQ(TimeManager::TimeActionCount(), 0u) << "the registration ends with its processor";
}

// Two calendars are at work: UTC+8 decides when the reset runs, while the device's local date at
// that instant decides whether it is also a weekly (Sunday) or monthly (the first) one.
TEST_F(GameClockTest, TheWeeklyAndMonthlyResetsFollowTheDevicesDateNotTheGameClocks) {
    struct Case {
        int month, day, zone;
        bool weekly, monthly;
    };
    // The daily reset runs at 08:00 UTC+8 (midnight UTC) of the given date. 2026-12-27 is a Sunday,
    // still Saturday west of UTC; 2026-12-28 is a Monday there, still Sunday at UTC-10; 2026-11-02
    // at UTC-5 is Sunday the first.
    const Case cases[] = {{12, 27, -300, false, false}, {12, 27, 480, true, false}, {12, 26, 600, false, false},
                          {12, 28, -600, true, false},  {11, 2, -300, true, true},  {11, 1, -300, false, false},
                          {11, 1, 480, true, true}};
    // For example, 11-1 at zone -300: 08:00 UTC+8 is midnight UTC, which is 19:00 on Saturday 31
    // October on the device, so neither reset is due. At zone 480 the same instant is Sunday the
    // first, so both are.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day << " @" << c.zone);
        // The registration is shared, so each pass clears it before starting a new processor.
        TimeManager::Reset();
        TimeEventProcessor::Reset();
        GameData::current = std::make_shared<GameData>();
        GameData::current->flags.weeklyMissionProgressDict = {{1, 5}};
        GameData::current->flags.boughtPackageCountDict[MallPackageType::每月礼包] = {{7, 1}};
        SetTimeZone(c.zone);
        SetWallClockMs(AtUtc8Ms(2026, c.month, c.day, 7, 59, 59, 500));
        TimeEventProcessor* processor = StartProcessor();
        RunFor(1.0);
        EXPECT_EQ(GameData::current->flags.weeklyMissionProgressDict.empty(), c.weekly);
        // The monthly reset empties the inner map but keeps its package type key; at() would throw
        // if the key were removed.
        EXPECT_EQ(GameData::current->flags.boughtPackageCountDict.at(MallPackageType::每月礼包).empty(), c.monthly);
        engine::Object::Destroy(processor->GetGameObject());
        Step();
    }
}

// The two actions are the processor's own daily one and the one added here. Loading Home must drop
// both, not only the action its owner would release.
TEST_F(GameClockTest, HomeStopsTheClockAndDropsEveryAction) {
    SetWallClockMs(AtUtc8Ms(2026, 12, 23, 12, 0, 0));
    StartProcessor();
    engine::Disposable other = TimeManager::AddTimeAction({TimeSpan(12, 0, 5), [] {}});
    ASSERT_TRUE(TimeManager::isRun());
    EXPECT_EQ(TimeManager::TimeActionCount(), 2u);
    game::SceneLoader::LoadScene(game::SceneLoader::HOME, nullptr, false);
    ASSERT_TRUE(
        RunUntil([] { return game::SceneLoader::currentSceneName() == "Home" && !game::SceneLoader::isLoading(); }));
    EXPECT_FALSE(TimeManager::isRun());
    EXPECT_EQ(TimeManager::TimeActionCount(), 0u);
    // Read after the clock has stopped, so any tick in the next three seconds would show as a
    // difference.
    const auto played = GameData::current->statData.totalPlayedSeconds;
    RunFor(3);
    EXPECT_EQ(GameData::current->statData.totalPlayedSeconds, played);
}

TEST_F(GameClockTest, TheChildTimeLimitReturnsToHomeWithTheHint) {
    SetWallClockMs(AtUtc8Ms(2026, 12, 26, 20, 30, 0));
    game::SceneLoader::LoadScene(game::SceneLoader::MAIN, nullptr, false);
    ASSERT_TRUE(
        RunUntil([] { return game::SceneLoader::currentSceneName() == "Main" && !game::SceneLoader::isLoading(); }));
    TimeManager::Run();
    game::AntiAddictionManager::OnTriggerChildTimeLimit.Invoke("");
    RunFor(1);
    EXPECT_EQ(game::SceneLoader::currentSceneName(), "Main") << "an empty text does nothing";

    game::AntiAddictionManager::OnTriggerChildTimeLimit.Invoke(game::AntiAddictionManager::TEXT_WINDOW_CLOSED);
    ASSERT_TRUE(
        RunUntil([] { return game::SceneLoader::currentSceneName() == "Home" && !game::SceneLoader::isLoading(); }));
    auto* panel = game::UIManager::FindPanel<game::AntiAddictionPanel>();
    // The panel is looked up again on each check, because it may not exist yet when Home has
    // finished loading.
    ASSERT_TRUE(RunUntil([&] {
        panel = game::UIManager::FindPanel<game::AntiAddictionPanel>();
        return panel && panel->IsShow();
    }));
    game::AAHintPanel* hint = panel->FindSubPanel<game::AAHintPanel>();
    ASSERT_TRUE(hint && hint->isShow());
    EXPECT_EQ(hint->GetContentLabel()->GetText(), game::AntiAddictionManager::TEXT_WINDOW_CLOSED);
    // With this text the hint offers only the confirm button; the certification button is hidden.
    EXPECT_FALSE(hint->GetCertificationButton()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hint->GetConfirmLabel()->GetText(), "我知道了");
    hint->OnConfirmButtonClick();
    // Gives the hint time to close before its state is read.
    RunFor(0.5);
    EXPECT_FALSE(hint->isShow());
}

// One date with the resets expected on it. The name becomes part of the test's name, so it must be
// unique and made of letters and digits only, as GoogleTest requires.
struct ResetCase {
    const char* name;
    int year, month, day;  // device-local date of the reset
    // monday concerns just the joint training opponents, which follow a different day from the
    // Sunday weekly reset.
    bool weekly, monthly, monday;
};

class DailyResetTest : public testing::TestWithParam<ResetCase> {};

// Every field the resets touch, away from its reset value.
GameData UsedState() {
    GameData d;
    auto& f = d.flags;
    f.dailyFreeHireUsed = f.mallRechargeDailyReceived = f.dailyWelfareReceived = f.welfare7DaysChecked = true;
    f.welfareSignInChecked = f.dailyAutoRefreshStore = f.dailyRefreshStoreAdsWatched = true;
    f.dailyAutoRefreshMRD = f.dailyRefreshMRDAdsWatched = f.weeklyAutoRefreshArenaStore = true;
    f.dailyDetectPlan = f.dailyMemberRollback = true;
    f.dialogGiftTimes = f.fastExploreTimes = f.equipmentReformCount = 3;
    f.dailyRedPacketBadgeCount = f.dailyActivityRedPacketCount = 4;
    f.dailyMissionProgressDict = f.weeklyMissionProgressDict = {{1, 2}};
    f.dailyMissionRewardReceived = f.dailyMissionCompletedIndexs = {1};
    f.weeklyMissionRewardReceived = f.weeklyMissionCompletedIndexs = {2};
    for (auto type : {MallPackageType::每日礼包, MallPackageType::每周礼包, MallPackageType::每月礼包})
        f.boughtPackageCountDict[type] = {{7, 1}};
    // One service with days left and one at 0, to show both the countdown (2 to 1) and the floor
    // at 0.
    f.logisticsServiceRemainDaysDict = {{LogisticsServiceType::物资周转, 2}, {LogisticsServiceType::战略储备, 0}};
    d.jointTrainingData.refreshCount = 3;
    d.jointTrainingData.challengeCount = 4;
    d.jointTrainingData.opponents = {game::ArenaPlayerData{}};
    // The damage of 99 must survive the reset; the challenge count and the reward flag must not.
    d.STSData = {99, 2, true};
    d.equipmentTradeData = {true, 5, {}};
    d.TA01Data.bossChallengeCompleted = true;
    // Keys 0 and 1 are cleared each day and key 2 stays. In the TA02 map below, keys 0 to 2 are
    // cleared and key 3 stays.
    d.TA01Data.packageBoughtCountDict = {{0, 1}, {1, 1}, {2, 1}};
    d.TA02Data.lastFireRewardStage = 3;
    d.TA02Data.fireRewardCanReceive = true;
    d.TA02Data.challengeRewardCount = 2;
    d.TA02Data.packageBoughtCountDict = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
    d.MAFData.shareCount = 4;
    d.MAFData.moonCakeCount = 9;
    d.adData.welfareAdProgressDict = {{1, 1}};
    d.adData.welfareAdRewardReceived = {1};
    // Later than all the reset dates used, so the reset must clear it outright and not merely find
    // it expired.
    d.adData.welfareAdAvailableTime = DateTime::FromDate(2030, 1, 1).ToTimePoint();
    return d;
}

TEST_P(DailyResetTest, ClearsEveryDailyFieldAndTheWeeklyAndMonthlyOnesOnTheirDays) {
    const ResetCase& c = GetParam();
    GameData d = UsedState();
    game::SpaceTimeStormPanel::bossInfo.aliveDays = 6;
    // The date is passed in, so neither the wall clock nor the device zone has a say in which
    // weekday it is.
    TimeEventProcessor::ResetDaily(d, DateTime::FromDate(c.year, c.month, c.day, 8, 0, 0, 0, 480));
    const auto& f = d.flags;
    EXPECT_FALSE(f.dailyFreeHireUsed || f.mallRechargeDailyReceived || f.dailyWelfareReceived ||
                 f.welfare7DaysChecked || f.welfareSignInChecked || f.dailyAutoRefreshStore ||
                 f.dailyRefreshStoreAdsWatched || f.dailyAutoRefreshMRD || f.dailyRefreshMRDAdsWatched ||
                 f.dailyDetectPlan || f.dailyMemberRollback);
    // One sum stands for all five counters; it shows they are all 0 as long as none can go
    // negative.
    EXPECT_EQ(f.dialogGiftTimes + f.fastExploreTimes + f.equipmentReformCount + f.dailyRedPacketBadgeCount +
                  f.dailyActivityRedPacketCount,
              0);
    EXPECT_TRUE(f.dailyMissionProgressDict.empty() && f.dailyMissionRewardReceived.empty() &&
                f.dailyMissionCompletedIndexs.empty());
    EXPECT_TRUE(f.boughtPackageCountDict.at(MallPackageType::每日礼包).empty());
    EXPECT_EQ(f.logisticsServiceRemainDaysDict.at(LogisticsServiceType::物资周转), 1);
    EXPECT_EQ(f.logisticsServiceRemainDaysDict.at(LogisticsServiceType::战略储备), 0) << "0 days stay 0";
    EXPECT_EQ(d.jointTrainingData.refreshCount + d.jointTrainingData.challengeCount, 0);
    // Checked in both directions: the opponents are emptied on Monday and kept on other days,
    // although the counts above are cleared daily.
    EXPECT_EQ(d.jointTrainingData.opponents.empty(), c.monday);
    EXPECT_FALSE(d.STSData.dailyRewardReceived);
    EXPECT_EQ(d.STSData.challengeCount, 0);
    EXPECT_EQ(d.STSData.damage, 99u);
    EXPECT_EQ(game::SpaceTimeStormPanel::bossInfo.aliveDays, 7);
    EXPECT_FALSE(d.equipmentTradeData.dailyRefresh);
    EXPECT_EQ(d.equipmentTradeData.refreshCount, 0);
    EXPECT_EQ(d.TA01Data.packageBoughtCountDict, (std::map<int, int>{{2, 1}}));
    EXPECT_FALSE(d.TA01Data.bossChallengeCompleted);
    EXPECT_EQ(d.TA02Data.challengeRewardCount + d.TA02Data.lastFireRewardStage, 0);
    EXPECT_FALSE(d.TA02Data.fireRewardCanReceive);
    EXPECT_EQ(d.TA02Data.packageBoughtCountDict, (std::map<int, int>{{3, 1}}));
    EXPECT_EQ(d.MAFData.shareCount + d.MAFData.moonCakeCount, 0);
    EXPECT_TRUE(d.adData.welfareAdProgressDict.empty() && d.adData.welfareAdRewardReceived.empty());
    EXPECT_EQ(d.adData.welfareAdAvailableTime, game::DateTimeOffset{});

    // Comparing with the flag also proves that the weekly fields are left alone on other days,
    // Monday included.
    EXPECT_EQ(f.weeklyMissionProgressDict.empty(), c.weekly);
    EXPECT_EQ(f.weeklyMissionRewardReceived.empty(), c.weekly);
    EXPECT_EQ(f.weeklyMissionCompletedIndexs.empty(), c.weekly);
    // Inverted because the field starts as true: it stays true unless the weekly reset runs.
    EXPECT_EQ(f.weeklyAutoRefreshArenaStore, !c.weekly);
    EXPECT_EQ(f.boughtPackageCountDict.at(MallPackageType::每周礼包).empty(), c.weekly);
    EXPECT_EQ(f.boughtPackageCountDict.at(MallPackageType::每月礼包).empty(), c.monthly);
    // Puts the static boss info back to its defaults, so the 7 alive days don't leak into other
    // tests.
    game::SpaceTimeStormPanel::bossInfo = {};
}

// 1 October 2026 is a Thursday, so it shows the monthly reset alone; 1 November is a Sunday, so
// both run together.
INSTANTIATE_TEST_SUITE_P(Days, DailyResetTest,
                         testing::Values(ResetCase{"Wednesday", 2026, 12, 23, false, false, false},
                                         ResetCase{"Sunday", 2026, 12, 27, true, false, false},
                                         ResetCase{"Monday", 2026, 12, 28, false, false, true},
                                         ResetCase{"FirstOfMonth", 2026, 10, 1, false, true, false},
                                         ResetCase{"SundayTheFirst", 2026, 11, 1, true, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
