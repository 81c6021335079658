// The institute's commands of the entry service: a research raised for its price, and surveys
// charged in energy and crystals with their finds booked.
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

class SpaceTimeServiceTest : public EntryServiceFixture {
protected:
    SpaceTimeServiceTest() : EntryServiceFixture("space-time-service") {}
    void SetUp() override {
        Write("SpaceTimeIncreaseConfig",
              R"([{"nameType":0,"unlockLevel":0,"maxUpgradeLevel":2,"upgradeIncrementGains":[1],"typeCostIncrease":3},
                  {"nameType":6,"unlockLevel":2,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":1},
                  {"nameType":11,"unlockLevel":0,"maxUpgradeLevel":20,"upgradeIncrementGains":[1,1],"typeCostIncrease":2}])");
        Write("SpaceTimeIncreaseCostConfig", R"([{"level":1,"rankCost":[10,100]},{"level":2,"rankCost":[20,200]}])");
        Write("SpaceTimeSurveyConfig", R"([{"name":3,"additionParam":2},{"name":7,"additionParam":5}])");
        Write("SpaceTimeSurveyLevelupConfig", R"([{"level":0,"needExp":1},{"level":1,"needExp":1},{"level":2,"needExp":0}])");
        Start();
    }
    void Player(const std::string& fields) { entry->SetGameData("u1", "{" + fields + "}"); }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
};

TEST_F(SpaceTimeServiceTest, BadCallsAreRefusedAndChangeNothing) {
    Player(R"("spaceTimeLevel":1,"spaceTimeCrystal":29,"spaceTimeEnergy":9,"spaceTimeIncreaseLevelDict":{"0":2,"11":1})");
    const std::string before = json::serialize(State());
    struct Case {
        const char* params;
        const char* msg;
    } cases[] = {
        {R"({"command":"spaceTimeIncreaseLevelUp"})", "参数错误：nameType"},
        {R"({"command":"spaceTimeIncreaseLevelUp","nameType":"0"})", "参数错误：nameType"},
        {R"({"command":"spaceTimeIncreaseLevelUp","nameType":17})", "参数错误：nameType"},
        {R"({"command":"spaceTimeIncreaseLevelUp","nameType":5})", "参数错误：nameType"},  // no row
        {R"({"command":"spaceTimeIncreaseLevelUp","nameType":6})", "时空等级不足，该研究未解锁"},
        {R"({"command":"spaceTimeIncreaseLevelUp","nameType":0})", "该研究已达到最高等级"},
        {R"({"command":"spaceTimeIncreaseLevelUp","nameType":11})", "时空水晶余额不足"},  // 2^2 x 20 x 2 = 160
        {R"({"command":"spaceTimeSurvey"})", "参数错误：count"},
        {R"({"command":"spaceTimeSurvey","count":5})", "参数错误：count"},
        {R"({"command":"spaceTimeSurvey","count":100})", "参数错误：count"},
        {R"({"command":"spaceTimeSurvey","count":10})", "时空能量余额不足"},
        {R"({"command":"spaceTimeSurvey","count":1})", "时空水晶余额不足"},
    };
    for (const Case& c : cases) EXPECT_EQ(Msg(Call("data", c.params)), c.msg) << c.params;
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(SpaceTimeServiceTest, ALevelUpTakesTheClientsPriceAndRaisesTheLevel) {
    Player(R"("spaceTimeCrystal":1000,"spaceTimeIncreaseLevelDict":{"0":1})");
    for (auto [research, level, crystals] : {std::tuple{0, 2, 1000 - 20 * 3}, {11, 1, 940 - 2 * 10 * 2}, {11, 2, 900 - 4 * 20 * 2}}) {
        const json::object reply = Call("data", R"({"command":"spaceTimeIncreaseLevelUp","nameType":)" + std::to_string(research) + "}");
        ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
        const json::object state = State();
        EXPECT_EQ(state.at("spaceTimeIncreaseLevelDict").at(std::to_string(research)).as_int64(), level);
        EXPECT_EQ(state.at("spaceTimeCrystal").as_int64(), crystals);
    }
}

TEST_F(SpaceTimeServiceTest, TenSurveysAreChargedAndEveryFindBookedOrDecomposed) {
    // The maximum is 2 finds: type 3 is full, so each of its finds gives 300000 unpurified crystals.
    Player(R"("spaceTimeCrystal":5000001,"spaceTimeEnergy":10,"unpurifiedSpaceTimeCrystal":5,"spaceTimeSurveyDict":{"3":2})");
    const json::object reply = Call("data", R"({"command":"spaceTimeSurvey","count":10})");
    ASSERT_TRUE(Succeeded(reply)) << Msg(reply);
    const json::array& drawn = reply.at("data").as_array();
    ASSERT_EQ(drawn.size(), 10u);
    std::int64_t threes = 0, sevens = 0;
    for (const json::value& v : drawn) {
        ASSERT_TRUE(v.as_int64() == 3 || v.as_int64() == 7) << v;
        (v.as_int64() == 3 ? threes : sevens) += 1;
    }
    const json::object state = State();
    EXPECT_EQ(state.at("spaceTimeEnergy").as_int64(), 0);
    EXPECT_EQ(state.at("spaceTimeCrystal").as_int64(), 1);
    const json::object& exps = state.at("spaceTimeSurveyDict").as_object();
    EXPECT_EQ(exps.at("3").as_int64(), 2);
    const std::int64_t sevensBooked = sevens < 2 ? sevens : 2;
    if (sevens > 0) {
        EXPECT_EQ(exps.at("7").as_int64(), sevensBooked);
    }
    EXPECT_EQ(state.at("unpurifiedSpaceTimeCrystal").as_int64(), 5 + 300000 * (threes + sevens - sevensBooked));
}

}  // namespace
