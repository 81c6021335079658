// The elite bounty and the first-pass preview of the entry service, called as the client calls them.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Nothing is written to the table folder before `Start`, so these tests run on an empty one. Calls
// go through the "battle" function, and `State` reads the stored result back through a separate
// client call.
class EliteBountyServiceTest : public EntryServiceFixture {
protected:
    EliteBountyServiceTest() : EntryServiceFixture("elite-bounty-service") {}
    void SetUp() override { Start(); }
    // Sets up "u1", the player the fixture signs in. The badge balance is the part that varies,
    // because a re-deal is paid from it; chapter and level stay at 3 and 5.
    void Player(int badges) {
        entry->SetGameData("u1", R"({"currentChapter": 3, "currentLevel": 5, "snowFoxBadge": )" + std::to_string(badges) +
                                     "}");
    }
    // `extra` is raw JSON for further members, without a leading comma. `Bounty("trackBounty",
    // R"("trackedIndex":1)")` sends
    // {"command":"eliteBounty","operation":"trackBounty","trackedIndex":1}.
    json::object Bounty(const std::string& operation, const std::string& extra = "") {
        return Call("battle", R"({"command":"eliteBounty","operation":")" + operation + "\"" +
                                  (extra.empty() ? "" : "," + extra) + "}");
    }
    // `fields` is pasted straight after a comma, so it must hold at least one member or the
    // parameters are no longer valid JSON.
    json::object Preview(const std::string& fields) {
        return Call("battle", R"({"command":"calculateRewards",)" + fields + "}");
    }
    // A success gives "ok", so a test that expects a refusal text fails with a readable difference
    // instead of throwing on a missing "msg".
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    static std::int64_t Int(const json::value& v, const char* key) { return v.at(key).to_number<std::int64_t>(); }
};

TEST_F(EliteBountyServiceTest, PreviewFollowsTheFirstPassRulesAndStoresNothing) {
    Player(0);
    // The whole state is compared as text, so a change in any member shows, not just in the ones a
    // test thinks of.
    const std::string before = json::serialize(State());
    // For chapter 2, level 5 the gold is 500 + 400 + 100 = 1000 and the books are 20 + 20 + 5 =
    // 45, with crystals because 5 divides the level. Chapter 11, level 20 gives 500 + 2200 + 400 =
    // 3100 and 20 + 110 + 20 = 150.
    struct Case {
        int chapter, level;
        std::uint64_t gold, books;
        bool crystals;
    };
    // gold 500 + 200 c + 20 l, books 20 + 10 c + l, crystals on every fifth level
    for (const Case c : {Case{1, 1, 720, 31, false}, Case{2, 5, 1000, 45, true}, Case{11, 20, 3100, 150, true}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level));
        const json::object reply = Preview(R"("chapter":)" + std::to_string(c.chapter) + R"(,"level":)" +
                                           std::to_string(c.level) + R"(,"scene":2)");
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        std::map<int, std::uint64_t> counts;
        for (const json::value& r : reply.at("data").as_array())
            counts[r.at("rewardType").to_number<int>()] = r.at("count").to_number<std::uint64_t>();
        EXPECT_EQ(counts[0], c.gold);
        EXPECT_EQ(counts[1], c.books);
        // `contains` is needed here, since `counts[2]` would insert the key. The two lookups above
        // may insert: a missing gold or book reward then reads as 0 and fails on its value.
        EXPECT_EQ(counts.contains(2), c.crystals);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(EliteBountyServiceTest, BadPreviewsAreRefused) {
    Player(0);
    const std::string before = json::serialize(State());
    // Each pair holds the request's fields and the name its refusal must mention. Level 20 passes
    // in the test above, so 21 marks the upper end; the last two send a chapter as a string and
    // leave the level out.
    const std::pair<const char*, const char*> cases[] = {
        {R"("chapter":0,"level":1,"scene":2)", "chapter"},  {R"("chapter":1,"level":0,"scene":2)", "level"},
        {R"("chapter":1,"level":21,"scene":2)", "level"},   {R"("chapter":1,"level":3,"scene":1)", "scene"},
        {R"("chapter":"1","level":3,"scene":2)", "chapter"}, {R"("chapter":1,"scene":2)", "level"},
    };
    for (const auto& [fields, key] : cases) {
        SCOPED_TRACE(fields);
        const json::object reply = Preview(fields);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_NE(Msg(reply).find(key), std::string::npos) << Msg(reply);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(EliteBountyServiceTest, TrackFinishAndCountTheWeek) {
    Player(0);
    const json::object fetched = Bounty("fetchData");
    ASSERT_TRUE(Succeeded(fetched)) << Msg(fetched);
    const json::value& deal = fetched.at("data");
    EXPECT_EQ(json::serialize(deal.at("eliteSpawnIndexs")), "[1,2,3]");
    EXPECT_EQ(json::serialize(deal.at("bossIds")), "[2001,2002,2003]");
    // -1 means that no bounty is tracked.
    EXPECT_EQ(Int(deal, "trackedIndex"), -1);

    // The tracked index is a zero-based position in the deal, so 1 picks the second bounty, not
    // spawn index 1.
    const json::object tracked = Bounty("trackBounty", R"("trackedIndex":1)");
    ASSERT_TRUE(Succeeded(tracked)) << Msg(tracked);
    EXPECT_EQ(tracked.at("data").to_number<int>(), 4);  // the fixture's point of the second bounty
    EXPECT_EQ(Int(State().at("eliteBountyData"), "entrancePosition"), 4);

    const json::object won = Bounty("finishBattle");
    ASSERT_TRUE(Succeeded(won)) << Msg(won);
    std::map<int, std::int64_t> items;
    for (const json::value& r : won.at("data").at("rewards").as_array())
        items[r.at("itemId").to_number<int>()] = r.at("count").to_number<std::int64_t>();
    // Looking up an item that was not granted gives 0, so a missing reward fails here by value.
    EXPECT_EQ(items[0], 1);  // space-time energy
    EXPECT_EQ(items[501001], 2);
    EXPECT_EQ(items[502001], 2);
    const json::object state = State();
    const json::value& data = state.at("eliteBountyData");
    // The win records position 1 as done and sets both the track and its entrance back to -1,
    // which leaves the player free to track another bounty.
    EXPECT_EQ(json::serialize(data.at("completedIndexs")), "[1]");
    EXPECT_EQ(Int(data, "weeklyRewardCount"), 1);
    EXPECT_EQ(Int(data, "trackedIndex"), -1);
    EXPECT_EQ(Int(data, "entrancePosition"), -1);
    // The reward is in the stored state too, not just in the reply. `Player` sets no energy, so
    // the single point comes from this win.
    EXPECT_EQ(Int(state, "spaceTimeEnergy"), 1);
}

TEST_F(EliteBountyServiceTest, RefusalsChangeNothing) {
    Player(150);
    ASSERT_TRUE(Succeeded(Bounty("fetchData")));
    ASSERT_TRUE(Succeeded(Bounty("trackBounty", R"("trackedIndex":0)")));
    ASSERT_TRUE(Succeeded(Bounty("finishBattle")));
    ASSERT_TRUE(Succeeded(Bounty("trackBounty", R"("trackedIndex":2)")));
    // Taken after the setup, which has changed the state itself: position 0 is done, position 2 is
    // tracked and position 1 is still open.
    const std::string before = json::serialize(State());
    struct Case {
        const char* operation;
        const char* extra;
        const char* inMessage;
    };
    // Position 1 is open, so it is refused because of the track on position 2. A deal has
    // positions 0 to 2, which puts 3 and -1 just outside.
    const Case cases[] = {
        {"trackBounty", R"("trackedIndex":1)", "已存在追踪的悬赏目标"},  // a second track
        {"trackBounty", R"("trackedIndex":3)", "trackedIndex"},            // outside the deal
        {"trackBounty", R"("trackedIndex":-1)", "trackedIndex"},
        {"trackBounty", "", "trackedIndex"},
        {"refreshBounty", "", "雪狐徽章余额不足"},  // 150 of 200 badges
        {"dropBounty", "", "operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.extra);
        const json::object reply = Bounty(c.operation, c.extra);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_NE(Msg(reply).find(c.inMessage), std::string::npos) << Msg(reply);
        // Compared after each call, so a refusal that did change something is named by its trace.
        EXPECT_EQ(json::serialize(State()), before);
    }
    // With nothing tracked a cancel and a finish are refused; a done bounty cannot be tracked again.
    ASSERT_TRUE(Succeeded(Bounty("cancelTrack")));
    // The cancel is a successful change, so the refusals below need a new snapshot.
    const std::string untracked = json::serialize(State());
    for (const char* op : {"cancelTrack", "finishBattle"}) {
        EXPECT_EQ(Msg(Bounty(op)), "追踪的悬赏目标不存在");
        EXPECT_EQ(json::serialize(State()), untracked);
    }
    EXPECT_EQ(Msg(Bounty("trackBounty", R"("trackedIndex":0)")), "悬赏目标已完成");
    EXPECT_EQ(json::serialize(State()), untracked);
}

TEST_F(EliteBountyServiceTest, ReDealTakesTheBadgesAndDealsTheNextBounties) {
    Player(450);
    ASSERT_TRUE(Succeeded(Bounty("fetchData")));
    // Tracked before the re-deal to show that a new deal also clears the track.
    ASSERT_TRUE(Succeeded(Bounty("trackBounty", R"("trackedIndex":0)")));
    const json::object dealt = Bounty("refreshBounty");
    ASSERT_TRUE(Succeeded(dealt)) << Msg(dealt);
    EXPECT_EQ(json::serialize(dealt.at("data").at("eliteSpawnIndexs")), "[4,2,1]");
    EXPECT_EQ(Int(dealt.at("data"), "trackedIndex"), -1);
    // A re-deal costs 200 badges: 450 - 200 = 250.
    EXPECT_EQ(Int(State(), "snowFoxBadge"), 250);
    // Position 2 of the new deal [4,2,1] holds spawn index 1, whose entrance is expected at point
    // 18.
    ASSERT_TRUE(Succeeded(Bounty("trackBounty", R"("trackedIndex":2)")));
    EXPECT_EQ(Int(State().at("eliteBountyData"), "entrancePosition"), 18);
}

TEST_F(EliteBountyServiceTest, AfterThreeRewardedWinsTheWeekGivesNothingMore) {
    Player(1000);
    ASSERT_TRUE(Succeeded(Bounty("fetchData")));
    int wins = 0;
    for (int deal = 0; deal < 2; ++deal) {
        // The first deal gives three wins. After the re-deal `i` starts again at 0, and the loop
        // stops once the fourth win is counted.
        for (int i = 0; i < 3 && wins < 4; ++i, ++wins) {
            ASSERT_TRUE(Succeeded(Bounty("trackBounty", "\"trackedIndex\":" + std::to_string(i))));
            const json::object won = Bounty("finishBattle");
            ASSERT_TRUE(Succeeded(won));
            // `wins` still holds the number of earlier wins here, so 0, 1 and 2 expect rewards and
            // 3 expects an empty list.
            EXPECT_EQ(won.at("data").at("rewards").as_array().empty(), wins >= 3) << wins;
        }
        // A finished bounty cannot be tracked again, so the fourth win needs a new deal.
        if (deal == 0) {
            ASSERT_TRUE(Succeeded(Bounty("refreshBounty")));
        }
    }
    // The counter goes on past the three rewarded wins: the fourth is counted although it gave
    // nothing.
    EXPECT_EQ(Int(State().at("eliteBountyData"), "weeklyRewardCount"), 4);
}

}  // namespace
