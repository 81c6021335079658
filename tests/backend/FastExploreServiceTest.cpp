// "battle" "fastExplore" over a stored game state: the day's allowance with the exploration
// privilege, the first exploration free and later ones paid from the stored badges, the rewards from
// the stored chapter and level, and the count of a new day.
#include <chrono>
#include <string>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// 2026-12-28T07:59:00 at UTC+8, the last minute before the game's day turns.
const std::chrono::system_clock::time_point FAST_EXPLORE_NOW{std::chrono::sys_days{std::chrono::year(2026) / 12 / 27} + 23h + 59min};

// Hold seeds the player, Explore sends the command, and the tests then read the badges and the
// day's count from the stored state.
class FastExploreServiceTest : public EntryServiceFixture {
protected:
    FastExploreServiceTest() : EntryServiceFixture("fast-explore-service") {}
    void SetUp() override {
        Start();
        // The clock reads the member on every call, so a test moves the service's time just by
        // changing now.
        entry->SetClock([this] { return now; });
    }
    // At chapter 2, level 3 (progress 23) with `badges` and the logistics services held.
    void Hold(int badges, const std::string& services = "{}", const std::string& flags = "") {
        // The flags text is appended right after the services dictionary and so must begin with a
        // comma. Gold and expBook are stored as strings, the badges as a number.
        entry->SetGameData("u1", R"({"currentChapter":2,"currentLevel":3,"gold":"100","expBook":"7","snowFoxBadge":)" +
                                     std::to_string(badges) + R"(,"flags":{"logisticsServiceRemainDaysDict":)" + services +
                                     flags + "}}");
    }
    json::object Explore() { return Call("battle", R"({"command":"fastExplore"})"); }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    std::int64_t Badges() { return State().at("snowFoxBadge").as_int64(); }

    std::chrono::system_clock::time_point now = FAST_EXPLORE_NOW;
};

TEST_F(FastExploreServiceTest, TheFirstIsFreeThenThePricesRiseUntilTheAllowanceIsUsed) {
    Hold(1000);
    std::int64_t badges = 1000;
    // The first of the day costs nothing, and 1000 badges go to 950, 870 and 770 with the paid
    // ones.
    for (std::int64_t price : {0, 50, 80, 100}) {
        SCOPED_TRACE(price);
        ASSERT_EQ(Msg(Explore()), "ok");
        badges -= price;
        EXPECT_EQ(Badges(), badges);
    }
    const std::string before = json::serialize(State());
    // 770 badges remain, so the allowance refuses this and not the price.
    EXPECT_EQ(Msg(Explore()), "今日探索次数已用完");
    EXPECT_EQ(json::serialize(State()), before);
    // The refused attempt is not counted.
    EXPECT_EQ(State().at("flags").at("fastExploreTimes").as_int64(), 4);
}

TEST_F(FastExploreServiceTest, ThePrivilegeOfTheServicesHeldRaisesTheAllowance) {
    // The allowance without services is 4. Service 1 makes it 5 with five days left, and a
    // remainder of -1 also counts as held: with service 2 it gives 4 + 1 + 2 = 7. A remainder of 0
    // leaves 4.
    struct Case {
        const char* services;
        int allowed;
        std::int64_t lastPrice;
    };
    // 战略储备 adds 1 and 后勤统筹 2; a service without days left adds nothing.
    for (const Case c : {Case{R"({"1":5})", 5, 120}, Case{R"({"1":-1,"2":3})", 7, 200}, Case{R"({"2":0})", 4, 100}}) {
        SCOPED_TRACE(c.services);
        // The cases share one player and one day, so each relies on this replacing the whole
        // state. A count carried over from the case before would use up the allowance early.
        Hold(5000, c.services);
        std::int64_t before = Badges();
        for (int i = 0; i < c.allowed; ++i) {
            const std::int64_t held = Badges();
            ASSERT_EQ(Msg(Explore()), "ok") << i;
            // Despite its name, this ends up holding the price of the last exploration, the
            // difference in badges around it.
            before = held - Badges();
        }
        EXPECT_EQ(before, c.lastPrice);
        EXPECT_EQ(Msg(Explore()), "今日探索次数已用完");
    }
}

TEST_F(FastExploreServiceTest, TooFewBadgesAreRefusedAndChangeNothing) {
    // One exploration is already counted, so the next costs 50 and 49 badges are one too few. The
    // stored day must be the one the test's clock is in; with an older day the count would start
    // again and the exploration would be free.
    Hold(49, "{}", R"(,"fastExploreTimes":1,"fastExploreDay":20814)");
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Explore()), "雪狐徽章余额不足");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(FastExploreServiceTest, TheRewardsFollowTheStoredLevelAndReachTheCounters) {
    // No badges are needed, because the first exploration of the day is free.
    Hold(0);
    const json::object reply = Explore();
    ASSERT_EQ(Msg(reply), "ok");
    const json::array& rewards = reply.at("data").at("rewards").as_array();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].at("rewardType").as_int64(), 0);
    // 4300 gold at progress 23, which with the 100 held gives the 4400 checked below.
    EXPECT_EQ(rewards[0].at("count").as_int64(), 2000 + 100 * 23);
    // 430 books, and the 7 held make 437.
    EXPECT_EQ(rewards[1].at("count").as_int64(), 200 + 10 * 23);
    const json::object state = State();
    EXPECT_EQ(state.at("gold").as_string(), "4400");
    EXPECT_EQ(state.at("expBook").as_string(), "437");
}

TEST_F(FastExploreServiceTest, ANewDayStartsFreeAgain) {
    Hold(1000);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Msg(Explore()), "ok");
    EXPECT_EQ(Msg(Explore()), "今日探索次数已用完");
    // One minute carries the clock from 07:59 to 08:00 at UTC+8, where the game's day turns,
    // although the calendar date stays the same.
    now += 1min;  // 08:00 at UTC+8
    const std::int64_t badges = Badges();
    ASSERT_EQ(Msg(Explore()), "ok");
    EXPECT_EQ(Badges(), badges) << "free";
    // The count starts again at 1 and does not go on to 5.
    EXPECT_EQ(State().at("flags").at("fastExploreTimes").as_int64(), 1);
}

}  // namespace
