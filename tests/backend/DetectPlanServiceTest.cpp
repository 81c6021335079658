// The detect plan, formula SF and treasure box commands of the entry service, called as the client
// calls them: what each grants and keeps, and every refusal changing nothing.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using std::chrono::system_clock;

// Runs the service over small tables with a clock the test controls. Detect and Formula reduce a
// reply to "ok" or its refusal text, and State shows what was granted.
class DetectPlanServiceTest : public EntryServiceFixture {
protected:
    DetectPlanServiceTest() : EntryServiceFixture("detect-plan-service") {}
    void SetUp() override {
        // The player stored below is at 3-10, which just unlocks difficulty 1 and leaves
        // difficulty 2, at 5-10, locked.
        Write("DetectPlanConfig", R"([{"difficulty":0,"levelCount":3,"unlockChapter":1,"unlockLevel":10},
            {"difficulty":1,"levelCount":6,"unlockChapter":3,"unlockLevel":10},
            {"difficulty":2,"levelCount":10,"unlockChapter":5,"unlockLevel":10}])");
        Write("DetectPlanRewardConfig", R"([{"level":1,"rewards":[{"rewardType":0,"count":100}]},
            {"level":2,"rewards":[{"rewardType":0,"count":200}]},{"level":3,"rewards":[{"rewardType":1,"count":7}]}])");
        // Two rows share difficulty 1 on purpose: the 999 would show if the later row were used or
        // both were granted.
        Write("DetectPlanMopUpRewardConfig", R"([{"difficulty":1,"rewards":[{"rewardType":1,"count":40}]},
            {"difficulty":1,"rewards":[{"rewardType":1,"count":999}]}])");
        // The three box tables give different rewards, so the amount granted tells which table was
        // used.
        Write("SpecialEventRewardConfig", R"([{"eventId":1,"index":1,"rewards":[{"rewardType":0,"count":50}]}])");
        Write("SpecialEventRepeatModeRewardConfig", R"([{"eventId":1,"index":1,"rewards":[{"rewardType":1,"count":3}]}])");
        Write("TA03TravelRewardConfig", R"([{"eventId":2,"index":1,"rewards":[{"rewardType":1,"count":4}]}])");
        Start();
        // The service asks this function for the time, so a test changes the day by moving `now`.
        // The lambda holds `this` and must not be called after the fixture is gone.
        entry->SetClock([this] { return now; });
        // The crystals start 7 below 2147483647, so that a few grants reach the ceiling. One
        // detector, item 409011, and the already received id 1 are there for the entry and travel
        // box tests.
        entry->SetGameData("u1", R"({"gold":"0","snowFoxBadge":0,"unpurifiedSpaceTimeCrystal":2147483640,"topChapter":3,
            "topLevel":10,"flags":{},"itemDataDict":{"4":[{"$type":"MaterialData","id":409011,"count":1}]},
            "userInfo":{"uid":"u1","username":"me","avatar":"Avatar01"},
            "TA03Data":{"travelUSTCReceivedIds":[1]},"specialEventData":{"repeatModeOn":false}})");
    }
    // `rest` is JSON text without braces and must hold at least one field, because a comma
    // precedes it.
    std::string Detect(const std::string& rest) { return Msg(Call("data", R"({"command":"detectPlan",)" + rest + "}")); }
    std::string Formula(const std::string& rest) { return Msg(Call("data", R"({"command":"formulaSF",)" + rest + "}")); }
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Gives 0 whether the item list is missing, lacks the detector or holds a count of 0, so the
    // tests do not depend on how a used-up item is stored.
    std::int64_t Detectors() {
        const json::object s = State();
        const json::value* list = s.at("itemDataDict").as_object().if_contains("4");
        if (!list) return 0;
        for (const json::value& i : list->as_array())
            if (i.at("id").as_int64() == 409011) return i.at("count").as_int64();
        return 0;
    }
    // Midnight UTC, which is 08:00 at the +08:00 offset used by the season dates below.
    system_clock::time_point now = system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 10));
};

TEST_F(DetectPlanServiceTest, TheFreeRunThenADetectorThenNone) {
    EXPECT_EQ(Detect(R"("operation":"enter","difficulty":0)"), "ok");
    EXPECT_TRUE(State().at("flags").at("dailyDetectPlan").as_bool());
    // The first entry of the day sets the flag and leaves the detector alone. The second one
    // spends it.
    EXPECT_EQ(Detectors(), 1);
    EXPECT_EQ(Detect(R"("operation":"enter","difficulty":0)"), "ok");
    EXPECT_EQ(Detectors(), 0);
    const std::string before = json::serialize(State());
    EXPECT_EQ(Detect(R"("operation":"enter","difficulty":0)"), "物品数量不足");
    EXPECT_EQ(json::serialize(State()), before);
    // The next day is free again.
    now += std::chrono::hours(24);
    // No detector is left by now, so success here can come just from the renewed free run.
    EXPECT_EQ(Detect(R"("operation":"enter","difficulty":0)"), "ok");
}

TEST_F(DetectPlanServiceTest, RowsAreClaimedInOrderTheLastOneRepeatsAndCrystalsSaturate) {
    ASSERT_EQ(Detect(R"("operation":"enter","difficulty":1)"), "ok");
    // Four claims over three rows: 100 and 200 gold, then 7 badges, then the last row again for
    // another 7. Each claim also brings 3 crystals.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Detect(R"("operation":"receiveRewards","USTCCount":3)"), "ok") << i;
    const json::object s = State();
    EXPECT_EQ(s.at("gold"), json::value("300"));
    EXPECT_EQ(s.at("snowFoxBadge").as_int64(), 14);
    // 2147483640 + 4 * 3 would be 2147483652, which is over the 32-bit limit, so the count stops
    // at 2147483647 instead of wrapping.
    EXPECT_EQ(s.at("unpurifiedSpaceTimeCrystal").as_int64(), 2147483647);
    // Leaving ends the run: its crystals are the last grant.
    EXPECT_EQ(Detect(R"("operation":"receiveUSTCOnly","USTCCount":1)"), "ok");
    EXPECT_EQ(Detect(R"("operation":"receiveRewards","USTCCount":0)"), "没有进行中的探测");
}

TEST_F(DetectPlanServiceTest, AMopUpGrantsTheDifficultysFirstRow) {
    ASSERT_EQ(Detect(R"("operation":"enter","isMopUp":true,"difficulty":1)"), "ok");
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 40);
    // A mop-up pays at once and opens no run, so there is nothing to claim afterwards.
    EXPECT_EQ(Detect(R"("operation":"receiveRewards","USTCCount":0)"), "没有进行中的探测");
}

TEST_F(DetectPlanServiceTest, BadDetectPlanCallsAreRefusedAndChangeNothing) {
    const std::string before = json::serialize(State());
    // Difficulty 2 exists but is locked, while 3 has no row and counts as a bad parameter. No run
    // is open, yet -1 and 100000 are still reported as bad values, so the value is checked before
    // the run.
    const struct {
        std::string rest, msg;
    } cases[] = {
        {R"("operation":"enter","difficulty":2)", "探测难度未解锁"},
        {R"("operation":"enter","difficulty":3)", "参数错误：difficulty"},
        {R"("operation":"enter")", "参数错误：difficulty"},
        {R"("operation":"enter","isMopUp":1,"difficulty":0)", "参数错误：isMopUp"},
        {R"("operation":"receiveRewards","USTCCount":1)", "没有进行中的探测"},
        {R"("operation":"receiveRewards","USTCCount":-1)", "参数错误：USTCCount"},
        {R"("operation":"receiveUSTCOnly","USTCCount":100000)", "参数错误：USTCCount"},
        {R"("operation":"steal")", "参数错误：operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(Detect(c.rest), c.msg);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(DetectPlanServiceTest, ABoxOpensOnceFromTheTableOfItsMode) {
    EXPECT_EQ(Msg(Call("battle", R"({"command":"applyTreasureBox","eventId":1,"index":1})")), "ok");
    // repeatModeOn is false in the stored state, so the box pays 50 gold from the normal table and
    // not the 3 badges of the repeat table.
    EXPECT_EQ(State().at("gold"), json::value("50"));
    // Opened boxes are kept as lists of indexes under the event id, which is how a second opening
    // is recognised.
    EXPECT_EQ(State().at("specialEventData").at("receivedRewardsDict").at("1"), json::parse("[1]"));
    const std::string before = json::serialize(State());
    const struct {
        std::string params, msg;
    } cases[] = {
        {R"({"command":"applyTreasureBox","eventId":1,"index":1})", "宝箱已开启"},
        {R"({"command":"applyTreasureBox","eventId":1,"index":9})", "宝箱不存在"},
        {R"({"command":"applyTreasureBox","eventId":"1","index":1})", "参数错误：eventId"},
        {R"({"command":"applyTreasureBox","eventId":1})", "参数错误：index"},
    };
    // The box with index 1 is already open here, so its refusal is about repetition, while index 9
    // has no row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        EXPECT_EQ(Msg(Call("battle", c.params)), c.msg);
    }
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(DetectPlanServiceTest, ATravelBoxGrantsItsRowAndOnlyNewCrystals) {
    // The malformed id list is refused before the box is marked, since the same box still opens in
    // the next call.
    const std::string bad = R"({"command":"ta03","operation":"applyTreasureBox","eventId":2,"index":1,"ustcIds":["x"]})";
    EXPECT_EQ(Msg(Call("activity", bad)), "参数错误：ustcIds");
    const std::string open = R"({"command":"ta03","operation":"applyTreasureBox","eventId":2,"index":1,"ustcIds":[1,5,5]})";
    ASSERT_EQ(Msg(Call("activity", open)), "ok");
    json::object s = State();
    EXPECT_EQ(s.at("snowFoxBadge").as_int64(), 4);
    // Of [1,5,5], id 1 was received before and 5 counts once, so a single crystal is added:
    // 2147483640 becomes 2147483641.
    EXPECT_EQ(s.at("TA03Data").at("travelUSTCReceivedIds"), json::parse("[1,5]"));
    EXPECT_EQ(s.at("unpurifiedSpaceTimeCrystal").as_int64(), 2147483641);
    EXPECT_EQ(Msg(Call("activity", open)), "宝箱已开启");
    // The repeated call must grant neither the row nor the crystals a second time.
    EXPECT_EQ(json::serialize(State()), json::serialize(s));
}

TEST_F(DetectPlanServiceTest, ThreeTriesEachBestKeptAndTheBoardRanksThePlayer) {
    // A time is accepted after an entry, not on its own.
    EXPECT_EQ(Formula(R"("operation":"uploadTime","time":50000)"), "没有进行中的挑战");
    // The slower 70000 comes after 50000 and the best comes last, so keeping either the first or
    // the highest time would fail the check for 40000.
    const std::uint64_t times[] = {50000, 70000, 40000};
    for (std::uint64_t t : times) {
        ASSERT_EQ(Formula(R"("operation":"enter")"), "ok");
        ASSERT_EQ(Formula(R"("operation":"uploadTime","time":)" + std::to_string(t)), "ok");
    }
    EXPECT_EQ(State().at("formulaSFData").at("time").as_int64(), 40000);
    EXPECT_EQ(State().at("formulaSFData").at("challengeCount").as_int64(), 3);
    const std::string before = json::serialize(State());
    // The clock has not moved, so the three entries above are used up and a fourth is refused.
    EXPECT_EQ(Formula(R"("operation":"enter")"), "挑战次数已用完");
    EXPECT_EQ(json::serialize(State()), before);
    const json::object self = Call("data", R"({"command":"formulaSF","operation":"fetchSelfInfo"})").at("data").as_object();
    // The fixture's racers ran 38.25 s, 45.12 s and 61.8 s.
    EXPECT_EQ(self.at("ranking").as_int64(), 2);
    EXPECT_EQ(self.at("time").as_int64(), 40000);
    const json::array board =
        Call("data", R"({"command":"formulaSF","operation":"fetchLeaderboard","limit":2})").at("data").as_array();
    ASSERT_EQ(board.size(), 2u);
    // With a limit of 2 the player is the last entry returned, matching the rank above.
    EXPECT_EQ(board[1].at("userInfo").at("uid"), json::value("u1"));
}

TEST_F(DetectPlanServiceTest, OutsideTheSeasonOrWithBadValuesNothingChanges) {
    const json::object self = Call("data", R"({"command":"formulaSF","operation":"fetchSelfInfo"})").at("data").as_object();
    // A player without a time gets the largest 32-bit value as ranking, not 0 or an error.
    EXPECT_EQ(self.at("ranking").as_int64(), 2147483647);
    // An open challenge is needed first, so that the uploads below are refused for their value or
    // the season and not for a missing entry.
    ASSERT_EQ(Formula(R"("operation":"enter")"), "ok");
    const std::string before = json::serialize(State());
    EXPECT_EQ(Formula(R"("operation":"uploadTime","time":0)"), "参数错误：time");
    EXPECT_EQ(Formula(R"("operation":"uploadTime","time":"5")"), "参数错误：time");
    EXPECT_EQ(Formula(R"("operation":"fetchLeaderboard","limit":101)"), "参数错误：limit");
    EXPECT_EQ(Formula(R"("operation":"fly")"), "参数错误：operation");
    // A season that has ended, and one still ahead.
    for (const auto& [from, to] : {std::pair{"2026-03-01T00:00:00+08:00", "2026-03-09T23:59:59+08:00"},
                                   std::pair{"2026-03-11T00:00:00+08:00", "2026-03-20T23:59:59+08:00"}}) {
        SCOPED_TRACE(from);
        // The clock reads 08:00 on 10 March at +08:00: the first season ended the evening before,
        // and the second starts 16 hours later. Both give the same refusal.
        entry->SetActivityDuration("formulaSF", from, to);
        EXPECT_EQ(Formula(R"("operation":"enter")"), "赛季已结束");
        EXPECT_EQ(Formula(R"("operation":"uploadTime","time":5000)"), "赛季已结束");
    }
    // The challenge opened above must still be stored unchanged, so a refused upload does not use
    // it up.
    EXPECT_EQ(json::serialize(State()), before);
}

}  // namespace
