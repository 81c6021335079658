// The welfare operations over a stored game state: "activity" "cma" "initMission" and
// "modifyMission" as the progress sink sends them, and "data" "receiveDailyWelfare" and "ce"
// "recoverDailyWelfareCount" in both editions, under a clock of the test's own.
#include <chrono>
#include <string>

#include "backend/StateEdit.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using WelfareClock = std::chrono::system_clock;

// Progress is stored under (type + 1) x 1000 + param: type 9 with param 4 is "10004", type 2 with
// param 0 is "3000" and type 6 with param 10 is "7010".
const char* WELFARE_SERVICE_MISSIONS = R"([
  {"day":1,"type":2,"param":0,"progress":2,"rewards":[]},
  {"day":1,"type":6,"param":10,"progress":1,"rewards":[]},
  {"day":1,"type":9,"param":4,"progress":1,"rewards":[]},
  {"day":2,"type":11,"param":0,"progress":1,"rewards":[]}])";
// Eleven reel cells; cell 1 gives 20 badges.
const char* WELFARE_SERVICE_REEL = R"([
  {"reward":{"rewardType":0,"itemId":0,"count":5000}},{"reward":{"rewardType":1,"itemId":0,"count":20}},
  {"reward":{"rewardType":2,"itemId":0,"count":10}},{"reward":{"rewardType":0,"itemId":0,"count":1}},
  {"reward":{"rewardType":0,"itemId":0,"count":2}},{"reward":{"rewardType":0,"itemId":0,"count":3}},
  {"reward":{"rewardType":0,"itemId":0,"count":4}},{"reward":{"rewardType":0,"itemId":0,"count":5}},
  {"reward":{"rewardType":0,"itemId":0,"count":6}},{"reward":{"rewardType":0,"itemId":0,"count":7}},
  {"reward":{"rewardType":0,"itemId":0,"count":8}}])";

// Holds what both groups of tests share: small mission and reel tables, a player of known age and
// a clock that a test moves by hand.
class WelfareServiceTest : public EntryServiceFixture {
protected:
    WelfareServiceTest() : EntryServiceFixture("welfare-service") {}
    void SetUp() override {
        Write("CommanderMissionConfig", WELFARE_SERVICE_MISSIONS);
        Write("CommanderRewardConfig", "[]");
        Write("DailyWelfareConfig", WELFARE_SERVICE_REEL);
        Start();
        // The service asks for the time through this lambda, so changing `now` takes effect with
        // the next request.
        entry->SetClock([this] { return now; });
    }
    // A player created at 05:30 UTC of the start day, with `extra` merged into the state.
    void Serve(json::object extra = {}) {
        // The creation time lies inside the day and not at its start, which lets the window test
        // tell a count of whole days from a count of 24-hour spans since creation.
        json::object state{{"gold", "100"}, {"snowFoxBadge", 0}, {"createTime", backend::state::IsoText(start + std::chrono::minutes(330))}};
        // A key of `extra` replaces the whole top-level value of that name.
        for (auto& [k, v] : extra) state[k] = v;
        entry->SetGameData("u1", json::serialize(state));
    }
    json::object Cma(const std::string& fields) { return Call("activity", R"({"command":"cma",)" + fields + "}"); }
    json::object Modify(int type, int param, int value) {
        return Cma(R"("operation":"modifyMission","missionType":)" + std::to_string(type) + R"(,"param":)" +
                   std::to_string(param) + R"(,"value":)" + std::to_string(value));
    }
    // `index` goes in as raw JSON text, so a test can send null, a fraction or a quoted number as
    // well.
    json::object Claim(const std::string& index) { return Call("data", R"({"command":"receiveDailyWelfare","index":)" + index + "}"); }
    json::object Recover() { return Call("data", R"({"command":"ce","operation":"recoverDailyWelfareCount"})"); }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Gives "{}" when no progress is stored yet. The object keeps its insertion order, so the
    // expected texts list the keys in the order they were first written.
    std::string Progress() {
        json::object state = State();
        const json::value* cma = state.if_contains("CMAData");
        const json::value* dict = cma ? cma->as_object().if_contains("progressDict") : nullptr;
        return dict ? json::serialize(*dict) : "{}";
    }

    WelfareClock::time_point start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10};
    WelfareClock::time_point now = start + std::chrono::hours(10);
};

TEST_F(WelfareServiceTest, InitMissionKeepsTheSeedOnlyWhileTheStoredProgressIsEmpty) {
    Serve();
    ASSERT_EQ(Msg(Cma(R"("operation":"initMission","progressDict":{"7010":2,"10004":1})")), "ok");
    EXPECT_EQ(Progress(), R"({"7010":2,"10004":1})");
    // The second seed is refused as a whole: its 5 does not replace the stored 2.
    EXPECT_EQ(Msg(Cma(R"("operation":"initMission","progressDict":{"7010":5})")), "任务进度已初始化");
    EXPECT_EQ(Progress(), R"({"7010":2,"10004":1})");
}

TEST_F(WelfareServiceTest, ModifyMissionCountsACountedTypeWithThatParamInsideTheWindow) {
    Serve();
    ASSERT_EQ(Msg(Modify(9, 4, 1)), "ok");
    ASSERT_EQ(Msg(Modify(9, 4, 2)), "ok");
    ASSERT_EQ(Msg(Modify(2, 0, 1)), "ok");
    // The values add up per mission: 1 + 2 = 3 for type 9 with param 4.
    EXPECT_EQ(Progress(), R"({"10004":3,"3000":1})");
    // Type 11 is in the table but takes no reports. Type 9 with param 5 and type 8 have no row at
    // all, which gives a different message.
    EXPECT_EQ(Msg(Modify(11, 0, 1)), "该任务类型无需上报");
    EXPECT_EQ(Msg(Modify(9, 5, 1)), "任务不存在");
    EXPECT_EQ(Msg(Modify(8, 0, 1)), "任务不存在");
    // This is midnight UTC of 24 March, and it still counts. Fourteen times 24 hours from the
    // creation at 05:30 would end later that morning, so the refusal one second on shows that the
    // window starts with the day of creation.
    now = start + std::chrono::hours(24 * 14);  // the last instant of day 14
    EXPECT_EQ(Msg(Modify(2, 0, 1)), "ok");
    now += std::chrono::seconds(1);  // the receiving day: no more progress
    EXPECT_EQ(Msg(Modify(2, 0, 1)), "活动已结束");
    // Of the two late reports the first counted, which takes type 2 from 1 to 2.
    EXPECT_EQ(Progress(), R"({"10004":3,"3000":2})");
}

TEST_F(WelfareServiceTest, BadCommanderMissionParametersAreRefusedAndChangeNothing) {
    // The stored progress is empty, so an initMission cannot be refused for being initialised
    // already and the message has to come from its parameters.
    Serve(json::parse(R"({"CMAData":{"progressDict":{}}})").as_object());
    const std::string before = json::serialize(State());
    struct Case {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"modifyMission","missionType":2,"param":0,"value":0)", "参数错误：value"},
        {R"("operation":"modifyMission","missionType":16,"param":0,"value":1)", "参数错误：missionType"},
        {R"("operation":"modifyMission","missionType":2,"param":-1,"value":1)", "参数错误：param"},
        {R"("operation":"modifyMission","type":2,"value":1)", "参数错误：missionType"},
        {R"("operation":"initMission")", "参数错误：progressDict"},
        {R"("operation":"initMission","progressDict":[1])", "参数错误：progressDict"},
        {R"("operation":"initMission","progressDict":{"3000":1})", "参数错误：progressDict"},   // not seeded
        {R"("operation":"initMission","progressDict":{"7011":1})", "参数错误：progressDict"},   // no such level
        {R"("operation":"initMission","progressDict":{"7010":-1})", "参数错误：progressDict"},
        {R"("operation":"initMission","progressDict":{"7010x":1})", "参数错误：progressDict"},
        {R"("operation":"initMission","progressDict":{"7010":"1"})", "参数错误：progressDict"},
    };
    // Key 3000 belongs to a mission of the table but is not accepted as a seed, 7011 would be type
    // 6 with param 11, which has no row, and 7010x shows that the whole key has to be a number.
    for (const Case& c : cases) EXPECT_EQ(Msg(Cma(c.fields)), c.msg) << c.fields;
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(WelfareServiceTest, TheDailyClaimGivesTheCellsRewardOnceADay) {
    Serve();
    const json::object reply = Claim("1");
    ASSERT_EQ(Msg(reply), "ok");
    json::object state = State();
    // Stops with the state printed, where the at() calls below would throw without showing it.
    ASSERT_TRUE(state.contains("flags") && state.contains("snowFoxBadge")) << json::serialize(state);
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 20);
    EXPECT_TRUE(state.at("flags").at("dailyWelfareReceived").as_bool());
    // Another cell is refused too: the limit is one claim a day, not one per cell.
    EXPECT_EQ(Msg(Claim("2")), "今日已领取");
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 20);
    // Outside the other edition there is no count to give back, so the request is refused even
    // after a claim.
    EXPECT_EQ(Msg(Recover()), "当前版本无需恢复次数");
}

TEST_F(WelfareServiceTest, BadClaimsAreRefusedAndChangeNothing) {
    Serve();
    const std::string before = json::serialize(State());
    // The reel has eleven cells, 0 to 10, so 11 is the first index past its end.
    for (const char* index : {"-1", "11", "\"1\"", "1.5", "null"})
        EXPECT_EQ(Msg(Claim(index)), "参数错误：index") << index;
    EXPECT_EQ(Msg(Call("data", R"({"command":"receiveDailyWelfare"})")), "参数错误：index");
    EXPECT_EQ(Msg(Call("data", R"({"command":"ce","operation":"receiveAll"})")), "data ce: unknown operation \"receiveAll\"");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(WelfareServiceTest, TheBTEditionHasSixClaimsAndGivesOneBackEveryTenMinutes) {
    entry->SetWelfareBTEdition(true);
    Serve();
    // Nothing has been claimed yet, so this is refused for lack of a used claim and not for the
    // time.
    EXPECT_EQ(Msg(Recover()), "没有可恢复的次数");
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(Msg(Claim("0")), "ok") << i;
        // The claims fall at 0:00, 0:30 and so on up to 2:30, and the clock stands at 3:00 after
        // the loop.
        now += std::chrono::seconds(30);
    }
    EXPECT_EQ(Msg(Claim("0")), "今日领取次数已用完");
    EXPECT_EQ(State().at("cheatEngineData").at("dailyWelfareReceivedCount").as_int64(), 6);
    // Three minutes after the first claim: too early.
    EXPECT_EQ(Msg(Recover()), "恢复时间未到");
    now += std::chrono::minutes(7);  // ten minutes after it
    ASSERT_EQ(Msg(Recover()), "ok");
    // One wait gives back one claim, so a second request at the same moment is too early again.
    EXPECT_EQ(Msg(Recover()), "恢复时间未到");
    // The field counts used claims, so a recovery lowers it from 6 to 5.
    EXPECT_EQ(State().at("cheatEngineData").at("dailyWelfareReceivedCount").as_int64(), 5);
    now += std::chrono::minutes(10);
    ASSERT_EQ(Msg(Recover()), "ok");
    ASSERT_EQ(Msg(Claim("1")), "ok");
    // The second recovery lowered the count to 4 and the new claim raised it to 5.
    EXPECT_EQ(State().at("cheatEngineData").at("dailyWelfareReceivedCount").as_int64(), 5);
}

}  // namespace
