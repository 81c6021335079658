// The main mission's claim and the progress uploads against the local backend's entry service.
#include <string>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

using game::MissionManager;
using game::MissionRaceType;
using game::MissionType;

// These tests report fights and claim the main mission against the local backend's entry service,
// then compare the local flags and currencies with the state the backend stores. SetUp writes the
// mission tables and the served state before it starts counting main race announcements. Reports
// change local progress at once and upload it afterwards, so each test settles the uploads before
// it claims or reads the stored state.
class MissionBackendTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        // The main and daily tables both use type 8, so one report advances both races. The first
        // main mission needs 2, the daily one 50.
        WriteTable("MainMissionConfig", R"([
          {"type":8,"missionParams":[2],"rewards":[{"rewardType":0,"count":500},{"rewardType":4,"itemId":400001,"count":5}]},
          {"type":8,"missionParams":[100],"rewards":[]}])");
        WriteTable("DailyMissionConfig", R"([{"type":8,"missionParams":[50]}])");
        WriteTable("WeeklyMissionConfig", "[]");
        ServeState(R"({"gold":"2000","flags":{"mainMissionIndex":0,"mainMissionValue":0}})");
        m_Changed = MissionManager::OnMissionStateChanged.AddListener([this](MissionRaceType race) {
            if (race == MissionRaceType::主线) ++mainRaised;
        });
    }
    static game::FlagCollection& Flags() { return game::GameData::current->flags; }

    int mainRaised = 0;

private:
    engine::Subscription m_Changed;
};

TEST_F(MissionBackendTest, AFinishedMainMissionIsClaimedWithItsRewards) {
    MissionManager::ModifyMission(MissionType::进行几次战斗, {2});
    // The claim is judged by the backend, so the progress of 2 must have arrived there first.
    SettleUploads();
    ASSERT_TRUE(MissionManager::CheckMissionFinished(MissionRaceType::主线, 0));
    // Clears the announcements made by the report, leaving only the claim's own to be counted.
    mainRaised = 0;
    const game::BigInteger gold = game::DataBridge::gold.Value();
    Finish(MissionManager::CompleteMainMissionAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("领取成功")); }));
    EXPECT_EQ(Flags().mainMissionIndex, 1);
    // A claim moves the index on and starts the next mission from zero.
    EXPECT_EQ(Flags().mainMissionValue, 0);
    EXPECT_EQ(mainRaised, 1);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold + 500);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), 5);
    const std::string stored = StoredState();
    EXPECT_NE(stored.find(R"("mainMissionIndex":1)"), std::string::npos) << stored;
}

TEST_F(MissionBackendTest, ARefusedClaimShowsTheMessageAndChangesNothing) {
    // One fight of the required two leaves the mission unfinished, so the backend refuses and
    // index, progress, gold and items all stay as they were.
    MissionManager::ModifyMission(MissionType::进行几次战斗, {1});
    SettleUploads();
    const game::BigInteger gold = game::DataBridge::gold.Value();
    mainRaised = 0;
    Finish(MissionManager::CompleteMainMissionAsync());
    const std::string refusal =
        game::StringExtensions::Translate("主线任务完成失败：") + backend::EntryService::MAIN_MISSION_UNFINISHED;
    EXPECT_TRUE(Until([&] { return HintShown(refusal); }));
    EXPECT_EQ(Flags().mainMissionIndex, 0);
    EXPECT_EQ(Flags().mainMissionValue, 1);
    EXPECT_EQ(mainRaised, 0);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(400001), 0);
}

TEST_F(MissionBackendTest, ABurstOfReportsLeavesTheBackendHoldingTheLastState) {
    for (int i = 0; i < 7; ++i) MissionManager::ModifyMission(MissionType::进行几次战斗, {1});
    SettleUploads();
    // Seven reports need no seven requests: the first state goes out, and the later ones are
    // merged into one upload of the latest.
    EXPECT_LE(entry->Params("data").size(), 2u);
    const std::string stored = StoredState();
    // The main mission needs only 2 but counts on to 7 while it is unclaimed.
    EXPECT_NE(stored.find(R"("mainMissionValue":7)"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("dailyMissionProgressDict":{"0":7})"), std::string::npos) << stored;
}

}  // namespace
