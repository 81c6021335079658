// Missions against the local backend's entry service: a finished daily claimed, then its box, then
// a target stage; the game data fetched afterwards agrees with the client.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/missions/AchievementItem.hpp"
#include "game/progression/missions/ActivityMissionItem.hpp"
#include "game/progression/missions/ActivityMissionPage.hpp"
#include "game/progression/missions/ActivityMissionPageTarget.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/ActivityMissionRewardItem.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::StatType;

// Plays one player's claims through the real panel and pages against the stored state, then
// compares both sides. SetUp writes the tables, puts the starting state in the store and loads the
// client from that same store, so both begin equal. The test finishes a daily mission, claims it,
// opens the activity box which that claim has paid for, and claims a target stage. Each step feeds
// the next, so their order matters. At the end the store is read again and matched field by field
// with the client.
class MissionFlowTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        WriteTable("DailyMissionConfig", R"([{"type":8,"missionParams":[5],"activityPoint":20,"unlockedChapter":1,"unlockedLevel":1}])");
        WriteTable("WeeklyMissionConfig", "[]");
        WriteTable("MainMissionConfig", "[]");
        // The box needs 20 activity. The state starts at 3, below the goal, and the daily's 20
        // points lift it to 23, so the box opens only after the daily is claimed.
        WriteTable("ActivityMissionRewardConfig", R"([
          {"raceType":1,"activity":20,"rewards":[{"rewardType":0,"itemId":0,"count":100},{"rewardType":4,"itemId":400001,"count":1}]}])");
        WriteTable("AchievementConfig", R"([{"statType":12,"statValue":1,"rewards":[{"rewardType":1,"itemId":0,"count":20}]}])");
        ServeState(R"({"gold":"1000","snowFoxBadge":5,"topChapter":2,"topLevel":20,"regimentData":{"activity":3},)"
                   R"("flags":{"skipNoviceGuide":true}})");
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterActivityMissionContent();
        // This must follow ServeState, because Fetched reads whatever the store holds at that
        // moment.
        game::GameData::LoadCurrent(Fetched());
    }
    // The game state as a new fetchGameData gives it.
    std::shared_ptr<game::GameData> Fetched() {
        auto read = engine::json::FromJson<game::GameData>(StoredState(), game::JsonDefaults::Settings());
        EXPECT_TRUE(read);
        // A failed read is recorded by the EXPECT above, and the default state returned instead
        // spares callers a null pointer.
        return read ? std::make_shared<game::GameData>(std::move(read).Take()) : std::make_shared<game::GameData>();
    }
    void ClosePopup() {
        // An ASSERT in a helper leaves just the helper, so when the popup never shows the Hide is
        // skipped and the calling test goes on.
        ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
        game::UIManager::Hide<game::RewardPanel>();
    }
};

TEST_F(MissionFlowTest, ADailyItsBoxAndATargetStageAreClaimedAsTheServerKeepsThem) {
    // Five battles in one step meet the daily's parameter of 5. The uploads are settled before the
    // panel opens, so the claim does not run ahead of the progress it rests on.
    game::MissionManager::ModifyMission(game::MissionType::进行几次战斗, {5});
    SettleUploads();
    auto* panel = Open<game::ActivityMissionPanel>();
    auto* daily = panel->GetPage<game::ActivityMissionPageDaily>();
    // The page builds its rows over several frames, and at(0) on a list still empty would throw.
    ASSERT_TRUE(Until([daily] { return !daily->isBuilding(); }));
    RunFor(0.3);
    Finish(daily->missionItems().at(0)->OnClickAsync());
    ASSERT_EQ(game::GameData::current->flags.dailyMissionCompletedIndexs, std::vector<int>{0});
    RunFor(0.3);
    game::ActivityMissionRewardItem* box = daily->rewardItems().at(0).Get();
    ASSERT_EQ(box->state(), game::ActivityMissionRewardItem::ItemState::CanGet);
    // The claim is started and kept in hand while its reward popup is awaited and hidden; it is
    // run to its end after that.
    auto claim = box->ClaimAsync();
    ClosePopup();
    Finish(std::move(claim));
    RunFor(0.3);

    panel->ShowPage<game::ActivityMissionPageTarget>();
    RunFor(0.3);
    game::AchievementItem* target = nullptr;
    for (const auto& row : panel->GetPage<game::ActivityMissionPageTarget>()->achievementItems())
        if (row->statType() == StatType::通关章节) target = row.Get();
    // Stage one asks for one chapter and topChapter is 2, so the goal is already met.
    ASSERT_TRUE(target && target->config());
    Finish(target->ClaimAsync());
    EXPECT_FALSE(target->config());  // the only stage claimed

    const game::GameData& client = *game::GameData::current;
    // Gold is 1000 + 100 from the box, badges are 5 + 20 from the target stage, and activity is 3
    // + 20 from the daily.
    EXPECT_EQ(game::DataBridge::gold.Value(), 1100);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 25);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), 1);
    EXPECT_EQ(client.regimentData.activity, 23);
    // The store is read anew and compared with the client's values, so a reward or flag kept on
    // one side alone shows up as a difference.
    const std::shared_ptr<game::GameData> stored = Fetched();
    EXPECT_EQ(stored->gold, game::DataBridge::gold.Value());
    EXPECT_EQ(stored->snowFoxBadge, game::DataBridge::snowFoxBadge.Value());
    EXPECT_EQ(stored->regimentData.activity, client.regimentData.activity);
    EXPECT_EQ(stored->flags.dailyMissionProgressDict, client.flags.dailyMissionProgressDict);
    EXPECT_EQ(stored->flags.dailyMissionCompletedIndexs, client.flags.dailyMissionCompletedIndexs);
    EXPECT_EQ(stored->flags.dailyMissionRewardReceived, client.flags.dailyMissionRewardReceived);
    EXPECT_EQ(stored->flags.achievementStageDict, client.flags.achievementStageDict);
    // Loading the stored state replaces the client's, so the item must still count 1: neither lost
    // by the store nor added a second time.
    game::GameData::LoadCurrent(stored);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), 1);
}

}  // namespace
