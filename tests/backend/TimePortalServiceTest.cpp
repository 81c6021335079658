// The time portal, research reset, record times and offline rewards of the entry service.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Player replaces the stored state with just the fields a test names, so a test lists what it
// relies on. The calls go to two functions, "data" for the portal, reset and record times and
// "battle" for offline rewards.
class TimePortalServiceTest : public EntryServiceFixture {
protected:
    TimePortalServiceTest() : EntryServiceFixture("time-portal-service") {}
    void SetUp() override {
        Write("TimePortalConfig", R"([{"level":1,"exp":10,"rate":5}])");
        Write("SpaceTimeIncreaseConfig", R"([{"nameType":13,"upgradeIncrementGains":[1,2],"typeCostIncrease":3}])");
        // Level 2 of type 13 stands for both rows: 3 x (10 + 20) = 90 crystals, the sum a reset
        // gives back. The second column is ten times larger, so reading the wrong one would show.
        Write("SpaceTimeIncreaseCostConfig", R"([{"level":1,"rankCost":[10,100]},{"level":2,"rankCost":[20,200]}])");
        Start();
    }
    void Player(const std::string& fields) { entry->SetGameData("u1", "{" + fields + "}"); }
    // Success becomes "ok", so one comparison covers both outcomes and a refusal shows its own
    // message.
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
};

TEST_F(TimePortalServiceTest, BadCallsAreRefusedAndChangeNothing) {
    // The state has something to reset and something to claim, so the calls fail for the reason
    // given in their row and not for lack of work to do.
    Player(R"("unpurifiedSpaceTimeCrystal":0,"offlineSeconds":3600,"snowFoxBadge":499,
              "spaceTimeIncreaseLevelDict":{"13":2},"gold":"50")");
    const std::string before = json::serialize(State());
    struct Case {
        const char* function;
        const char* params;
        const char* msg;
    } cases[] = {
        {"data", R"({"command":"travel"})", "没有未净化的时空结晶，无法穿越"},
        {"data", R"({"command":"resetSTI"})", "雪狐徽章余额不足"},
        {"data", R"({"command":"reachRecordTime"})", "参数错误：recordKey"},
        {"data", R"({"command":"reachRecordTime","recordKey":7})", "参数错误：recordKey"},
        {"battle", R"({"command":"receiveOfflineRewards","isDouble":"yes"})", "参数错误：isDouble"},
    };
    for (const Case& c : cases) EXPECT_EQ(Msg(Call(c.function, c.params)), c.msg) << c.params;
    EXPECT_EQ(json::serialize(State()), before);
    // With 600 badges and no levels the reset is refused for having nothing to undo, not for its
    // price. This comes after the comparison because it replaces the state.
    Player(R"("snowFoxBadge":600)");
    EXPECT_EQ(Msg(Call("data", R"({"command":"resetSTI"})")), "当前已是初始状态");
}

// One 409017 pays for the reset, so the 600 badges stay whole although they are there. The
// crystals go from 5 to 5 + 90 = 95, and the level entry is removed, not set to 0.
TEST_F(TimePortalServiceTest, AResetPaysWithTheItemFirstAndReturnsTheCrystals) {
    Player(R"("snowFoxBadge":600,"spaceTimeCrystal":5,"spaceTimeIncreaseLevelDict":{"13":2},
              "itemDataDict":{"4":[{"$type":"MaterialData","id":409017,"count":1}]})");
    json::object reply = Call("data", R"({"command":"resetSTI"})");
    ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
    EXPECT_EQ(reply.at("data").as_int64(), 90);
    json::object state = State();
    EXPECT_EQ(state.at("spaceTimeCrystal").as_int64(), 95);
    EXPECT_EQ(state.at("snowFoxBadge").as_int64(), 600);
    EXPECT_TRUE(state.at("spaceTimeIncreaseLevelDict").as_object().empty());
    EXPECT_TRUE(state.at("itemDataDict").at("4").as_array().empty()) << "the spent stack leaves no entry";
}

// 3660 seconds are 61 minutes, which at 70 gold make 4270. A doubled claim pays 8540 and brings
// the gold from 10 to 8550. Fetching is only a look: the claim after it still pays the full time.
TEST_F(TimePortalServiceTest, OfflineRewardsAccrueByTheMinuteAndAClaimClearsThem) {
    Player(R"("offlineSeconds":3660,"currentChapter":1,"currentLevel":3,"gold":"10","expBook":"0")");
    json::object fetched = Call("battle", R"({"command":"fetchOfflineRewards"})");
    ASSERT_TRUE(Succeeded(fetched));
    const json::object& data = fetched.at("data").as_object();
    EXPECT_EQ(data.at("offlineSeconds").as_int64(), 3660);
    EXPECT_EQ(data.at("goldPerMinutes").as_int64(), 70);
    EXPECT_EQ(data.at("rewards").at(0).at("count").as_int64(), 70 * 61);
    json::object claimed = Call("battle", R"({"command":"receiveOfflineRewards","isDouble":true})");
    ASSERT_TRUE(Succeeded(claimed)) << Msg(claimed);
    EXPECT_EQ(claimed.at("data").at("rewards").at(0).at("count").as_int64(), 2 * 70 * 61);
    json::object state = State();
    EXPECT_EQ(state.at("offlineSeconds").as_int64(), 0);
    EXPECT_EQ(state.at("gold").as_string(), std::to_string(10 + 2 * 70 * 61));
    // With no time left a fetch still returns data but without a rewards key, while a claim is
    // refused.
    EXPECT_FALSE(Call("battle", R"({"command":"fetchOfflineRewards"})").at("data").as_object().contains("rewards"));
    EXPECT_EQ(Msg(Call("battle", R"({"command":"receiveOfflineRewards","isDouble":false})")), "暂无离线奖励");
}

TEST_F(TimePortalServiceTest, ARecordTimeIsStoredUnderItsKey) {
    // The player starts as an empty object, so statData and the dictionary inside it have to be
    // created by the call.
    Player("");
    json::object reply = Call("data", R"({"command":"reachRecordTime","recordKey":"spaceTimeLevel"})");
    ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
    EXPECT_EQ(State().at("statData").at("recordReachingTimeDict").at("spaceTimeLevel"), reply.at("data"));
}

}  // namespace
