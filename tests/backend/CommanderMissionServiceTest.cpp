// The commander missions of "activity" "cma" (finishMission, receiveReward, modifyMission) over a
// stored game state and mission tables of the test's own, called as the client calls them.
#include <chrono>
#include <string>

#include "backend/StateEdit.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Pass 3-5; five joint trainings; two cold-area levels; one time-portal level.
const char* CMS_MISSIONS = R"([
  {"day":1,"type":0,"param":3,"progress":5,"rewards":[{"rewardType":0,"itemId":0,"count":1000}],"point":99},
  {"day":1,"type":2,"param":0,"progress":5,"rewards":[{"rewardType":4,"itemId":400001,"count":5}]},
  {"day":2,"type":1,"param":0,"progress":2,"rewards":[{"rewardType":1,"itemId":0,"count":20}]},
  {"day":2,"type":11,"param":0,"progress":1,"rewards":[]}])";
// The two thresholds sit on either side of the 25 points that the point reward test stores, so 10
// can be claimed and 30 can not. Reward type 1 ends up in snowFoxBadge and type 0 in gold.
const char* CMS_REWARDS = R"([{"point":10,"reward":{"rewardType":1,"itemId":0,"count":50}},
  {"point":30,"reward":{"rewardType":0,"itemId":0,"count":9000}}])";

// Runs the service over the two tables above. A test calls Serve first to store a player, then
// sends operations through Cma or Finish, and reads the result back with State and CmaOf.
class CommanderMissionServiceTest : public EntryServiceFixture {
protected:
    CommanderMissionServiceTest() : EntryServiceFixture("commander-mission-service") {}
    void SetUp() override {
        // Both tables must be in the content folder before Start, because the service reads its
        // tables when it is constructed.
        Write("CommanderMissionConfig", CMS_MISSIONS);
        Write("CommanderRewardConfig", CMS_REWARDS);
        Start();
    }
    // A player created `daysAgo` days ago with `extra` members merged into the state.
    void Serve(int daysAgo, json::object extra = {}) {
        // The default player stands at 3-5, exactly what the type 0 row asks for, so Finish(0, 3,
        // 5) succeeds unless a test changes the state. Gold is held as a string, the badges as a
        // number.
        json::object state{{"topChapter", 3}, {"topLevel", 5}, {"gold", "100"}, {"snowFoxBadge", 0},
                           {"createTime", backend::state::IsoText(std::chrono::system_clock::now() -
                                                                  std::chrono::hours(24 * daysAgo))}};
        // The merge replaces whole top-level keys. An `extra` holding CMAData or flags sets that
        // object entirely, with nothing merged inside it.
        for (auto& [k, v] : extra) state[k] = v;
        entry->SetGameData("u1", json::serialize(state));
    }
    // `fields` is raw JSON text without braces. It needs at least one field, since a comma is
    // always put before it.
    json::object Cma(const std::string& fields) { return Call("activity", R"({"command":"cma",)" + fields + "}"); }
    json::object Finish(int type, int param, int progress) {
        return Cma(R"("operation":"finishMission","type":)" + std::to_string(type) + R"(,"param":)" +
                   std::to_string(param) + R"(,"progress":)" + std::to_string(progress));
    }
    // Folds a reply into one string, so a test can compare success and the exact refusal text in
    // the same way.
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // The reference points into `state`. A temporary from State() lasts until the end of the full
    // expression, so keep a named copy when the object is read over several statements.
    static const json::object& CmaOf(const json::object& state) { return state.at("CMAData").as_object(); }
};

TEST_F(CommanderMissionServiceTest, AClaimRecordsTheIdAddsTenPointsAndGrantsTheRewardsOnce) {
    Serve(0);
    const json::object reply = Finish(0, 3, 5);
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at("rewards").at(0).at("count").as_int64(), 1000);
    json::object state = State();
    EXPECT_EQ(CmaOf(state).at("point").as_int64(), 10);  // not the row's 99
    // Both ids checked in these tests fit (type + 1) * 1000000 + param * 1000 + progress: type 0,
    // param 3, progress 5 gives 1003005, and type 2, param 0, progress 5 gives 3000005.
    EXPECT_EQ(json::serialize(CmaOf(state).at("missionReceivedIds")), "[1003005]");
    EXPECT_EQ(state.at("gold").as_string(), "1100");
    EXPECT_EQ(Msg(Finish(0, 3, 5)), "奖励已领取");
    EXPECT_EQ(CmaOf(State()).at("point").as_int64(), 10);
}

TEST_F(CommanderMissionServiceTest, ProgressReportsReachAStoredMissionAndItemsComeBackAsRecords) {
    Serve(0);
    // Nothing has been reported yet, so the claim is refused even though its row exists.
    EXPECT_EQ(Msg(Finish(2, 0, 5)), "任务未完成");
    for (int i = 0; i < 2; ++i) {
        const json::object r = Cma(R"("operation":"modifyMission","missionType":2,"param":0,"value":2)");
        ASSERT_EQ(Msg(r), "ok");
        // Reports add up rather than overwrite: two reports of 2 store 2, then 4. The key "3000"
        // is (2 + 1) * 1000 + 0, the mission id without its progress part.
        EXPECT_EQ(CmaOf(State()).at("progressDict").at("3000").as_int64(), 2 * (i + 1));
    }
    EXPECT_EQ(Msg(Finish(2, 0, 5)), "任务未完成");
    // One more brings 4 to exactly 5, which is enough for the claim.
    ASSERT_EQ(Msg(Cma(R"("operation":"modifyMission","missionType":2,"param":0,"value":1)")), "ok");
    const json::object claim = Finish(2, 0, 5);
    ASSERT_EQ(Msg(claim), "ok");
    EXPECT_EQ(claim.at("data").at("itemDatas").at(0).at("id").as_int64(), 400001);
    EXPECT_EQ(json::serialize(CmaOf(State()).at("missionReceivedIds")), "[3000005]");
}

TEST_F(CommanderMissionServiceTest, TheStateDecidesComputedMissions) {
    // Level 3-4 falls short of 3-5, while a player at 1-1 passes through the timeline entry. For
    // type 1 with progress 2, a 3 under key "0" passes but a 2 does not, and the 9 under key "1"
    // does not help.
    struct Case {
        const char* extra;
        int type, param, progress;
        const char* msg;
    } cases[] = {
        {R"({"topLevel":4})", 0, 3, 5, "任务未完成"},
        {R"({"topChapter":1,"topLevel":1,"currentTimeline":0,"timelineTopLevelDict":{"0":1}})", 0, 3, 5, "ok"},
        {R"({"flags":{"edgeZoneProgressDict":{"0":[3]}}})", 1, 0, 2, "ok"},
        {R"({"flags":{"edgeZoneProgressDict":{"0":[2],"1":[9]}}})", 1, 0, 2, "任务未完成"},
        {R"({"spaceTimeLevel":1})", 11, 0, 1, "ok"},
        {R"({})", 11, 0, 1, "任务未完成"},
    };
    for (const Case& c : cases) {
        // One day old puts the player on day 2, the day the type 1 and type 11 rows carry. Each
        // Serve stores a fresh state, so no case inherits keys from the one before.
        Serve(1, json::parse(c.extra).as_object());
        EXPECT_EQ(Msg(Finish(c.type, c.param, c.progress)), c.msg) << c.extra;
    }
}

TEST_F(CommanderMissionServiceTest, PointRewardsNeedThePointsAndComeOnce) {
    Serve(0, json::parse(R"({"CMAData":{"point":25}})").as_object());
    EXPECT_EQ(Msg(Cma(R"("operation":"receiveReward","point":30)")), "积分不足");
    // 25 points would cover 20, but no row has that threshold, so this differs from the refusal
    // for too few points.
    EXPECT_EQ(Msg(Cma(R"("operation":"receiveReward","point":20)")), "奖励不存在");
    ASSERT_EQ(Msg(Cma(R"("operation":"receiveReward","point":10)")), "ok");
    EXPECT_EQ(Msg(Cma(R"("operation":"receiveReward","point":10)")), "奖励已领取");
    json::object state = State();
    EXPECT_EQ(json::serialize(CmaOf(state).at("receivedPoints")), "[10]");
    // Claiming does not spend points: the total stays 25, and receivedPoints is what blocks a
    // second claim.
    EXPECT_EQ(CmaOf(state).at("point").as_int64(), 25);
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 50);
}

TEST_F(CommanderMissionServiceTest, AfterTheEventAndForOlderAccountsEverythingIsRefused) {
    // With 30 points and level 3-5 the claims would otherwise succeed, so the refusals can come
    // from the account's age alone.
    Serve(16, json::parse(R"({"CMAData":{"point":30}})").as_object());
    EXPECT_EQ(Msg(Finish(0, 3, 5)), "活动已结束");
    EXPECT_EQ(Msg(Cma(R"("operation":"receiveReward","point":10)")), "活动已结束");
    EXPECT_EQ(Msg(Cma(R"("operation":"modifyMission","missionType":2,"param":0,"value":1)")), "活动已结束");
    // Created before the server's activation time (the fixture's is 2024-02-01).
    entry->SetGameData("u1", R"({"topChapter":3,"topLevel":5,"createTime":"2024-01-01T00:00:00+00:00"})");
    EXPECT_EQ(Msg(Finish(0, 3, 5)), "活动已结束");
    Serve(14);  // the last grace day still counts
    EXPECT_EQ(Msg(Finish(0, 3, 5)), "ok");
}

TEST_F(CommanderMissionServiceTest, BadParametersAreRefusedAndChangeNothing) {
    // The 30 points keep the receiveReward cases from failing for lack of points.
    Serve(0, json::parse(R"({"CMAData":{"point":30}})").as_object());
    const std::string before = json::serialize(State());
    struct Case {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"deleteAll")", "参数错误：operation"},
        {R"("operation":"finishMission","type":16,"param":0,"progress":5)", "参数错误：type"},
        {R"("operation":"finishMission","type":"2","param":0,"progress":5)", "参数错误：type"},
        {R"("operation":"finishMission","type":2,"param":-1,"progress":5)", "参数错误：param"},
        {R"("operation":"finishMission","type":2,"param":0)", "参数错误：progress"},
        {R"("operation":"finishMission","type":2,"param":0,"progress":6)", "任务不存在"},
        {R"("operation":"receiveReward","point":0)", "参数错误：point"},
        {R"("operation":"receiveReward","point":1.5)", "参数错误：point"},
        {R"("operation":"modifyMission","missionType":2,"param":0,"value":0)", "参数错误：value"},
        {R"("operation":"modifyMission","missionType":2,"param":"a","value":1)", "参数错误：param"},
    };
    // The cases run in turn on one state, so a write by any of them would show in the final
    // comparison.
    for (const Case& c : cases) EXPECT_EQ(Msg(Cma(c.fields)), c.msg) << c.fields;
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
