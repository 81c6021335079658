// The event leaderboards, their ranking rewards and the server-opening rebates of the entry service,
// over stored players of the test's own and reward tables of four tiers.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// Tiers 1-1, 2-3, 4-10 and 11 on, paying 1000, 600, 300 and 100 badges.
constexpr const char* LB_TIERS = R"([
  {"rankingRange": {"x": 1, "y": 1}, "rewards": [{"rewardType": 1, "itemId": 0, "count": 1000}]},
  {"rankingRange": {"x": 2, "y": 3}, "rewards": [{"rewardType": 1, "itemId": 0, "count": 600}]},
  {"rankingRange": {"x": 4, "y": 10}, "rewards": [{"rewardType": 1, "itemId": 0, "count": 300}]},
  {"rankingRange": {"x": 11, "y": -1}, "rewards": [{"rewardType": 1, "itemId": 0, "count": 100}]}])";
// The row is found by type and level together, so level 3 may stand under types 0 and 1. Each
// threshold is one the rebate test meets exactly or misses by one.
constexpr const char* LB_REBATES = R"([
  {"type": 0, "level": 3, "totalRecharge": 98, "rewards": [{"rewardType": 1, "itemId": 0, "count": 9}]},
  {"type": 1, "level": 3, "totalRecharge": 328, "rewards": [{"rewardType": 1, "itemId": 0, "count": 33}]},
  {"type": 2, "level": 5, "totalRecharge": 1000, "rewards": [{"rewardType": 1, "itemId": 0, "count": 100}]}])";

// The activities start on 2026-12-20 at 00:00 (UTC+8) and end on the 22nd at 23:59:59.
const std::chrono::sys_seconds LB_START = std::chrono::sys_days{std::chrono::year{2026} / 12 / 19} + 16h;
// 16:00 UTC on the 19th is midnight in UTC+8, and three days less a second later is the last
// second inside the activity. Both constants must agree with the date strings given to
// SetActivityDuration in SetUp, or the tests' window edges shift against the service's.
const std::chrono::sys_seconds LB_END = LB_START + std::chrono::days(3) - 1s;

// Every test starts with u1 signed in, a day into the activities, and moves time by assigning the
// member now. The other players stay as SetUp stored them, so the expected ranks depend on the
// numbers there.
class LeaderboardServiceTest : public EntryServiceFixture {
protected:
    LeaderboardServiceTest() : EntryServiceFixture("leaderboard-service") {}
    // The tables are written before Start, and entry is used only after it; keep that order when
    // adding tables or players.
    void SetUp() override {
        Write("TA02RankingRewardConfig", LB_TIERS);
        Write("SOARankingRewardConfig", LB_TIERS);
        Write("SOARebateConfig", LB_REBATES);
        Start();
        // The lambda reads now through this on each call, so assigning now in a test takes effect
        // at the next request without setting the clock again.
        entry->SetClock([this] { return now; });
        for (const char* command : {"timedActivity02", "soa"})
            entry->SetActivityDuration(command, "2026-12-20T00:00:00+08:00", "2026-12-22T23:59:59+08:00");
        // Others of the server: u2 ahead of u1 on both boards, u3 tied with u1 (after it by uid), u4 unranked.
        entry->SetGameData("u2", R"({"userInfo": {"username": "二号"}, "commanderLevel": 30, "TA02Data": {"maxWave": 900},
            "statData": {"maxSTSDamage": "9000000000"}, "spaceTimeLevel": 40,
            "combatLabLevel": 6, "careerRarityDict": {"101": 3},
            "characterDatas": [{"uuid": "m1", "id": 1001}], "battleTeamDict": {"7": ["m1", null, null, null, null, null],
            "102": [null, "m1", null, null, null, null]}})");
        // u3 keeps its damage as a JSON number while u2 keeps it as a string, so the damage board
        // has to read both forms.
        entry->SetGameData("u3", R"({"TA02Data": {"maxWave": 500}, "statData": {"maxSTSDamage": 400000}})");
        entry->SetGameData("u4", R"({"TA02Data": {"maxWave": 0}})");
        // Wave 500 ties with u3, and 3000000000 lies between u2's 9000000000 and u3's 400000.
        // Neither of the larger values fits in 32 bits, hence the 64-bit damage parameter.
        Player(500, 3000000000);
    }
    // The signed-in player u1: its best wave and storm damage, its other records as given.
    void Player(int maxWave, std::uint64_t damage, const std::string& more = "") {
        // This replaces the whole stored state of u1, claimed flags and badges included, so a
        // second call in a test starts again from 200 badges. The text in more is spliced in
        // behind the last member and therefore has to begin with a comma.
        entry->SetGameData("u1", R"({"snowFoxBadge": 200, "commanderLevel": 12, "TA02Data": {"maxWave": )" +
                                     std::to_string(maxWave) + R"(}, "statData": {"maxSTSDamage": )" + std::to_string(damage) +
                                     R"(, "dailyRecharge": 98}, "spaceTimeLevel": 1)" + more + "}");
    }
    // The text in rest follows "operation": directly, so it begins with the quoted operation name
    // and may go on with more members, as in "fetchRanking","missionType":1.
    json::object Act(const std::string& command, const std::string& rest) {
        return Call("activity", R"({"command":")" + command + R"(","operation":)" + rest + "}");
    }
    // Folds a reply into one comparable string, so that success and each refusal can be checked in
    // the same way. Code 1 is success; any other reply must carry a msg, or at() throws and the
    // test fails.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Reads the stored state and not the reply, so it shows what was really credited. to_number
    // accepts whichever numeric kind the parser chose.
    std::int64_t Badges() { return State().at("snowFoxBadge").to_number<std::int64_t>(); }

    std::chrono::system_clock::time_point now = LB_START + std::chrono::days(1);
};

// Covers three boards: waves, damage (missionType 1) and space-time level (missionType 3). The
// same stored players feed all of them.
TEST_F(LeaderboardServiceTest, BoardsRankTheStoredPlayersByTheirProgress) {
    // This operation returns the bare rank of the caller: u1 with 500 waves stands behind u2 with
    // 900.
    EXPECT_EQ(Act("timedActivity02", R"("fetchRanking")").at("data").as_int64(), 2);
    const json::array ta02 = Act("timedActivity02", R"("fetchLeaderboard")").at("data").as_array();
    ASSERT_GE(ta02.size(), 3u);  // the fixtures' players follow with their smaller waves
    for (const json::value& row : ta02) EXPECT_NE(row.at("userInfo").at("uid").as_string(), "u4");  // no wave
    // Equal waves do not share a rank: u1 and u3 both have 500 yet hold 2 and 3, in order of uid.
    const struct {
        const char* uid;
        std::int64_t ranking, maxWave;
    } rows[] = {{"u2", 1, 900}, {"u1", 2, 500}, {"u3", 3, 500}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].uid);
        const json::object& row = ta02[i].as_object();
        EXPECT_EQ(row.at("userInfo").at("uid").as_string(), rows[i].uid);
        EXPECT_EQ(row.at("ranking").as_int64(), rows[i].ranking);
        EXPECT_EQ(row.at("maxWave").to_number<std::int64_t>(), rows[i].maxWave);
        // u1 and u3 store no team at all, and their rows still have to hold six slots.
        EXPECT_EQ(row.at("team").as_array().size(), 6u);
    }
    EXPECT_EQ(ta02[0].at("userInfo").at("username").as_string(), "二号");
    EXPECT_EQ(ta02[0].at("level").as_int64(), 30);
    // u2's m1 is in slot 0 of team "7" but in slot 1 of team "102", so finding it at index 1 tells
    // which of the two was taken.
    EXPECT_EQ(ta02[0].at("team").as_array()[1].at("uuid").as_string(), "m1");  // the bonfire's team
    // Each row carries that player's attribute context, not the caller's.
    const json::object& context = ta02[0].at("attributeOverrideData").as_object();
    // The levels come from u2's record, while memberLevel, which u2 does not store, is expected as
    // -1.
    EXPECT_EQ(context.at("combatLabLevel").as_int64(), 6);
    EXPECT_EQ(context.at("careerRarityDict").at("101").as_int64(), 3);
    EXPECT_EQ(context.at("memberLevel").as_int64(), -1);
    EXPECT_FALSE(context.contains("garageData"));
    // u3 stores no combatLabLevel, so its context shows the default 0 and nothing left over from
    // u2's row.
    EXPECT_EQ(ta02[2].at("attributeOverrideData").at("combatLabLevel").as_int64(), 0);

    // 全力一击 ranks by the raw best damage; its cells carry the storm team, others none.
    EXPECT_EQ(Act("soa", R"("fetchRanking","missionType":1)").at("data").as_int64(), 2);
    const json::array storm = Act("soa", R"("fetchLeaderboard","missionType":1)").at("data").as_array();
    ASSERT_GE(storm.size(), 2u);
    // The progress is the full damage, not scaled to millions, although the reward claim below
    // works in millions. The value also proves that u2's string was read without loss.
    EXPECT_EQ(storm[0].at("progress").to_number<std::uint64_t>(), 9000000000u);
    EXPECT_EQ(storm[0].at("missionType").as_int64(), 1);
    EXPECT_EQ(storm[0].at("team").as_array()[0].at("uuid").as_string(), "m1");
    // A fixed year-1 timestamp stands here, as no reach time is stored for u2.
    EXPECT_EQ(storm[0].at("reachTime").as_string(), "0001-01-01T00:00:00+00:00");
    EXPECT_EQ(storm[0].at("attributeOverrideData").at("combatLabLevel").as_int64(), 6);
    EXPECT_EQ(storm[1].at("userInfo").at("uid").as_string(), "u1");
    const json::array levels = Act("soa", R"("fetchLeaderboard","missionType":3)").at("data").as_array();
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0].at("userInfo").at("uid").as_string(), "u2");
    // Slot 0 would hold m1 if the storm team were also put on this board.
    EXPECT_TRUE(levels[0].at("team").as_array()[0].is_null());
}

TEST_F(LeaderboardServiceTest, TA02RankingRewardIsPaidOnceAfterTheEndToARankedPlayerWithAWave) {
    // The clock is still one day into the activity, so even a ranked player is turned away.
    EXPECT_EQ(Msg(Act("timedActivity02", R"("receiveRankingReward")")), "排名奖励未结算");
    // One second past the last second of the activity is the earliest moment at which a claim is
    // open.
    now = LB_END + 1s;
    const json::object paid = Act("timedActivity02", R"("receiveRankingReward")");
    ASSERT_EQ(Msg(paid), "ok");
    EXPECT_TRUE(paid.at("data").is_array());
    EXPECT_EQ(Badges(), 200 + 600);  // rank 2: the second tier
    // This flag in the stored state is what makes the next claim fail, and the badges stay at 800.
    EXPECT_TRUE(State().at("TA02Data").at("rankingRewardReceived").as_bool());
    EXPECT_EQ(Msg(Act("timedActivity02", R"("receiveRankingReward")")), "奖励已领取");
    EXPECT_EQ(Badges(), 800);

    // Replacing the state also drops the received flag, so the refusal below comes from the
    // missing wave. A flag that survived would give 奖励已领取 instead.
    Player(0, 0);
    EXPECT_EQ(Msg(Act("timedActivity02", R"("receiveRankingReward")")), "没有可领取的奖励");
    EXPECT_EQ(Badges(), 200);
}

TEST_F(LeaderboardServiceTest, SOARankingRewardIsPaidByTierOncePerTypeAsARewardResponse) {
    // 400000 divided by 1000000 is 0 in whole numbers, so the claim is refused although the player
    // stands on the board.
    Player(500, 400000);  // ranked by its damage, yet 0 in millions
    now = LB_END + 1h;
    EXPECT_EQ(Msg(Act("soa", R"("receiveRankingReward","missionType":1)")), "没有可领取的奖励");
    // 3000000000 is 3000 in millions, so the same claim now passes at rank 2 and pays 600 from the
    // tier 2-3.
    Player(500, 3000000000);  // second to u2
    const json::object paid = Act("soa", R"("receiveRankingReward","missionType":1)");
    ASSERT_EQ(Msg(paid), "ok");
    const json::array rewards = paid.at("data").at("rewards").as_array();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].at("count").to_number<std::int64_t>(), 600);
    EXPECT_TRUE(paid.at("data").at("itemDatas").is_array());
    EXPECT_EQ(Badges(), 800);
    EXPECT_EQ(Msg(Act("soa", R"("receiveRankingReward","missionType":1)")), "奖励已领取");
    // Another type keeps its own claim: u1's space-time level 1 is ranked too, behind u2's 40.
    EXPECT_EQ(Msg(Act("soa", R"("receiveRankingReward","missionType":3)")), "ok");
    // Claims are kept per type under the type's number as a string. A type that was not claimed
    // has no entry, not a false one.
    const json::object received = State().at("SOAData").at("rankingRewardReceivedDict").as_object();
    EXPECT_TRUE(received.at("1").as_bool());
    EXPECT_TRUE(received.at("3").as_bool());
    EXPECT_FALSE(received.contains("0"));
}

TEST_F(LeaderboardServiceTest, RebateTiersFollowTheirWindowsAmountsAndKeys) {
    // 327 is one short of the 328 that type 1 needs, and 1000 is exactly enough for type 2. Type 0
    // is measured by the 98 of dailyRecharge that Player stores.
    Player(500, 0, R"(, "SOAData": {"totalRechargeDict": {"1": 327, "2": 1000}})");
    const auto at = [](int days, std::chrono::seconds extra = 0s) { return LB_START + std::chrono::days(days) + extra; };
    // Type 1 closes and type 2 opens at exactly three days, and type 0 closes at seven, after
    // LB_END has long passed. The second row is short of its amount as well and the last one
    // already claimed, yet both report the window: it is checked first.
    const struct {
        std::chrono::system_clock::time_point when;
        const char* params;
        const char* expected;
    } cases[] = {
        {at(1), R"("type":1,"level":3)", "未达标"},               // 327 of 328
        {at(3), R"("type":1,"level":3)", "不在活动时间内"},       // exactly S + 3 days: the second half
        {at(3, -1s), R"("type":2,"level":5)", "不在活动时间内"},
        {at(3), R"("type":2,"level":5)", "ok"},                   // 1000 of 1000
        {at(4), R"("type":2,"level":5)", "奖励已领取"},
        {at(6), R"("type":0,"level":3)", "ok"},                   // today's 98 of 98
        {at(7), R"("type":0,"level":3)", "不在活动时间内"},
    };
    // The cases share one stored state and run in order, so the claim on day 3 is what makes the
    // one on day 4 fail. Reordering the rows changes the results.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        now = c.when;
        EXPECT_EQ(Msg(Act("soa", std::string(R"("receiveRebate",)") + c.params)), c.expected);
    }
    // A paid rebate is stored as type * 100 + level, in the order of claiming: 2 * 100 + 5 is 205
    // and 0 * 100 + 3 is 3. The refused type 1 would have left 103.
    const json::array keys = State().at("SOAData").at("receivedRebates").as_array();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].as_int64(), 205);
    EXPECT_EQ(keys[1].as_int64(), 3);
    EXPECT_EQ(Badges(), 200 + 100 + 9);
}

TEST_F(LeaderboardServiceTest, BadParametersAreRefusedByNameAndChangeNothing) {
    // After the end u1 could claim its ranking rewards, so the refusals of those claims can only
    // come from their parameters.
    now = LB_END + 1s;
    const std::string before = entry->StoredGameData("u1");
    // A wrong JSON type, a missing member, a value outside the table and an unknown extra member
    // are all answered with the name of the offending parameter. Some extras ride on claims that
    // would otherwise be paid, such as amount with a daily recharge of 98.
    const struct {
        const char* command;
        const char* rest;
        const char* expected;
    } cases[] = {
        {"soa", R"("fetchRanking","missionType":4)", "参数错误：missionType"},
        {"soa", R"("fetchLeaderboard","missionType":"1")", "参数错误：missionType"},
        {"soa", R"("receiveRankingReward")", "参数错误：missionType"},
        {"soa", R"("receiveRankingReward","missionType":1,"ranking":1)", "参数错误：ranking"},
        {"timedActivity02", R"("receiveRankingReward","maxWave":99)", "参数错误：maxWave"},
        {"soa", R"("receiveRebate","type":3,"level":3)", "参数错误：type"},
        {"soa", R"("receiveRebate","type":1,"level":4)", "参数错误：level"},
        {"soa", R"("receiveRebate","type":0)", "参数错误：level"},
        {"soa", R"("receiveRebate","type":0,"level":3,"amount":98)", "参数错误：amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(Msg(Act(c.command, c.rest)), c.expected);
    }
    // The stored text is compared as a whole, so a change to any field by any of the cases is
    // caught.
    EXPECT_EQ(entry->StoredGameData("u1"), before);
}

}  // namespace
