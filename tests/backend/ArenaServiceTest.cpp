// The arena of the entry service, called as the client calls it: opponents, challenges with their
// day's count and payments, the finish with its rewards and records, the team, the leaderboard and
// the store; every refusal changes nothing.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Each test stores a known player, fetches opponents and then plays through the arena's calls. The
// three materials written in SetUp keep the store's goods few enough to predict.
class ArenaServiceTest : public EntryServiceFixture {
protected:
    ArenaServiceTest() : EntryServiceFixture("arena-service") {}
    void SetUp() override {
        Write("MaterialData", R"([{"id": 409014, "buyPriceBadge": 5}, {"id": 409023, "buyPriceBadge": 100},
                                  {"id": 409024, "buyPriceBadge": 300}])");
        Start();
    }
    // Replaces the whole stored state, so a second call within a test also drops opponents, counts
    // and store goods. The player owns m1 and m2, and the team is raw JSON for six places with
    // null for an empty one. Tickets are item 409014 and coins item 409013.
    void Player(int badges, int tickets, int coins = 0, const std::string& team = R"(["m1",null,null,null,null,null])") {
        entry->SetGameData("u1", R"({"snowFoxBadge":)" + std::to_string(badges) +
                                     R"(,"characterDatas":[{"uuid":"m1","id":1001,"career":101},{"uuid":"m2","id":2001,"career":301}],)"
                                     R"("battleTeamDict":{"3":)" + team + R"(},"itemDataDict":{"4":[)" +
                                     R"({"$type":"MaterialData","id":409014,"count":)" + std::to_string(tickets) + "}," +
                                     R"({"$type":"MaterialData","id":409013,"count":)" + std::to_string(coins) + "}]}}");
    }
    // The comma before extra is added here, so callers pass bare members such as
    // "opponentIndex":1.
    json::object Arena(const std::string& operation, const std::string& extra = "", int arenaType = 0) {
        return Call("battle", R"({"command":"arena","arenaType":)" + std::to_string(arenaType) + R"(,"operation":")" +
                                  operation + "\"" + (extra.empty() ? "" : "," + extra) + "}");
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    static std::int64_t Int(const json::value& v, const char* key) { return v.at(key).to_number<std::int64_t>(); }
    // An item that is not in the list counts as 0, the same as a stack used up.
    std::int64_t Held(int id) {
        const json::object state = State();
        for (const json::value& item : state.at("itemDataDict").at("4").as_array())
            if (Int(item, "id") == id) return Int(item, "count");
        return 0;
    }
    // Needs arena data in the state, which Player does not store; at throws when it is missing, so
    // fetch the opponents first.
    json::object Joint() { return State().at("jointTrainingData").as_object(); }
};

TEST_F(ArenaServiceTest, BadCallsAreRefusedAndChangeNothing) {
    Player(10, 0);
    // Gives the index checks five opponents to choose from, and puts arena data into the state
    // before the snapshot.
    ASSERT_TRUE(Succeeded(Arena("fetchOpponents", R"("autoRefresh":true)")));
    const std::string before = json::serialize(State());
    struct Case {
        std::string operation, extra;
        int arenaType;
        std::string msg;
    };
    // Index 5 is the first past the five opponents. The team cases differ in one thing each: a
    // member twice, one not owned, and a list of one place instead of six. The finish is refused
    // because no battle was entered.
    const Case cases[] = {
        {"dance", "", 0, "未知的操作"},
        {"fetchRanking", "", 1, "未知的竞技场类型"},
        {"fetchRanking", "", -1, "未知的竞技场类型"},
        {"fetchOpponents", "", 0, "参数错误：autoRefresh"},
        {"enterBattle", R"("opponentIndex":5)", 0, "参数错误：opponentIndex"},
        {"enterBattle", R"("opponentIndex":-1)", 0, "参数错误：opponentIndex"},
        {"finishBattle", R"("isWin":true,"opponentIndex":0)", 0, "没有进行中的挑战"},
        {"saveTeamConfig", R"("team":["m1","m1",null,null,null,null])", 0, "阵容中有重复的队员"},
        {"saveTeamConfig", R"("team":["m9",null,null,null,null,null])", 0, "阵容中有未拥有的队员"},
        {"saveTeamConfig", R"("team":["m1"])", 0, "参数错误：team"},
    };
    for (const Case& c : cases) EXPECT_EQ(Msg(Arena(c.operation, c.extra, c.arenaType)), c.msg) << c.operation;
    const json::object season = Arena("fetchDuration");
    ASSERT_TRUE(Succeeded(season));
    EXPECT_LT(season.at("data").at("startTime").as_string(), season.at("data").at("endTime").as_string());
    EXPECT_EQ(json::serialize(State()), before) << "the reads change nothing";
    // Three refreshes by hand go through with 10 badges in hand and the fourth fails for want of
    // them.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Succeeded(Arena("fetchOpponents", R"("autoRefresh":false)")));
    const std::string refreshed = json::serialize(State());
    EXPECT_EQ(Msg(Arena("fetchOpponents", R"("autoRefresh":false)")), "雪狐徽章余额不足") << "too few badges";
    EXPECT_EQ(json::serialize(State()), refreshed);
    // Shows that a refresh does alter the state, so the equality after the refused one means
    // something.
    EXPECT_NE(before, refreshed);
    // No store goods have been drawn yet, so even the first index is out of range.
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyArenaStoreItem","index":0})")), "参数错误：index");
}

// The five free challenges are finished as losses, each bringing 10 badges, so 60 becomes 110
// before the paid ones begin.
TEST_F(ArenaServiceTest, ChallengesCountAndPayPastTheFreeOnesUpToTheDaysLimit) {
    Player(60, 1);
    ASSERT_TRUE(Succeeded(Arena("fetchOpponents", R"("autoRefresh":true)")));
    ASSERT_EQ(Joint().at("opponents").as_array().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Succeeded(Arena("enterBattle", R"("opponentIndex":1)"))) << i;
        ASSERT_TRUE(Succeeded(Arena("finishBattle", R"("isWin":false,"opponentIndex":1)"))) << i;
    }
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 60 + 5 * 10);
    // The sixth takes the ticket, the seventh and eighth badges, the ninth is refused.
    ASSERT_TRUE(Succeeded(Arena("enterBattle", R"("opponentIndex":0)")));
    EXPECT_EQ(Held(409014), 0);
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 110);
    // With the ticket gone, each further challenge costs 50 badges: 110, 60, 10. The sixth to
    // eighth are entered without finishing, so no reward blurs the sums, and an open battle does
    // not block the next entry.
    ASSERT_TRUE(Succeeded(Arena("enterBattle", R"("opponentIndex":0)")));
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 60);
    ASSERT_TRUE(Succeeded(Arena("enterBattle", R"("opponentIndex":0)")));
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 10);
    const std::string before = json::serialize(State());
    // The player could not pay for a ninth either, but the answer names the day's limit, so that
    // is tested before the payment.
    EXPECT_EQ(Msg(Arena("enterBattle", R"("opponentIndex":0)")), "今日挑战次数已用完");
    EXPECT_EQ(json::serialize(State()), before);
    // The refused ninth is not counted.
    EXPECT_EQ(Int(Joint(), "challengeCount"), 8);
}

TEST_F(ArenaServiceTest, APaidChallengeWithoutBadgesOrTicketsAndAnEmptyTeamAreRefused) {
    Player(40, 0);
    ASSERT_TRUE(Succeeded(Arena("fetchOpponents", R"("autoRefresh":true)")));
    // The battles are left unfinished so that no reward comes in; the 40 badges stay below the
    // price of 50.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Succeeded(Arena("enterBattle", R"("opponentIndex":0)")));
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Arena("enterBattle", R"("opponentIndex":0)")), "雪狐徽章或联合训练券不足");
    EXPECT_EQ(json::serialize(State()), before);
    // With 100 badges the payment is out of the question as a cause, leaving the empty team. The
    // new state has no opponents, so they are fetched again.
    Player(100, 0, 0, "[null,null,null,null,null,null]");
    ASSERT_TRUE(Succeeded(Arena("fetchOpponents", R"("autoRefresh":true)")));
    EXPECT_EQ(Msg(Arena("enterBattle", R"("opponentIndex":0)")), "出战人数错误");
}

TEST_F(ArenaServiceTest, AFinishGrantsTheRewardsMovesThePointsAndKeepsARecord) {
    Player(0, 0);
    ASSERT_TRUE(Succeeded(Arena("fetchOpponents", R"("autoRefresh":true)")));
    EXPECT_EQ(Arena("fetchRanking").at("data").as_int64(), 0) << "not ranked before a battle";
    ASSERT_TRUE(Succeeded(Arena("enterBattle", R"("opponentIndex":2)")));
    // A finish must name the opponent that was entered. The wrong index leaves the battle open, as
    // the right one succeeds next.
    EXPECT_EQ(Msg(Arena("finishBattle", R"("isWin":true,"opponentIndex":1)")), "参数错误：opponentIndex");
    const json::object won = Arena("finishBattle", R"("isWin":true,"opponentIndex":2)");
    ASSERT_TRUE(Succeeded(won)) << json::serialize(won);
    // A win moves the points from 1000 to 1020; the record below must show the same two values.
    EXPECT_EQ(Int(won.at("data"), "point"), 1020);
    const std::int64_t ranking = Int(won.at("data"), "ranking");
    EXPECT_GE(ranking, 1);
    EXPECT_EQ(Arena("fetchRanking").at("data").as_int64(), ranking);
    const json::object state = State();
    EXPECT_EQ(Int(state, "arenaExp"), 4) << "double experience long after the opening day";
    // The win brings the same 10 badges as a loss does in the test above, plus 100 coins.
    EXPECT_EQ(Int(state, "snowFoxBadge"), 10);
    EXPECT_EQ(Held(409013), 100);
    const json::object records = Arena("fetchChallengeRecord").at("data").as_object();
    ASSERT_EQ(records.at("challengeRecords").as_array().size(), 1u);
    const json::value& record = records.at("challengeRecords").as_array()[0];
    EXPECT_TRUE(record.at("isWin").as_bool());
    EXPECT_EQ(Int(record, "oldPoint"), 1000);
    EXPECT_EQ(Int(record, "newPoint"), 1020);
    EXPECT_EQ(Msg(Arena("finishBattle", R"("isWin":true,"opponentIndex":2)")), "没有进行中的挑战") << "once per battle";
    const json::array board = Arena("fetchLeaderboard").at("data").as_array();
    ASSERT_FALSE(board.empty());
    // Strictly rising ranks mean that no two entries share a place.
    for (std::size_t i = 1; i < board.size(); ++i) EXPECT_LT(Int(board[i - 1], "ranking"), Int(board[i], "ranking"));
}

TEST_F(ArenaServiceTest, TheTeamIsSavedAndTheStoreDrawsFreeThenChargesAndSells) {
    Player(900, 0, 120);
    ASSERT_TRUE(Succeeded(Arena("saveTeamConfig", R"("team":[null,"m2","m1",null,null,null])")));
    // Places matter: the nulls and the order come back just as they were sent.
    EXPECT_EQ(json::serialize(State().at("battleTeamDict").at("3")), R"([null,"m2","m1",null,null,null])");
    const json::object free = Call("warehouse", R"({"command":"refreshArenaStore"})");
    ASSERT_TRUE(Succeeded(free));
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 900) << "the week's first draw is free";
    EXPECT_TRUE(State().at("flags").at("weeklyAutoRefreshArenaStore").as_bool());
    ASSERT_TRUE(Succeeded(Call("warehouse", R"({"command":"refreshArenaStore"})")));
    // The second draw costs 400 of the 900 badges. The 500 left do not cover the third, whose
    // price is 600.
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 500);
    // The free draw is marked by its flag and is not part of this count.
    EXPECT_EQ(Int(State().at("flags"), "weeklyArenaStoreRefreshTimes"), 1);
    const std::string before = json::serialize(State());
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"refreshArenaStore"})")), "雪狐徽章余额不足") << "600 needed";
    EXPECT_EQ(json::serialize(State()), before);
    // The second assortment: 409024 at half price (1,500 coins), then three tickets for 150.
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyArenaStoreItem","index":0})")), "竞技币余额不足");
    // The assortment has two goods, so index 2 is the first past its end.
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyArenaStoreItem","index":2})")), "参数错误：index");
    // A new state makes the next draw the free first one again, with the first assortment in place
    // of the second.
    Player(1000, 0, 200);
    ASSERT_TRUE(Succeeded(Call("warehouse", R"({"command":"refreshArenaStore"})")));
    ASSERT_TRUE(Succeeded(Call("warehouse", R"({"command":"buyArenaStoreItem","index":0})")));
    // One ticket costs 50 of the 200 coins.
    EXPECT_EQ(Held(409013), 150);
    EXPECT_EQ(Held(409014), 1);
    // The 150 coins left would pay for another, so the refusal is due to the sale already made.
    EXPECT_EQ(Msg(Call("warehouse", R"({"command":"buyArenaStoreItem","index":0})")), "商品已售出");
}

}  // namespace
