// The mall and recharge claims of the entry service: a package within its limit, a reached rebate
// tier, the privilege grants after 1-20 and a travel, and both first-recharge gifts; every refusal
// leaves the stored state as it was.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Rows are found by type and index, and the gap at index 2 is harmless because no test asks for
// it. A limitCount of 2 allows two claims, while 0 means no limit at all. The tests read
// rewardType 0 back as gold and rewardType 1 as snowFoxBadge, so changing a count here changes the
// sums they expect.
constexpr const char* MALL_TEST_PACKAGES = R"([
  {"type": 1, "index": 1, "purchaseMethod": 0, "rewards": [{"rewardType": 0, "itemId": 0, "rarity": 0, "count": 20000}], "limitCount": 2},
  {"type": 1, "index": 3, "purchaseMethod": 0, "rewards": [{"rewardType": 1, "itemId": 0, "rarity": 0, "count": 5}], "limitCount": 0}])";
// Level 1 is reached at a total of exactly 6 and pays 60 badges. Levels are matched by value, so a
// claim for level 7 is refused as unknown even with a total of 60.
constexpr const char* MALL_TEST_REBATES = R"([{"level": 1, "totalRecharge": 6, "rewards": [{"rewardType": 1, "itemId": 0, "rarity": 0, "count": 60}]},
  {"level": 2, "totalRecharge": 30, "rewards": [{"rewardType": 0, "itemId": 0, "rarity": 0, "count": 100}]}])";
// Days 1 and 2 pay different amounts, 7 and 8, so that the final sum of 15 proves each gift was
// paid once. Day 3 has no row and is refused as missing, while day 0 is refused as a bad
// parameter.
constexpr const char* MALL_TEST_GIFTS = R"([{"day": 1, "reward": {"rewardType": 1, "itemId": 0, "rarity": 0, "count": 7}},
  {"day": 2, "reward": {"rewardType": 1, "itemId": 0, "rarity": 0, "count": 8}}])";

// 2026-03-10 10:00 UTC (18:00 at UTC+8).
std::chrono::system_clock::time_point MallTestNow() {
    // In milliseconds since the epoch this is 1773136800000, the very value one refusal case
    // stores as its first recharge time. Move this instant and that case must move with it.
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(10);
}

// Claims run against three small tables and a clock the test controls. A test stores a state for
// player "u1", sends a command through Call and reads the result back with State, so the reply and
// the stored effect are checked apart.
class MallServiceTest : public EntryServiceFixture {
protected:
    MallServiceTest() : EntryServiceFixture("mall-service") {}
    void SetUp() override {
        // The tables are written before Start so that the service has them from its first call.
        // The clock is set last, through the started entry.
        Write("MallPackageConfig", MALL_TEST_PACKAGES);
        Write("RechargeRebateConfig", MALL_TEST_REBATES);
        Write("FirstRechargeGiftConfigBT", MALL_TEST_GIFTS);
        Start();
        // The lambda reads the member at each call rather than copying it, so a test moves the
        // service's time just by assigning to now.
        entry->SetClock([this] { return now; });
    }
    // Folds a reply into one comparable word: "ok" on success, otherwise the message. The msg
    // field is read on failure alone, and a failed reply without a text msg throws, which fails
    // the test.
    static std::string Msg(const json::object& reply) { return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string()); }
    // Each refused call leaves the stored state unchanged.
    void ExpectRefused(const char* state, const char* function, const char* params, const std::string& msg) {
        // The snapshot is taken from State() after storing, not from the literal passed in, so
        // both sides of the later comparison have gone through the same reading.
        entry->SetGameData("u1", state);
        const std::string before = json::serialize(State());
        EXPECT_EQ(Msg(Call(function, params)), msg) << state << " " << params;
        // Comparing the serialized text also catches a reordered key or a newly added empty
        // record, which a check of single fields would miss.
        EXPECT_EQ(json::serialize(State()), before) << state << " " << params;
    }
    // Starts at 10:00 UTC for each test, since GoogleTest builds a new fixture object per test.
    std::chrono::system_clock::time_point now = MallTestNow();
};

// Rows that test a limit stand just short of it: a total of 5 against a tier at 6, a total of 9
// where the neighbouring rows with 10 get further, stage 1-19 against 1-20. Rows for a bad
// parameter include a surplus key, such as "count" or "amount", which is refused just like a
// missing one. A topChapter of 2 with no topLevel passes the 1-20 condition, so those rows reach
// the later checks.
TEST_F(MallServiceTest, BadOrUnmetClaimsAreRefusedAndChangeNothing) {
    // The function names the service entry called, "data" or "treasure", and params is the full
    // request text. msg is matched exactly, so a changed wording in the service shows up here.
    struct Case {
        const char* state;
        const char* function;
        const char* params;
        const char* msg;
    } cases[] = {
        {"{}", "data", R"({"command":"getPackage","type":9,"index":1})", "参数错误：type"},
        {"{}", "data", R"({"command":"getPackage","type":1,"index":"1"})", "参数错误：index"},
        {"{}", "data", R"({"command":"getPackage","type":1})", "参数错误：type, index"},
        {"{}", "data", R"({"command":"getPackage","type":1,"index":1,"count":5})", "参数错误：type, index"},
        {"{}", "data", R"({"command":"getPackage","type":2,"index":1})", "礼包不存在"},
        {R"({"flags":{"boughtPackageCountDict":{"1":{"1":2}}}})", "data", R"({"command":"getPackage","type":1,"index":1})",
         "已达到限购次数"},
        {R"({"statData":{"totalRecharge":5}})", "data", R"({"command":"receiveRechargeRebate","level":1})", "充值金额未达标"},
        {R"({"statData":{"totalRecharge":6},"flags":{"rebateReceived":[1]}})", "data",
         R"({"command":"receiveRechargeRebate","level":1})", "该档位已领取"},
        {R"({"statData":{"totalRecharge":60}})", "data", R"({"command":"receiveRechargeRebate","level":7})", "返利档位不存在"},
        {R"({"statData":{"totalRecharge":60}})", "data", R"({"command":"receiveRechargeRebate"})", "参数错误：level"},
        {R"({"topChapter":1,"topLevel":19,"travelCount":1})", "data", R"({"command":"ce","operation":"receiveGold"})",
         "通关1-20并穿越后解锁"},
        {R"({"topChapter":1,"topLevel":20,"travelCount":0})", "data", R"({"command":"ce","operation":"receiveExp"})",
         "通关1-20并穿越后解锁"},
        {R"({"topChapter":2,"travelCount":1,"cheatEngineData":{"goldReceived":true}})", "data",
         R"({"command":"ce","operation":"receiveGold"})", "特权奖励已领取"},
        {R"({"topChapter":2,"travelCount":1})", "data", R"({"command":"ce","operation":"receiveGold","amount":1})",
         "参数错误：operation"},
        {"{}", "data", R"({"command":"ce","operation":"receiveAll"})", "data ce: unknown operation \"receiveAll\""},
        {R"({"flags":{"firstRecharge":false}})", "treasure", R"({"command":"firstRecharge"})", "尚未首充"},
        {R"({"flags":{"firstRecharge":true,"firstRechargeGiftReceived":true}})", "treasure", R"({"command":"firstRecharge"})",
         "首充礼包已领取"},
        {R"({"statData":{"totalRecharge":9},"flags":{"firstRechargeTimeBT":{"$date":0}}})", "treasure",
         R"({"command":"firstRechargeBT","day":1})", "没有可领取的礼包"},
        {R"({"statData":{"totalRecharge":10},"flags":{"firstRechargeTimeBT":{"$date":1773136800000}}})", "treasure",
         R"({"command":"firstRechargeBT","day":2})", "该礼包还未解锁"},
        {R"({"statData":{"totalRecharge":10},"flags":{"firstRechargeTimeBT":{"$date":0},"receivedFirstRechargeGiftBT":[1]}})",
         "treasure", R"({"command":"firstRechargeBT","day":1})", "礼包已领取"},
        {R"({"statData":{"totalRecharge":10}})", "treasure", R"({"command":"firstRechargeBT","day":0})", "参数错误：day"},
        {R"({"statData":{"totalRecharge":10}})", "treasure", R"({"command":"firstRechargeBT","day":3})", "礼包不存在"},
    };
    // Each row stores its own state first, so rows can be added or reordered freely. The checks
    // inside are EXPECT, so one failing row does not hide the rest.
    for (const Case& c : cases) ExpectRefused(c.state, c.function, c.params, c.msg);
}

TEST_F(MallServiceTest, APackageIsCountedAndCreditedUpToItsLimit) {
    // Gold is kept as text and badges as a number, which is why the two totals are read back
    // differently below. No flags are stored, so the first claim has to create the purchase
    // counter itself.
    entry->SetGameData("u1", R"({"gold":"0","snowFoxBadge":0})");
    const char* claim = R"({"command":"getPackage","type":1,"index":1})";
    ASSERT_EQ(Msg(Call("data", claim)), "ok");
    // The counter is nested by type and then index, both as text keys: type 1, index 1 becomes "1"
    // inside "1".
    EXPECT_EQ(State().at("flags").at("boughtPackageCountDict").at("1").at("1").to_number<int>(), 1);
    ASSERT_EQ(Msg(Call("data", claim)), "ok");
    json::object state = State();
    EXPECT_EQ(state.at("flags").at("boughtPackageCountDict").at("1").at("1").to_number<int>(), 2);
    // Two claims of 20000 give 40000, and the comparison with a text value also pins the storage
    // form.
    EXPECT_EQ(state.at("gold"), json::value("40000"));
    // The third claim meets a count of 2 against a limit of 2, so the limit itself is the last
    // number allowed.
    EXPECT_EQ(Msg(Call("data", claim)), "已达到限购次数");
    // Unlimited: claimed again and again.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Msg(Call("data", R"({"command":"getPackage","type":1,"index":3})")), "ok");
    // Three claims of 5 badges give 15, so the package with limit 0 paid every time.
    EXPECT_EQ(State().at("snowFoxBadge").to_number<int>(), 15);
}

TEST_F(MallServiceTest, TheBTEditionSellsPackagesOnlyAfterStageOneTwenty) {
    // The switch adds a stage condition to getPackage. Without it the previous test buys the same
    // package from a state that has no stage at all.
    entry->SetWelfareBTEdition(true);
    // 1-19 is the last stage that is still locked. Index 3 has no limit, so a purchase count
    // cannot be the cause of the refusal.
    ExpectRefused(R"({"topChapter":1,"topLevel":19})", "data", R"({"command":"getPackage","type":1,"index":3})", "礼包特权未解锁");
    // Stage 1-20 alone is enough here. No travelCount is stored, unlike the privilege grants,
    // which need a travel as well.
    entry->SetGameData("u1", R"({"topChapter":1,"topLevel":20})");
    EXPECT_EQ(Msg(Call("data", R"({"command":"getPackage","type":1,"index":3})")), "ok");
}

TEST_F(MallServiceTest, ATierTheTotalEqualsIsClaimedOnce) {
    // The total equals the tier's 6 exactly, so a comparison with "greater than" in the service
    // would fail here. The one badge already held shows that the reward is added and does not
    // replace the balance.
    entry->SetGameData("u1", R"({"statData":{"totalRecharge":6},"snowFoxBadge":1})");
    const json::object reply = Call("data", R"({"command":"receiveRechargeRebate","level":1})");
    ASSERT_EQ(Msg(reply), "ok");
    // A rebate answers with a bare array, whereas the privilege grant and the plain first-recharge
    // gift wrap theirs in an object under "rewards".
    EXPECT_TRUE(reply.at("data").is_array());
    json::object state = State();
    EXPECT_EQ(json::serialize(state.at("flags").at("rebateReceived")), "[1]");
    // 1 badge held plus the tier's 60 gives 61.
    EXPECT_EQ(state.at("snowFoxBadge").to_number<int>(), 61);
    // The total still reaches the tier, so it is the level noted in rebateReceived that stops the
    // second claim.
    EXPECT_EQ(Msg(Call("data", R"({"command":"receiveRechargeRebate","level":1})")), "该档位已领取");
}

TEST_F(MallServiceTest, ThePrivilegeGrantsComeOnceEachAfterOneTwentyAndATravel) {
    // This is the lowest state that qualifies, stage 1-20 with one travel. The refusal cases take
    // away one of the two at a time.
    entry->SetGameData("u1", R"({"topChapter":1,"topLevel":20,"travelCount":1,"gold":"0"})");
    const json::object gold = Call("data", R"({"command":"ce","operation":"receiveGold"})");
    ASSERT_EQ(Msg(gold), "ok");
    EXPECT_EQ(gold.at("data").at("rewards").at(0).at("rewardType").to_number<int>(), 0);
    EXPECT_TRUE(State().at("cheatEngineData").at("goldReceived").as_bool());
    // Gold and experience have a flag each: repeating the gold is refused, yet the experience
    // claim that follows still goes through.
    EXPECT_EQ(Msg(Call("data", R"({"command":"ce","operation":"receiveGold"})")), "特权奖励已领取");
    ASSERT_EQ(Msg(Call("data", R"({"command":"ce","operation":"receiveExp"})")), "ok");
    EXPECT_TRUE(State().at("cheatEngineData").at("expReceived").as_bool());
}

TEST_F(MallServiceTest, FirstRechargeGiftsFollowTheRecordAndTheDaysAtUtcPlusEight) {
    // The plain gift depends on the firstRecharge flag alone. The two-day gift further down
    // ignores that flag and needs a recharge total and a recorded time.
    entry->SetGameData("u1", R"({"flags":{"firstRecharge":true}})");
    const json::object plain = Call("treasure", R"({"command":"firstRecharge"})");
    ASSERT_EQ(Msg(plain), "ok");
    EXPECT_EQ(plain.at("data").at("rewards").as_array().size(), 3u);
    EXPECT_TRUE(State().at("flags").at("firstRechargeGiftReceived").as_bool());

    // Recorded at 2026-03-10 09:00 UTC; day 2 opens at 16:00 UTC, midnight at UTC+8.
    entry->SetGameData("u1", R"({"statData":{"totalRecharge":10},"snowFoxBadge":0,"flags":{"firstRechargeTimeBT":{"$date":1773133200000}}})");
    // Day 1 can be claimed on the day of the recharge itself, here one hour after the recorded
    // time.
    ASSERT_EQ(Msg(Call("treasure", R"({"command":"firstRechargeBT","day":1})")), "ok");
    EXPECT_EQ(Msg(Call("treasure", R"({"command":"firstRechargeBT","day":2})")), "该礼包还未解锁");
    // 16:00 UTC is 00:00 on 11 March at UTC+8. That is only seven hours after the recharge, so the
    // gift follows calendar days and not spans of 24 hours.
    now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(16);
    ASSERT_EQ(Msg(Call("treasure", R"({"command":"firstRechargeBT","day":2})")), "ok");
    const json::object state = State();
    // Claimed days are appended in order, and the text comparison would catch a day listed twice.
    EXPECT_EQ(json::serialize(state.at("flags").at("receivedFirstRechargeGiftBT")), "[1,2]");
    // 7 badges for day 1 and 8 for day 2 give 15; the refused early claim added nothing.
    EXPECT_EQ(state.at("snowFoxBadge").to_number<int>(), 15);
}

}  // namespace
