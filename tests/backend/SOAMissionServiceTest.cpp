// "activity" "soa": the hire project's seeding, reports and claims and the server missions' top
// progress and claims, called as the client calls them; every refusal leaves the stored state alone.
#include <chrono>
#include <ctime>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class SOAMissionServiceTest : public EntryServiceFixture {
protected:
    SOAMissionServiceTest() : EntryServiceFixture("soa-mission-service") {}
    void SetUp() override {
        Write("SOAHireMissionConfig", R"([{"type":0,"progress":1,"reward":{"rewardType":1,"itemId":0,"count":50}},
            {"type":0,"progress":3,"reward":{"rewardType":1,"itemId":0,"count":100}},
            {"type":1,"progress":1,"reward":{"rewardType":1,"itemId":0,"count":70}},
            {"type":2,"progress":5,"reward":{"rewardType":0,"itemId":0,"count":900}}])");
        Write("SOAServerMissionConfig", R"([{"type":0,"progress":10,"reward":{"rewardType":1,"itemId":0,"count":30}},
            {"type":0,"progress":50,"reward":{"rewardType":1,"itemId":0,"count":30}},
            {"type":1,"progress":2,"reward":{"rewardType":1,"itemId":0,"count":40}},
            {"type":2,"progress":4,"reward":{"rewardType":1,"itemId":0,"count":50}},
            {"type":3,"progress":20,"reward":{"rewardType":1,"itemId":0,"count":60}}])");
        Start();
        Run();
        entry->SetGameData("u1", R"({"snowFoxBadge": 0, "topChapter": 1, "SOAData": {}})");
    }
    // The activity from yesterday to tomorrow, or ended `daysAgo` days ago.
    void Run(int daysAgo = -1) {
        const auto now = std::chrono::system_clock::now();
        const auto day = std::chrono::hours(24);
        const auto end = daysAgo < 0 ? now + day : now - daysAgo * day;
        entry->SetActivityDuration("soa", IsoText(end - 2 * day), IsoText(end));
    }
    static std::string IsoText(std::chrono::system_clock::time_point t) {
        const std::time_t s = std::chrono::system_clock::to_time_t(t);
        std::tm tm{};
        gmtime_r(&s, &tm);
        char text[40];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &tm);
        return text;
    }
    json::object Soa(const std::string& fields) {
        return Call("activity", R"({"command":"soa")" + (fields.empty() ? std::string() : "," + fields) + "}");
    }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Calls as another signed-in player.
    json::object CallAs(const std::string& uid, const std::string& function, const std::string& params) {
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server->IssueTicket(env, uid) + "\"}");
        const std::string own = token;
        token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
        json::object result = Call(function, params);
        token = own;
        return result;
    }
    json::object Record() {
        json::object s = State();
        return s.contains("SOAData") ? s.at("SOAData").as_object() : json::object{};
    }
};

TEST_F(SOAMissionServiceTest, SeedingIsTakenOnceAndReportsAddWhileTheActivityRuns) {
    EXPECT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"0":2,"1":0,"2":4})")), "ok");
    EXPECT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"0":9,"1":9,"2":9})")), "招募计划已初始化");
    EXPECT_EQ(Msg(Soa(R"("operation":"modifyHireMission","missionType":2,"value":3)")), "ok");
    EXPECT_EQ(json::serialize(Record().at("hireProgressDict")), R"({"0":2,"1":0,"2":7})");
    Run(1);
    EXPECT_EQ(Msg(Soa(R"("operation":"modifyHireMission","missionType":2,"value":3)")), "活动不在进行中");
    EXPECT_EQ(json::serialize(Record().at("hireProgressDict")), R"({"0":2,"1":0,"2":7})");
}

TEST_F(SOAMissionServiceTest, BadParametersAreRefusedAndChangeNothing) {
    ASSERT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"0":1,"1":0,"2":0})")), "ok");
    const std::string before = json::serialize(State());
    const struct {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("operation":"modifyHireMission","missionType":3,"value":1)", "参数错误：missionType"},
        {R"("operation":"modifyHireMission","missionType":0,"value":0)", "参数错误：value"},
        {R"("operation":"modifyHireMission","missionType":0,"value":"1")", "参数错误：value"},
        {R"("operation":"modifyHireMission","missionType":0,"value":1,"extra":1)", "参数错误：extra"},
        {R"("operation":"finishHireMission","missionType":0,"progress":2)", "没有该任务档位"},
        {R"("operation":"finishHireMission","missionType":0,"progress":3)", "任务进度不足"},
        {R"("operation":"finishHireMission","missionType":-1,"progress":1)", "参数错误：missionType"},
        {R"("operation":"receiveHireMissionReward")", "任务进度不足"},
        {R"("operation":"finishServerMission","missionType":4,"progress":10)", "参数错误：missionType"},
        {R"("operation":"finishServerMission","missionType":0,"progress":50)", "任务进度不足"},
        {R"("operation":"finishServerMission","missionType":0,"progress":11)", "没有该任务档位"},
        {R"("operation":"fetchTopProgress","missionType":0)", "参数错误：missionType"},
        {R"("operation":"unknownSoaThing")", "activity soa: unknown operation \"unknownSoaThing\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Msg(Soa(c.fields)), c.msg) << c.fields;
    EXPECT_EQ(json::serialize(State()), before);
    EXPECT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"3":1})")), "参数错误：hireProgressDict");
    EXPECT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"0":-1})")), "参数错误：hireProgressDict");
}

TEST_F(SOAMissionServiceTest, EveryThresholdClaimedOnceThenTheFinalRewardOnce) {
    ASSERT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"0":3,"1":1,"2":6})")), "ok");
    const json::object first = Soa(R"("operation":"finishHireMission","missionType":0,"progress":1)");
    ASSERT_EQ(Msg(first), "ok");
    EXPECT_EQ(json::serialize(first.at("data").at("rewards")), R"([{"rewardType":1,"itemId":0,"rarity":0,"count":50}])");
    EXPECT_EQ(Msg(Soa(R"("operation":"finishHireMission","missionType":0,"progress":1)")), "奖励已领取");
    EXPECT_EQ(Msg(Soa(R"("operation":"receiveHireMissionReward")")), "任务进度不足");
    for (const char* f : {R"("operation":"finishHireMission","missionType":0,"progress":3)",
                          R"("operation":"finishHireMission","missionType":1,"progress":1)",
                          R"("operation":"finishHireMission","missionType":2,"progress":5)"})
        ASSERT_EQ(Msg(Soa(f)), "ok") << f;
    const json::object final = Soa(R"("operation":"receiveHireMissionReward")");
    ASSERT_EQ(Msg(final), "ok");
    EXPECT_EQ(json::serialize(final.at("data").at("rewards")), R"([{"rewardType":4,"itemId":500005,"rarity":0,"count":60}])");
    EXPECT_EQ(Msg(Soa(R"("operation":"receiveHireMissionReward")")), "奖励已领取");
    const json::object record = Record();
    EXPECT_EQ(json::serialize(record.at("hireMissionReceivedIds")), "[10001,10003,20001,30005]");
    EXPECT_TRUE(record.at("hireRewardReceived").as_bool());
    EXPECT_EQ(State().at("snowFoxBadge").to_number<std::int64_t>(), 50 + 100 + 70);
}

TEST_F(SOAMissionServiceTest, TheTopProgressIsTheBestOfTheStoredPlayersAndOpensTheirThresholds) {
    // The fixture players: chapter 11 the best (霜狼 of 冰原满员团), local-vanguard 12 M damage, cold stage 6 and level 20.
    EXPECT_EQ(json::serialize(Soa(R"("operation":"fetchTopProgress")").at("data")), R"({"0":11,"1":12,"2":5,"3":20})");
    entry->SetGameData("u2", R"({"topChapter": 12, "statData": {"maxSTSDamage": "18446744073709551615"},
        "flags": {"edgeZoneProgressDict": {"0": [9, 1]}}, "spaceTimeLevel": 25})");
    entry->SetGameData("u3", R"({"topChapter": 3, "statData": {"maxSTSDamage": 2999999},
        "flags": {"edgeZoneProgressDict": {"0": []}}})");
    EXPECT_EQ(json::serialize(Soa(R"("operation":"fetchTopProgress")").at("data")),
              R"({"0":12,"1":2147483647,"2":8,"3":25})");
    for (const char* f : {R"("operation":"finishServerMission","missionType":0,"progress":10)",
                          R"("operation":"finishServerMission","missionType":2,"progress":4)",
                          R"("operation":"finishServerMission","missionType":3,"progress":20)"})
        EXPECT_EQ(Msg(Soa(f)), "ok") << f;
    EXPECT_EQ(Msg(Soa(R"("operation":"finishServerMission","missionType":3,"progress":20)")), "奖励已领取");
    EXPECT_EQ(Msg(Soa(R"("operation":"finishServerMission","missionType":0,"progress":50)")), "任务进度不足");
    EXPECT_EQ(json::serialize(Record().at("serverMissionReceivedIds")), "[10010,30004,40020]");
    EXPECT_EQ(State().at("snowFoxBadge").to_number<std::int64_t>(), 30 + 50 + 60);
    EXPECT_EQ(State().at("topChapter").to_number<std::int64_t>(), 1) << "the own progress is untouched";
    const json::object other = json::parse(entry->StoredGameData("u2")).as_object();
    EXPECT_FALSE(other.contains("SOAData")) << "the other player's record is untouched";
}

TEST_F(SOAMissionServiceTest, APlayerOfAnotherServerDoesNotCountForTheTop) {
    entry->SetGameData("u2", R"({"topChapter": 30})");
    ASSERT_TRUE(Succeeded(CallAs("u2", "fetchUserData", R"({"serverId":1})")));
    ASSERT_TRUE(Succeeded(Call("fetchUserData", R"({"serverId":2})")));
    EXPECT_EQ(Soa(R"("operation":"fetchTopProgress")").at("data").at("0").as_int64(), 11) << "the fixture players count";
    ASSERT_TRUE(Succeeded(Call("fetchUserData", R"({"serverId":1})")));
    EXPECT_EQ(Soa(R"("operation":"fetchTopProgress")").at("data").at("0").as_int64(), 30);
}

TEST_F(SOAMissionServiceTest, ClaimsCloseAfterTheGraceDay) {
    entry->SetGameData("u2", R"({"topChapter": 12})");
    ASSERT_EQ(Msg(Soa(R"("operation":"initHireMission","hireProgressDict":{"0":3,"1":0,"2":0})")), "ok");
    Run(0);  // ended just now: the grace day still admits claims
    EXPECT_EQ(Msg(Soa(R"("operation":"finishHireMission","missionType":0,"progress":1)")), "ok");
    Run(2);
    EXPECT_EQ(Msg(Soa(R"("operation":"finishHireMission","missionType":0,"progress":3)")), "活动已结束");
    EXPECT_EQ(Msg(Soa(R"("operation":"finishServerMission","missionType":0,"progress":10)")), "活动已结束");
    EXPECT_EQ(json::serialize(Record().at("hireMissionReceivedIds")), "[10001]");
}

}  // namespace
