// The space-time storm of "data" "STS": one boss per server shared by its players, the damage
// board, the daily challenges and box, and refusals that change nothing.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "backend/StateEdit.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using Clock = std::chrono::system_clock;

// 2026-01-05 02:00 UTC, a Monday at 10:00 of the game clock (UTC+8).
const Clock::time_point WORLD_BOSS_START = Clock::time_point(std::chrono::seconds(1767578400));
constexpr std::uint64_t WORLD_BOSS_HP = 1000000;  // the fixture's first part; the others have none

// Two players, u1 and u2, act on one boss. Calls go out as u1 unless the second flag is set, and
// State reads u1's stored data.
class WorldBossServiceTest : public EntryServiceFixture {
protected:
    WorldBossServiceTest() : EntryServiceFixture("world-boss-service") {}
    void SetUp() override {
        Start();
        entry->SetClock([this] { return now; });
        for (const char* uid : {"u1", "u2"}) Serve(uid, true);
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server->IssueTicket(env, "u2") + "\"}");
        // Kept beside the fixture's own token so that Sts can switch between the players.
        secondToken = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    // Replaces the player's whole state, the storm data included, so a call in mid-test also wipes
    // that player's progress. The team has six slots, the first held by the member "u1-m" or
    // "u2-m" and the rest null. Without a team the battleTeamDict key is missing altogether.
    void Serve(const std::string& uid, bool withTeam) {
        json::object state{{"gold", "0"},
                           {"snowFoxBadge", 0},
                           {"commanderLevel", 7},
                           {"userInfo", json::object{{"username", "name_" + uid}, {"avatar", "Avatar03"}}},
                           {"characterDatas", json::array{json::object{{"uuid", uid + "-m"}, {"id", 1001}, {"career", 101}}}}};
        if (withTeam)
            state["battleTeamDict"] = json::object{{"7", json::array{json::value(uid + "-m"), nullptr, nullptr, nullptr, nullptr, nullptr}}};
        entry->SetGameData(uid, json::serialize(state));
    }
    // The fields are raw JSON members and must not end with a comma, because the closing brace
    // follows directly.
    json::object Sts(const std::string& fields, bool second = false) {
        const std::string params = R"({"command":"STS",)" + fields + "}";
        if (!second) return Call("data", params);
        // The request is sent with whatever token holds, so the two are exchanged for one call and
        // then put back. The swaps must stay paired, or later calls would act as the wrong player.
        std::swap(token, secondToken);
        json::object reply = Call("data", params);
        std::swap(token, secondToken);
        return reply;
    }
    json::object Op(const std::string& operation, bool second = false) {
        return Sts(R"("operation":")" + operation + "\"", second);
    }
    // Takes the damage list as raw JSON, so that tests can send elements which are malformed or of
    // the wrong kind.
    json::object Finish(const std::string& damages, bool second = false) {
        return Sts(R"("operation":"finishChallenge","damages":)" + damages, second);
    }
    // A started and finished challenge; the finish's reply.
    json::object Challenge(std::uint64_t damage, bool second = false) {
        EXPECT_EQ(Msg(Op("startChallenge", second)), "ok");
        // The damage travels as decimal text inside a list with one entry per boss part. A single
        // entry hits the first part, the one that has hit points.
        return Finish(R"([")" + std::to_string(damage) + R"("])", second);
    }
    json::object Boss() { return Op("fetchBossInfo").at("data").as_object(); }
    // Folds success and refusal into one string, so a single comparison covers both and a failed
    // check prints the refusal.
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // The conversion accepts either integer kind that the JSON parser may have chosen, where
    // as_int64 would throw on an unsigned value.
    static std::uint64_t Hp(const json::object& boss) { return boss.at("currentHps").at(0).to_number<std::uint64_t>(); }
    static json::object Storm(const json::object& state) { return state.at("STSData").as_object(); }

    Clock::time_point now = WORLD_BOSS_START;
    std::string secondToken;
};

// The boss goes from 1000000 to 700000 by u1 and to 200000 by u2. The boss and the board are
// shared, while the challenge count, the damage and the reward belong to each player.
TEST_F(WorldBossServiceTest, AFinishTakesTheDamageFromTheSharedHitPointsAndRanksIt) {
    EXPECT_EQ(Hp(Boss()), WORLD_BOSS_HP);
    const json::object reply = Challenge(300000);
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at(0).at("count").as_int64(), 1000);
    // Gold is kept as text in the state, unlike the badges, which are a number.
    EXPECT_EQ(State().at("gold").as_string(), "1000");
    ASSERT_EQ(Msg(Challenge(500000, true)), "ok");
    const json::object boss = Op("fetchBossInfo", true).at("data").as_object();
    EXPECT_EQ(Hp(boss), 200000u) << "both players' damage came off one boss";
    ASSERT_EQ(boss.at("damageInfos").as_array().size(), 2u);
    // The boss's damage list has u1 first although u2 dealt more, whereas the leaderboard below
    // puts u2 first with the higher damage.
    EXPECT_EQ(boss.at("damageInfos").at(0).at("source").at("username").as_string(), "name_u1");
    EXPECT_EQ(Storm(State()).at("challengeCount").as_int64(), 1);
    EXPECT_EQ(Storm(State()).at("damage").to_number<std::uint64_t>(), 300000u);

    const json::object rank = Op("fetchRanking").at("data").as_object();
    EXPECT_EQ(rank.at("ranking").as_int64(), 2);
    EXPECT_EQ(rank.at("damage").to_number<std::uint64_t>(), 300000u);
    const json::array board = Sts(R"("operation":"fetchLeaderboard","isPrevious":false)").at("data").as_array();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].at("userInfo").at("uid").as_string(), "u2");
    EXPECT_EQ(board[0].at("ranking").as_int64(), 1);
    EXPECT_EQ(board[0].at("level").as_int64(), 7);
    EXPECT_EQ(board[0].at("team").at(0).at("uuid").as_string(), "u2-m");
    // Empty team slots are kept as null, so the position of each member survives in the board
    // entry.
    EXPECT_TRUE(board[0].at("team").at(1).is_null());
    EXPECT_TRUE(Sts(R"("operation":"fetchLeaderboard","isPrevious":true)").at("data").as_array().empty());

    // A week later the board is the previous period's.
    now += std::chrono::hours(24 * 7);
    EXPECT_TRUE(Sts(R"("operation":"fetchLeaderboard","isPrevious":false)").at("data").as_array().empty());
    EXPECT_EQ(Sts(R"("operation":"fetchLeaderboard","isPrevious":true)").at("data").as_array().size(), 2u);
}

TEST_F(WorldBossServiceTest, AKilledBossWaitsItsReviveTimeAndComesBackOneLevelStronger) {
    // Damage equal to the hit points left is allowed and kills the boss; a refusal needs more than
    // that.
    ASSERT_EQ(Msg(Challenge(WORLD_BOSS_HP)), "ok");
    json::object boss = Boss();
    EXPECT_EQ(Hp(boss), 0u);
    // The death is not counted while the boss waits. The count rises to 1 once it is back, as
    // checked further down.
    EXPECT_EQ(boss.at("deadCount").as_int64(), 0);
    // The killing hit's entry gives the revive time in milliseconds since the epoch, and the boss
    // gives the same instant as text.
    EXPECT_EQ(boss.at("damageInfos").at(0).at("reviveTimestamp").as_int64(),
              std::chrono::duration_cast<std::chrono::milliseconds>((WORLD_BOSS_START + std::chrono::hours(1)).time_since_epoch())
                  .count());
    EXPECT_EQ(boss.at("reviveTime").as_string(), backend::state::IsoText(WORLD_BOSS_START + std::chrono::hours(1)));
    EXPECT_EQ(Msg(Op("startChallenge", true)), "时空风暴正在刷新");
    now += std::chrono::minutes(59);
    EXPECT_EQ(Msg(Op("startChallenge", true)), "时空风暴正在刷新");
    // Exactly one hour after the kill the boss is back, so the end of the wait is inclusive. No
    // call triggers the revival; it follows from the clock when the boss is next read.
    now += std::chrono::minutes(1);
    boss = Boss();
    EXPECT_EQ(Hp(boss), WORLD_BOSS_HP);
    EXPECT_EQ(boss.at("deadCount").as_int64(), 1);
    EXPECT_EQ(boss.at("aliveDays").as_int64(), 0);
    EXPECT_EQ(Msg(Op("startChallenge", true)), "ok");
    // Days alive count on the game clock.
    now += std::chrono::hours(24 * 2);
    EXPECT_EQ(Boss().at("aliveDays").as_int64(), 2);
}

TEST_F(WorldBossServiceTest, EveryRefusalChangesNothing) {
    // The before step brings the service to the edge of the refusal, and call makes the one
    // request that must fail.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<json::object()> call;
        const char* msg;
    };
    // The number ending in 616 is 2^64, one too large to parse, while the one ending in 615 still
    // parses and is refused for exceeding the hit points. In the list "5","1" the first damage
    // would fit, but the second part has none to lose, and the whole finish is refused without
    // taking the 5.
    const Case cases[] = {
        {"fourth challenge", [this] { for (int i = 0; i < 3; ++i) Challenge(1); }, [this] { return Op("startChallenge"); },
         "挑战次数不足"},
        {"boss reviving", [this] { Challenge(WORLD_BOSS_HP, true); }, [this] { return Op("startChallenge"); },
         "时空风暴正在刷新"},
        {"empty team", [this] { Serve("u1", false); }, [this] { return Op("startChallenge"); }, "出战人数错误"},
        {"more damages than parts", [this] { Op("startChallenge"); },
         [this] { return Finish(R"(["1","1","1","1","1","1","1"])"); }, "伤害数量超过Boss部位数"},
        {"finish without a start", [] {}, [this] { return Finish(R"(["5"])"); }, "没有进行中的挑战"},
        {"damage no number", [this] { Op("startChallenge"); }, [this] { return Finish(R"(["12a"])"); }, "参数错误：damages"},
        {"damage past 64 bits", [this] { Op("startChallenge"); },
         [this] { return Finish(R"(["18446744073709551616"])"); }, "参数错误：damages"},
        {"negative damage", [this] { Op("startChallenge"); }, [this] { return Finish("[-1]"); }, "参数错误：damages"},
        {"damage past the hit points left", [this] { Op("startChallenge"); },
         [this] { return Finish(R"(["18446744073709551615"])"); }, "伤害超过Boss剩余生命值"},
        {"damage on a part without hit points", [this] { Challenge(10); Op("startChallenge"); },
         [this] { return Finish(R"(["5","1"])"); }, "伤害超过Boss剩余生命值"},
        {"box before three", [this] { Challenge(1); Challenge(1); }, [this] { return Op("receiveDailyReward"); },
         "挑战次数未达标"},
        {"box twice", [this] { for (int i = 0; i < 3; ++i) Challenge(1); Op("receiveDailyReward"); },
         [this] { return Op("receiveDailyReward"); }, "今日宝箱已开启"},
        {"board without period", [] {}, [this] { return Sts(R"("operation":"fetchLeaderboard","isPrevious":1)"); },
         "参数错误：isPrevious"},
        {"unknown operation", [] {}, [this] { return Op("killBoss"); }, "未知的操作"},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp and will run TearDown at the end, so calling
        // them in this order keeps the pairs matched. The member now is not reset by SetUp, so the
        // moved date stays.
        TearDown();
        now += std::chrono::hours(24 * 30);  // a fresh day for each case
        SetUp();
        c.before();
        // Both snapshots are taken after the preparation, so its own changes do not count. The
        // boss is read after the player's state is saved, so that read must leave the player's
        // state alone as well.
        const std::string state = entry->StoredGameData("u1");
        const std::string boss = json::serialize(Boss());
        EXPECT_EQ(Msg(c.call()), c.msg) << c.name;
        EXPECT_EQ(entry->StoredGameData("u1"), state) << c.name;
        EXPECT_EQ(json::serialize(Boss()), boss) << c.name;
    }
}

// Three finished challenges are both the daily limit and the condition for the box, so one day's
// play reaches both.
TEST_F(WorldBossServiceTest, TheDayResetsTheChallengesAndTheBox) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Msg(Challenge(10)), "ok");
    ASSERT_EQ(Msg(Op("receiveDailyReward")), "ok");
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), 50);
    EXPECT_EQ(Msg(Op("startChallenge")), "挑战次数不足");
    // A started challenge does not count until finished, and does not survive the day.
    now += std::chrono::hours(14);  // past midnight at UTC+8
    ASSERT_EQ(Msg(Op("startChallenge")), "ok");
    // The start has already moved the storm data to the new day, which clears the count and the
    // box flag, but it adds nothing to the count itself.
    EXPECT_EQ(Storm(State()).at("challengeCount").as_int64(), 0);
    EXPECT_FALSE(Storm(State()).at("dailyRewardReceived").as_bool());
    now += std::chrono::hours(24);
    // The challenge was started the day before, so its finish is refused as if none had been
    // started.
    EXPECT_EQ(Msg(Finish(R"(["10"])")), "没有进行中的挑战");
}

}  // namespace
