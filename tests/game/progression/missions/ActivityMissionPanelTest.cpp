// The mission panel's daily and weekly pages: points, reward boxes and their claims, mission rows
// and their claims, red dots and the resets, against answers the tests script.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Format.hpp"
#include "game/app/TimeEventProcessor.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/ActivityMissionItem.hpp"
#include "game/progression/missions/ActivityMissionPage.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/ActivityMissionRewardItem.hpp"
#include "game/progression/missions/ActivityRewardPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::ActivityMissionPanel;
using game::MissionRaceType;
using BoxState = game::ActivityMissionRewardItem::ItemState;

// Daily: five battles for 20 points, one hire for 30 (open from 3-5), one travel for 10; weekly:
// ten battles for 40.
const char* PANEL_DAILY = R"([
  {"type":8,"missionParams":[5],"activityPoint":20,"unlockedChapter":1,"unlockedLevel":1},
  {"type":0,"missionParams":[1],"activityPoint":30,"unlockedChapter":3,"unlockedLevel":5},
  {"type":6,"missionParams":[1],"activityPoint":10,"unlockedChapter":1,"unlockedLevel":1}])";
const char* PANEL_WEEKLY = R"([{"type":8,"missionParams":[10],"activityPoint":40,"unlockedChapter":1,"unlockedLevel":1}])";
// The boxes the server sends, by the points they need. The three daily missions give 20 + 30 + 10
// = 60 points at most, so the box at 100 stays out of reach in these tests.
const char* PANEL_SERVER_BOXES = R"([
  {"raceType":1,"activity":20,"rewards":[{"rewardType":0,"itemId":0,"count":100}]},
  {"raceType":1,"activity":50,"rewards":[{"rewardType":0,"itemId":0,"count":200}]},
  {"raceType":1,"activity":60,"rewards":[{"rewardType":0,"itemId":0,"count":300}]},
  {"raceType":1,"activity":100,"rewards":[{"rewardType":1,"itemId":0,"count":10}]}])";

// Tests put the mission state into flags() first and then call OpenDaily, so the page is built
// from it. States, Row and Caption read back what the page shows.
class ActivityMissionPanelTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("DailyMissionConfig", PANEL_DAILY);
        WriteTable("WeeklyMissionConfig", PANEL_WEEKLY);
        // No unlock conditions are configured, so the tests do not depend on any.
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterActivityMissionContent();
        // 3-5 is exactly where the hire mission opens, so all three daily missions are open unless
        // a test changes the level.
        data().topChapter = 3;
        data().topLevel = 5;
        // The default answer to the page's fetch; a test can replace it before opening the panel.
        Answer("data", "fetchActivityMissionRewards", [](const backend::CallContext&) { return Ok(PANEL_SERVER_BOXES); });
    }
    static game::GameData& data() { return *game::GameData::current; }
    static game::FlagCollection& flags() { return data().flags; }
    // Opens the panel and returns its daily page once the boxes are built. A missing page or a
    // build that does not end is recorded as a failure, but the pointer is returned all the same,
    // so callers would then go on with null or an unfinished page.
    game::ActivityMissionPageDaily* OpenDaily() {
        Open<ActivityMissionPanel>();
        auto* page = game::UIManager::FindPanel<ActivityMissionPanel>()->GetPage<game::ActivityMissionPageDaily>();
        EXPECT_TRUE(page && Until([page] { return !page->isBuilding(); }));
        RunFor(0.3);  // past the quick-repeat refusal of "data"
        return page;
    }
    static std::vector<BoxState> States(const game::ActivityMissionPageBase* page) {
        std::vector<BoxState> states;
        for (const auto& box : page->rewardItems()) states.push_back(box->state());
        return states;
    }
    // Looks a row up by its mission index in the table, not by its place on the page. Gives null
    // if there is none, which the callers do not expect.
    static game::ActivityMissionItem* Row(const game::ActivityMissionPageBase* page, int index) {
        for (const auto& row : page->missionItems())
            if (row->index() == index) return row.Get();
        return nullptr;
    }
    // The button's caption tells a row's state: 前往 while unfinished, 领取 when it can be claimed,
    // 已领取 afterwards.
    static std::string Caption(game::ActivityMissionItem* row) {
        return row->GetGameObject()->Find("Btn/Label")->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(ActivityMissionPanelTest, ClaimedPointsSetTheBoxesAndTheirPlaces) {
    // Missions 0 and 1 are claimed, 20 + 30 = 50 points, and the first box has been taken.
    flags().dailyMissionCompletedIndexs = {0, 1};
    flags().dailyMissionRewardReceived = {0};
    EXPECT_EQ(ActivityMissionPanel::GetTotalActivityPoint(MissionRaceType::日常), 50);
    // The main missions carry no activity points.
    EXPECT_EQ(ActivityMissionPanel::GetTotalActivityPoint(MissionRaceType::主线), 0);
    game::ActivityMissionPageDaily* page = OpenDaily();
    EXPECT_EQ(page->currentActivity(), 50);
    // Reaching the threshold exactly is enough: at 50 points the box at 50 can be taken, those at
    // 60 and 100 cannot.
    EXPECT_EQ(States(page), (std::vector<BoxState>{BoxState::Got, BoxState::CanGet, BoxState::CantGet, BoxState::CantGet}));
    std::vector<float> xs;
    for (const auto& box : page->rewardItems()) xs.push_back(box->GetGameObject()->GetRectTransform()->AnchoredPosition().x);
    // A box stands at its share of the last box's points: 20 of 100 on a width of 600 is 120, 50
    // gives 300, 60 gives 360 and 100 the full 600.
    EXPECT_EQ(xs, (std::vector<float>{120, 300, 360, 600}));  // on a container 600 wide
    EXPECT_TRUE(page->rewardItems().back()->isLast());
    EXPECT_EQ(page->GetGameObject()->Find("TotalActivityLabel")->GetComponent<engine::Text>()->GetText(), "50");
}

TEST_F(ActivityMissionPanelTest, AFailedFetchBuildsTheConfiguredBoxesAfterItsToast) {
    // Set before the page opens, since the boxes are fetched while it builds.
    Answer("data", "fetchActivityMissionRewards", [](const backend::CallContext&) { return Refused("维护中"); });
    game::ActivityMissionPageDaily* page = OpenDaily();
    EXPECT_TRUE(HintShown("维护中"));
    std::vector<int> activities;
    for (const auto& box : page->rewardItems()) activities.push_back(box->config()->activity);
    std::vector<int> configured;
    for (const auto& row : game::ConfigLoader::GetActivityRewardConfigs(MissionRaceType::日常)) configured.push_back(row->activity);
    EXPECT_EQ(activities, configured);
    // Two empty lists would also be equal, so the comparison alone would not prove that boxes were
    // built.
    EXPECT_FALSE(activities.empty());
}

TEST_F(ActivityMissionPanelTest, TheDailyDotFollowsDueBoxesAndFinishedMissions) {
    // No page is opened here: the check works from the flags and the configured boxes, not from
    // the server's list.
    const std::size_t boxes = game::ConfigLoader::GetActivityRewardConfigs(MissionRaceType::日常).size();
    flags().dailyMissionCompletedIndexs = {0, 1, 2};
    // With all missions claimed and every box taken, nothing is left to light the dot.
    for (int i = 0; i < static_cast<int>(boxes); ++i) flags().dailyMissionRewardReceived.push_back(i);
    EXPECT_FALSE(ActivityMissionPanel::CheckActivityRedDot(MissionRaceType::日常));
    flags().dailyMissionRewardReceived.pop_back();
    const int last = game::ConfigLoader::GetActivityRewardConfigs(MissionRaceType::日常).back()->activity;
    // Only the last box is open again. It lights the dot if the 60 points of the three missions
    // reach its threshold, which depends on the configured table.
    EXPECT_EQ(ActivityMissionPanel::CheckActivityRedDot(MissionRaceType::日常), last <= 60);
    flags().dailyMissionRewardReceived.push_back(static_cast<int>(boxes) - 1);
    // Mission 0 is now unclaimed but has no progress either, and all boxes are taken again, so the
    // dot stays off.
    flags().dailyMissionCompletedIndexs = {1, 2};
    EXPECT_FALSE(ActivityMissionPanel::CheckActivityRedDot(MissionRaceType::日常));
    // Five battles meet the mission's parameter of 5, so this claimable mission alone lights the
    // dot, and with it the panel's overall one.
    flags().dailyMissionProgressDict[0] = 5;  // finished, not claimed
    EXPECT_TRUE(ActivityMissionPanel::CheckActivityRedDot(MissionRaceType::日常));
    EXPECT_TRUE(ActivityMissionPanel::CheckRedDot());
}

TEST_F(ActivityMissionPanelTest, ABoxAlreadyReceivedHereAppliesNothing) {
    // The answer carries an item on purpose, so that applying it by mistake would show in the
    // warehouse.
    Answer("data", "receivedActivityMissionRewards", [](const backend::CallContext&) {
        return Ok(R"([{"$type":"MaterialData","id":400001,"count":3}])");
    });
    flags().dailyMissionCompletedIndexs = {0, 1};
    game::ActivityMissionPageDaily* page = OpenDaily();
    game::ActivityMissionRewardItem* box = page->rewardItems()[1].Get();
    ASSERT_EQ(box->state(), BoxState::CanGet);
    // Changed only after the page was built, so the box still counts as claimable and the claim
    // itself has to notice.
    flags().dailyMissionRewardReceived = {1};  // received meanwhile
    const std::string gold = game::DataBridge::gold.Value().str();
    Finish(box->ClaimAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("奖励已被领取")); }));
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::RewardPanel>());
    EXPECT_EQ(game::DataBridge::gold.Value().str(), gold);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), 0);
    // The index is not entered a second time.
    EXPECT_EQ(flags().dailyMissionRewardReceived, std::vector<int>{1});
}

TEST_F(ActivityMissionPanelTest, AClaimedBoxIsGotAndItsRewardsApplyOnceThePopupCloses) {
    // The server's list is empty, so the 200 gold below comes from the box's own rewards.
    Answer("data", "receivedActivityMissionRewards", [](const backend::CallContext&) { return Ok("[]"); });
    flags().dailyMissionCompletedIndexs = {0, 1};
    game::ActivityMissionPageDaily* page = OpenDaily();
    game::ActivityMissionRewardItem* box = page->rewardItems()[1].Get();
    const game::BigInteger gold = game::DataBridge::gold.Value();
    // The claim is held and not finished yet, because it ends only after the reward pop-up is
    // closed. Finishing it here would wait for a pop-up that nothing closes.
    auto claim = box->ClaimAsync();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    // While the pop-up is open the box is already marked as received, but the gold has not been
    // added.
    EXPECT_EQ(flags().dailyMissionRewardReceived, std::vector<int>{1});
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);
    game::UIManager::Hide<game::RewardPanel>();
    Finish(std::move(claim));
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 200);
    // The box takes up its new state shortly after the claim ends.
    RunFor(0.1);
    EXPECT_EQ(box->state(), BoxState::Got);
}

TEST_F(ActivityMissionPanelTest, ABoxNotClaimableShowsItsRewards) {
    game::ActivityMissionPageDaily* page = OpenDaily();
    // No mission is claimed, so the box at 100 is far from due. The click then opens the list of
    // its rewards and sends no claim.
    page->rewardItems()[3]->OnClick();
    auto* rewards = game::UIManager::FindPanel<ActivityMissionPanel>()->FindSubPanel<game::ActivityRewardPanel>();
    ASSERT_TRUE(rewards && rewards->isShow());
    ASSERT_EQ(rewards->rewardItems().size(), 1u);
    EXPECT_FALSE(rewards->rewardItems()[0]->hasGot());
    EXPECT_TRUE(Calls("receivedActivityMissionRewards").empty());
}

// A position in the game and whether the hire mission is locked there.
struct LockCase {
    int topChapter, topLevel, timelineLevel;
    bool locked;
};

TEST_F(ActivityMissionPanelTest, AMissionOpensAtItsLevelAndEveryLaterChapter) {
    const auto& hire = game::MissionManager::dailyMissionConfigs()[1];  // until 3-5
    // The chapter decides before the level: 4-1 is open although 1 is below 5, and 2-20 is locked
    // although 20 is above it. Within chapter 3 the level 5 itself is enough. A timeline level of
    // 1 opens the mission even from 2-1.
    const LockCase cases[] = {{3, 4, 0, true}, {3, 5, 0, false}, {4, 1, 0, false}, {2, 20, 0, true}, {2, 1, 1, false}};
    for (const LockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topChapter << "-" << c.topLevel << " timeline " << c.timelineLevel);
        data().topChapter = c.topChapter;
        data().topLevel = c.topLevel;
        data().SetTopTimelineLevel(c.timelineLevel);
        EXPECT_EQ(hire->isLocked(), c.locked);
    }
    EXPECT_EQ(hire->GetLockedInfo(), game::StringExtensions::TranslateFormat("通关X-X解锁", 3, 5));
}

TEST_F(ActivityMissionPanelTest, ADailyClaimAddsItsPointsToTheRegimentAndAWeeklyOneDoesNot) {
    Answer("data", "completeActivityMission", [](const backend::CallContext&) { return Ok(R"("")"); });
    flags().dailyMissionProgressDict[0] = 5;
    // 12 of the 10 battles needed: progress past the target can still be claimed.
    flags().weeklyMissionProgressDict[0] = 12;
    data().regimentData.activity = 7;
    game::ActivityMissionPageDaily* daily = OpenDaily();
    game::ActivityMissionItem* row = Row(daily, 0);
    EXPECT_EQ(Caption(row), game::StringExtensions::Translate("领取"));
    Finish(row->OnClickAsync());
    EXPECT_EQ(flags().dailyMissionCompletedIndexs, std::vector<int>{0});
    // 7 + 20 = 27, the points of the first daily mission on top of what the regment had.
    EXPECT_EQ(data().regimentData.activity, 27);
    RunFor(0.1);
    EXPECT_EQ(Caption(row), game::StringExtensions::Translate("已领取"));
    EXPECT_EQ(daily->currentActivity(), 20);

    auto* panel = game::UIManager::FindPanel<ActivityMissionPanel>();
    panel->ShowPage<game::ActivityMissionPageWeekly>();
    auto* weekly = panel->GetPage<game::ActivityMissionPageWeekly>();
    ASSERT_TRUE(Until([weekly] { return !weekly->isBuilding(); }));
    // The same pause as in OpenDaily, so the claim does not follow the weekly page's fetch too
    // closely.
    RunFor(0.3);
    Finish(Row(weekly, 0)->OnClickAsync());
    EXPECT_EQ(flags().weeklyMissionCompletedIndexs, std::vector<int>{0});
    // The weekly mission's 40 points are not added.
    EXPECT_EQ(data().regimentData.activity, 27);
    // One call for each claim, in order, with race type 1 for the daily and 2 for the weekly
    // mission.
    EXPECT_EQ(Calls("completeActivityMission"),
              (std::vector<std::string>{R"({"command":"completeActivityMission","raceType":1,"index":0})",
                                        R"({"command":"completeActivityMission","raceType":2,"index":0})"}));
}

TEST_F(ActivityMissionPanelTest, AFailedMissionClaimSaysNothingAndStaysClaimable) {
    Answer("data", "completeActivityMission", [](const backend::CallContext&) { return Refused("任务未完成"); });
    flags().dailyMissionProgressDict[0] = 5;
    game::ActivityMissionItem* row = Row(OpenDaily(), 0);
    Finish(row->OnClickAsync());
    // Time for a hint or a changed caption to appear, so the checks below do not pass merely by
    // being early.
    RunFor(0.1);
    EXPECT_TRUE(flags().dailyMissionCompletedIndexs.empty());
    // Neither the mission's mark nor the regiment's points are given ahead of the server's
    // agreement.
    EXPECT_EQ(data().regimentData.activity, 0);
    EXPECT_TRUE(Hints().empty());
    EXPECT_EQ(Caption(row), game::StringExtensions::Translate("领取"));
}

TEST_F(ActivityMissionPanelTest, TheTimeActionsClearTheirListsAndRefreshALoadedPage) {
    // All six lists are filled, so a reset that forgets one of them fails below.
    flags().dailyMissionCompletedIndexs = {0, 1};
    flags().dailyMissionRewardReceived = {0};
    flags().dailyMissionProgressDict = {{0, 5}, {1, 1}};
    flags().weeklyMissionCompletedIndexs = {0};
    flags().weeklyMissionRewardReceived = {0};
    flags().weeklyMissionProgressDict = {{0, 10}};
    // Opened before the resets, so the page holds the old 50 points and has to be brought up to
    // date.
    game::ActivityMissionPageDaily* page = OpenDaily();
    ASSERT_EQ(page->currentActivity(), 50);
    game::TimeEventProcessor::ResetDaily(data(), engine::text::DateTime::FromDate(2026, 3, 2, 8, 0, 0, 0, 480));
    game::TimeEventProcessor::ResetWeekly(data());
    // The resets are given only the game data; the loaded page is refreshed by this separate call.
    game::UIManager::FindPanel<ActivityMissionPanel>()->RefreshDailyPage();
    RunFor(0.1);
    EXPECT_TRUE(flags().dailyMissionCompletedIndexs.empty() && flags().dailyMissionRewardReceived.empty() &&
                flags().dailyMissionProgressDict.empty());
    EXPECT_TRUE(flags().weeklyMissionCompletedIndexs.empty() && flags().weeklyMissionRewardReceived.empty() &&
                flags().weeklyMissionProgressDict.empty());
    EXPECT_EQ(page->currentActivity(), 0);
    EXPECT_EQ(States(page), std::vector<BoxState>(4, BoxState::CantGet));
    // With the progress gone as well, the row is back to 前往 and not to 领取.
    EXPECT_EQ(Caption(Row(page, 0)), game::StringExtensions::Translate("前往"));
}

}  // namespace
