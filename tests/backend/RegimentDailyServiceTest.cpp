// "data" "regiment" "battleline" and "supply": three daily attempts over the day's monsters, the
// orders' trophy slots paid in regiment coins, the next day's orders and the warehouse.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

constexpr const char* DAILY_ORDERS = R"([
  {"index":0,"trophyIds":[400001,400002,400003],"reward":{"rewardType":4,"itemId":500102,"count":1}},
  {"index":1,"trophyIds":[400004,400005,408001],"reward":{"rewardType":4,"itemId":500108,"count":1}},
  {"index":2,"trophyIds":[408002,409015,409016],"reward":{"rewardType":4,"itemId":500001,"count":1}},
  {"index":3,"trophyIds":[400001,400005,409015],"reward":{"rewardType":4,"itemId":500002,"count":1}}])";
constexpr const char* DAILY_WAREHOUSE = R"([
  {"index":0,"goods":{"rewardType":4,"itemId":409001,"count":1},"price":100,"limited":true},
  {"index":1,"goods":{"rewardType":4,"itemId":400001,"count":10},"price":20,"limited":false}])";
constexpr const char* DAILY_WAVES = R"([{"wave":1,"level":1,"rarity":1,"attrRate":1},{"wave":2,"level":2,"rarity":1,"attrRate":1},
  {"wave":3,"level":3,"rarity":1,"attrRate":1}])";

class RegimentDailyServiceTest : public EntryServiceFixture {
protected:
    RegimentDailyServiceTest() : EntryServiceFixture("regiment-daily") {}
    void SetUp() override {
        Write("RegimentSupplyOrderConfig", DAILY_ORDERS);
        Write("RegimentSupplyWarehouseConfig", DAILY_WAREHOUSE);
        Write("RegimentBattlelineMonsterConfig", DAILY_WAVES);
        Start();
        SetNow(std::chrono::sys_days{std::chrono::December / 24 / 2026} + std::chrono::hours(4));
        server->AddDocument(env, "regiment", R"({"_id":"rg","name":"测试战团","members":[{"uid":"u1","role":0},{"uid":"u2","role":1}]})");
        Player("u1", 120);
    }
    void Player(const std::string& uid, int badges) {
        entry->SetGameData(uid, R"({"userInfo":{"uid":")" + uid + R"(","username":"甲"},"snowFoxBadge":)" + std::to_string(badges) +
                                    R"(,"regimentData":{"regimentId":"rg"},"itemDataDict":{"4":[
              {"$type":"MaterialData","id":400001,"count":40},{"$type":"MaterialData","id":400002,"count":19},
              {"$type":"MaterialData","id":400003,"count":20},{"$type":"MaterialData","id":409025,"count":100}]}})");
    }
    void SetNow(std::chrono::system_clock::time_point t) {
        now = t;
        entry->SetClock([this] { return now; });
    }
    json::object Line(const std::string& fields) {
        return Call("data", R"({"command":"regiment","operation":"battleline",)" + fields + "}");
    }
    json::object Supply(const std::string& fields) {
        return Call("data", R"({"command":"regiment","operation":"supply",)" + fields + "}");
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    static std::int64_t Held(const json::object& state, int id) {
        for (const json::value& item : state.at("itemDataDict").at(std::to_string(id / 100000)).as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    std::chrono::system_clock::time_point now;
};

TEST_F(RegimentDailyServiceTest, ThreeAttemptsChargeZeroFiftyThenRefuse) {
    const json::object info = Line(R"("action":"fetchInfo")");
    ASSERT_EQ(Msg(info), "ok");
    ASSERT_EQ(info.at("data").as_array().size(), 3u);
    EXPECT_TRUE(info.at("data").at(0).as_object().contains("buff"));
    EXPECT_EQ(Msg(Line(R"("action":"clearRaid","monsterIndex":1)")), "今天没有挑战记录");
    const json::object first = Line(R"("action":"finishChallenge","wave":2,"monsterIndex":1)");
    ASSERT_EQ(Msg(first), "ok");
    std::int64_t firstBadges = 0;
    for (const json::value& r : first.at("data").at("rewards").as_array())
        if (r.at("rewardType").as_int64() == 1) firstBadges += r.at("count").as_int64();
    EXPECT_EQ(Stored().at("snowFoxBadge").as_int64(), 120 + firstBadges);  // the first attempt is free
    EXPECT_EQ(Stored().at("regimentData").at("battlelineWaveRecords").at("1").as_int64(), 2);
    const std::int64_t before = Stored().at("snowFoxBadge").as_int64();
    const json::object raid = Line(R"("action":"clearRaid","monsterIndex":1)");
    ASSERT_EQ(Msg(raid), "ok");
    EXPECT_FALSE(raid.at("data").at("rewards").as_array().empty());
    const json::object state = Stored();
    EXPECT_EQ(state.at("regimentData").at("battlelineChallengeCount").as_int64(), 2);
    EXPECT_EQ(state.at("regimentData").at("battlelineWaveRecords").at("1").as_int64(), 2);  // a raid writes no record
    std::int64_t badgesGranted = 0;
    for (const json::value& r : raid.at("data").at("rewards").as_array())
        if (r.at("rewardType").as_int64() == 1) badgesGranted += r.at("count").as_int64();
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), before - 50 + badgesGranted);
    // The third costs 100; with fewer badges it is refused and changes nothing.
    entry->SetGameData("u1", [&] {
        json::object s = Stored();
        s["snowFoxBadge"] = 99;
        return json::serialize(s);
    }());
    const std::string poor = entry->StoredGameData("u1");
    EXPECT_EQ(Msg(Line(R"("action":"finishChallenge","wave":1,"monsterIndex":0)")), "雪狐徽章不足");
    EXPECT_EQ(entry->StoredGameData("u1"), poor);
    entry->SetGameData("u1", [&] {
        json::object s = Stored();
        s["snowFoxBadge"] = 100;
        return json::serialize(s);
    }());
    ASSERT_EQ(Msg(Line(R"("action":"finishChallenge","wave":1,"monsterIndex":0)")), "ok");
    EXPECT_EQ(Msg(Line(R"("action":"startChallenge")")), "剩余挑战次数不足");
    EXPECT_EQ(Msg(Line(R"("action":"clearRaid","monsterIndex":1)")), "剩余挑战次数不足");
    // A new day gives three attempts again and no records.
    SetNow(now + std::chrono::hours(24));
    ASSERT_EQ(Msg(Line(R"("action":"startChallenge")")), "ok");
    EXPECT_EQ(Msg(Line(R"("action":"clearRaid","monsterIndex":1)")), "今天没有挑战记录");
}

TEST_F(RegimentDailyServiceTest, BadParametersAreRefusedAndChangeNothing) {
    const std::string state = entry->StoredGameData("u1");
    struct Case {
        const char* operation;
        const char* fields;
        const char* msg;
    };
    const Case cases[] = {
        {"battleline", R"("action":"finishChallenge","wave":1,"monsterIndex":3)", "参数错误：monsterIndex"},
        {"battleline", R"("action":"finishChallenge","wave":-1,"monsterIndex":0)", "参数错误：wave"},
        {"battleline", R"("action":"finishChallenge","wave":4,"monsterIndex":0)", "参数错误：wave"},
        {"battleline", R"("action":"finishChallenge","wave":"2","monsterIndex":0)", "参数错误：wave"},
        {"battleline", R"("action":"clearRaid","monsterIndex":-1)", "参数错误：monsterIndex"},
        {"supply", R"("action":"submitOrder","orderIds":[1,2],"trophySubmitteds":[true,false,false,false,false,false,false,false,false])",
         "参数错误：orderIds"},
        {"supply", R"("action":"exchange","index":2)", "参数错误：index"},
        {"supply", R"("action":"exchange","index":0)", "库存数量不足"},
        {"supply", R"("action":"purchase")", "无操作权限"},
        {"supply", R"("action":"refreshNextOrder","nextDayOrderIds":[0,0,0])", "无操作权限"},
        {"supply", R"("action":"nothing")", nullptr},
    };
    for (const Case& c : cases) {
        const json::object reply = Call("data", std::string(R"({"command":"regiment","operation":")") + c.operation + "\"," + c.fields + "}");
        EXPECT_EQ(reply.at("code").as_int64(), 0) << c.fields;
        if (c.msg) {
            EXPECT_EQ(Msg(reply), c.msg) << c.fields;
        }
        EXPECT_EQ(entry->StoredGameData("u1"), state) << c.fields;
    }
}

TEST_F(RegimentDailyServiceTest, SubmittedSlotsPayCoinsAndCloseForEveryone) {
    const json::object info = Supply(R"("action":"fetchInfo")");
    ASSERT_EQ(Msg(info), "ok");
    const json::array ids = info.at("data").at("orderIds").as_array();
    const std::string held = json::serialize(ids);
    // Find the slots of trophy 400001 (40 held) in today's orders.
    json::array slots(9, false);
    int wanted = 0;
    const std::vector<std::vector<int>> trophies{{400001, 400002, 400003}, {400004, 400005, 408001}, {408002, 409015, 409016},
                                                 {400001, 400005, 409015}};
    const std::vector<int> rewards{500102, 500108, 500001, 500002};
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t r = 0; r < rewards.size(); ++r)
            if (ids[j].as_int64() == rewards[r])
                for (std::size_t k = 0; k < 3; ++k)
                    if (trophies[r][k] == 400001 && wanted < 2) {
                        slots[j * 3 + k] = true;
                        ++wanted;
                    }
    ASSERT_GT(wanted, 0);
    const std::string slotText = json::serialize(slots);
    const json::object stale = Supply(R"("action":"submitOrder","orderIds":[1,2,3],"trophySubmitteds":)" + slotText);
    EXPECT_EQ(Msg(stale), "订单已更新");
    EXPECT_EQ(json::serialize(stale.at("data").at("orderIds")), held);  // the refusal shows today's orders
    const json::object done = Supply(R"("action":"submitOrder","orderIds":)" + held + R"(,"trophySubmitteds":)" + slotText);
    ASSERT_EQ(Msg(done), "ok");
    const json::object state = Stored();
    EXPECT_EQ(Held(state, 400001), 40 - 20 * wanted);
    EXPECT_EQ(Held(state, 409025), 100 + 50 * wanted);
    for (std::size_t i = 0; i < 9; ++i)
        if (slots[i].as_bool()) {
            EXPECT_EQ(done.at("data").at("trophySubmitterIds").at(i).as_string(), "u1");
        }
    EXPECT_EQ(Msg(Supply(R"("action":"submitOrder","orderIds":)" + held + R"(,"trophySubmitteds":)" + slotText)), "战利品已被提交");
}

TEST_F(RegimentDailyServiceTest, ADeputyRefreshesTheNextDayAndRestocksOnce) {
    // u2 is the deputy.
    const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                               R"({"ticket":")" + server->IssueTicket(env, "u2") + "\"}");
    token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    Player("u2", 200);
    const json::object info = Supply(R"("action":"fetchInfo")");
    ASSERT_EQ(Msg(info), "ok");
    const std::string next = json::serialize(info.at("data").at("nextDayOrderIds"));
    const json::object refreshed = Supply(R"("action":"refreshNextOrder","nextDayOrderIds":)" + next);
    ASSERT_EQ(Msg(refreshed), "ok");
    EXPECT_NE(json::serialize(refreshed.at("data").at("nextDayOrderIds")), next);
    EXPECT_EQ(json::parse(entry->StoredGameData("u2")).at("snowFoxBadge").as_int64(), 0);
    const std::string again = json::serialize(refreshed.at("data").at("nextDayOrderIds"));
    EXPECT_EQ(Msg(Supply(R"("action":"refreshNextOrder","nextDayOrderIds":)" + again)), "订单已被刷新");
    ASSERT_EQ(Msg(Supply(R"("action":"purchase")")), "ok");
    EXPECT_EQ(Msg(Supply(R"("action":"purchase")")), "今日已完成进货");
    const json::object bought = Supply(R"("action":"exchange","index":0)");
    ASSERT_EQ(Msg(bought), "ok");
    EXPECT_EQ(bought.at("data").at("rewards").at(0).at("itemId").as_int64(), 409001);
    const json::object records = Supply(R"("action":"fetchExchangeRecords")");
    ASSERT_EQ(records.at("data").as_array().size(), 1u);
    EXPECT_EQ(records.at("data").at(0).at("supplyIndex").as_int64(), 0);
    EXPECT_EQ(records.at("data").at(0).at("commanderName").as_string(), "甲");
    const json::object after = Supply(R"("action":"fetchInfo")");
    EXPECT_EQ(after.at("data").at("stocks").at(0).as_int64(), 4);
    EXPECT_EQ(Held(json::parse(entry->StoredGameData("u2")).as_object(), 409025), 0);
    // The next day's orders become today's the day after.
    SetNow(now + std::chrono::hours(24));
    const json::object tomorrow = Supply(R"("action":"fetchInfo")");
    EXPECT_EQ(json::serialize(tomorrow.at("data").at("orderIds")), again);
    EXPECT_FALSE(tomorrow.at("data").at("purchased").as_bool());
}

}  // namespace
