// "activity" of the event bosses: the TA01 boss challenge once a game day, the TA02 bonfire's wood,
// its nightly stage reward, its boss waves and the invaders, as the client's pages call them.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/StateEdit.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using BossTestClock = std::chrono::system_clock;

// 2026-12-22 10:00:00 UTC (18:00 at UTC+8): the day window of the game.
const BossTestClock::time_point BOSS_DAY = std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + std::chrono::hours(10);

// Drives the service through JSON calls with a test-owned clock. Each test moves `now` or rewrites
// the stored state, then checks the replies and the saved record.
class EventBossServiceTest : public EntryServiceFixture {
protected:
    EventBossServiceTest() : EntryServiceFixture("event-boss-service") {}
    void SetUp() override {
        // The expected sums of the tests come from this table and the next: difficulty 3 with
        // addition 2 at 50 pays 500 + 100, difficulty 0 with addition 4 at 10 pays 100 + 30. A
        // pair that has no row, such as type 2 with value 40, is refused.
        Write("TA01BossDifficultyConfig", R"([{"difficulty":0,"rarity":7,"point":100},{"difficulty":1,"rarity":8,"point":200},
            {"difficulty":2,"rarity":9,"point":300},{"difficulty":3,"rarity":10,"point":500}])");
        Write("TA01BossAdditionConfig", R"([{"additionType":2,"additionValue":10,"point":30},
            {"additionType":2,"additionValue":50,"point":100},{"additionType":4,"additionValue":10,"point":30}])");
        Write("TA02BossFireRewardConfig", R"([{"level":1,"reward":{"rewardType":4,"itemId":409021,"count":20}},
            {"level":2,"reward":{"rewardType":4,"itemId":409021,"count":50}}])");
        Start();
        // The lambda captures the fixture and reads `now` at each call, so a test moves the
        // service's time just by changing the member, without setting the clock again.
        entry->SetClock([this] { return now; });
        for (const char* command : {"timedActivity01", "timedActivity02"})
            entry->SetActivityDuration(command, "2026-12-20T00:00:00+08:00", "2026-12-27T23:59:59+08:00");
        // The 500 pieces of item 409022 are the wood that addFuel spends. The tests count down
        // from this number, and one asks for 501 to go just past it.
        entry->SetGameData("u1", R"({"itemDataDict": {"4": [{"$type": "MaterialData", "id": 409022, "count": 500}]},
            "TA02Data": {"monsterInvadedCount": 0}})");
    }
    // `more` holds raw JSON fields without a leading comma, since the comma is added here. With
    // `"addCount":1` the request ends in `"operation":"addFuel","addCount":1}`; an empty `more`
    // adds nothing.
    json::object Op(const char* command, const std::string& operation, const std::string& more = "") {
        return Call("activity", std::string(R"({"command":")") + command + R"(","operation":")" + operation + "\"" +
                                    (more.empty() ? "" : "," + more) + "}");
    }
    // Folds a reply into one comparable string: "ok" for code 1, otherwise the refusal text. A
    // failed expectation therefore prints the service's own message.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Looks only in list "4" of the items and returns the first match. A missing dictionary or
    // item counts as 0, but a dictionary without a "4" list makes `at` throw.
    std::int64_t Held(int id) {
        const json::object state = State();
        const json::value* dict = state.if_contains("itemDataDict");
        if (!dict) return 0;
        for (const json::value& item : dict->at("4").as_array())
            if (item.at("id").as_int64() == id) return item.at("count").as_int64();
        return 0;
    }
    // Returns a copy, because the fetched state dies with this call. An absent key comes back as
    // JSON null, so an inequality check on it also passes when the field was never written.
    json::value TA02(const char* key) {
        const json::object state = State();
        const json::value* v = state.at("TA02Data").as_object().if_contains(key);
        return v ? *v : json::value(nullptr);
    }
    // Puts the end of the fire `secondsLeft` from the test's time; a negative value means a fire
    // already out. The whole state is fetched and stored again, so the wood, invaders and rewards
    // gathered earlier in the test are kept.
    void SetFire(double secondsLeft) {
        json::object state = State();
        const auto finish = std::chrono::floor<std::chrono::seconds>(now) +
                            std::chrono::seconds(static_cast<std::int64_t>(secondsLeft));
        state["TA02Data"].as_object()["fireFinishTime"] = backend::state::IsoText(finish);
        entry->SetGameData("u1", json::serialize(state));
    }
    // The time the service sees. It starts inside the event window set in SetUp and stands still
    // until a test changes it.
    BossTestClock::time_point now = BOSS_DAY;
};

TEST_F(EventBossServiceTest, TheTA01ChallengePaysItsPointsOnceADayAndALostOneCanBeRepeated) {
    EXPECT_EQ(Msg(Op("timedActivity01", "finishChallenge")), "没有进行中的Boss挑战");
    // 寒冬 500 + 速度 50 100: a start the client lost is simply started again.
    EXPECT_EQ(Msg(Op("timedActivity01", "startChallenge", R"("bossDifficulty":1,"bossAdditionDict":{})")), "ok");
    EXPECT_EQ(Msg(Op("timedActivity01", "startChallenge", R"("bossDifficulty":3,"bossAdditionDict":{"2":50})")), "ok");
    // The winning call carries no difficulty or additions: what is paid comes from the stored
    // start, here the second one.
    const json::object won = Op("timedActivity01", "finishChallenge");
    ASSERT_EQ(Msg(won), "ok");
    EXPECT_EQ(won.at("data").as_array().at(0).at("id").as_int64(), 409018);
    EXPECT_EQ(Held(409018), 600);
    // Difficulty 3 and addition 50 in the record show that the second start replaced the first,
    // which had asked for difficulty 1 and no additions.
    const json::object ta01 = State().at("TA01Data").as_object();
    EXPECT_EQ(ta01.at("bossChallengeCompleted"), json::value(true));
    EXPECT_EQ(ta01.at("bossDifficulty"), json::value(3));
    EXPECT_EQ(ta01.at("bossAdditionDict").at("2"), json::value(50));

    EXPECT_EQ(Msg(Op("timedActivity01", "startChallenge", R"("bossDifficulty":0,"bossAdditionDict":{})")), "今日Boss挑战已完成");
    EXPECT_EQ(Msg(Op("timedActivity01", "finishChallenge")), "今日Boss挑战已完成");
    // A full day later the completed mark no longer blocks a start. The new win adds 100 + 30 to
    // the 600 held, which gives 730.
    now += std::chrono::hours(24);
    EXPECT_EQ(Msg(Op("timedActivity01", "startChallenge", R"("bossDifficulty":0,"bossAdditionDict":{"4":10})")), "ok");
    EXPECT_EQ(Msg(Op("timedActivity01", "finishChallenge")), "ok");
    EXPECT_EQ(Held(409018), 730);
}

TEST_F(EventBossServiceTest, ABadBossParameterIsRefusedWithItsKeyAndChangesNothing) {
    // A fire that is out, with no boss, challenge or invader, lets the state refusals below be
    // reached. It has to be set before the snapshot, as it writes to the record itself.
    SetFire(-10);
    const std::string before = json::serialize(State());
    // Some rows pin the order of the checks: with no challenge running, a bad isWin or wave is
    // still reported as a parameter error, so parameters are checked before the challenge. Types
    // matter too: addCount as the string "3" is refused, while the wave test below sends digit
    // strings that are accepted.
    const struct {
        const char* command;
        const char* operation;
        const char* more;
        const char* msg;
    } cases[] = {
        {"timedActivity01", "startChallenge", R"("bossDifficulty":4,"bossAdditionDict":{})", "参数错误：bossDifficulty"},
        {"timedActivity01", "startChallenge", R"("bossDifficulty":-1,"bossAdditionDict":{})", "参数错误：bossDifficulty"},
        {"timedActivity01", "startChallenge", R"("bossAdditionDict":{})", "参数错误：bossDifficulty"},
        {"timedActivity01", "startChallenge", R"("bossDifficulty":0)", "参数错误：bossAdditionDict"},
        {"timedActivity01", "startChallenge", R"("bossDifficulty":0,"bossAdditionDict":{"5":10})", "参数错误：bossAdditionDict"},
        {"timedActivity01", "startChallenge", R"("bossDifficulty":0,"bossAdditionDict":{"2":40})", "参数错误：bossAdditionDict"},
        {"timedActivity01", "startChallenge", R"("bossDifficulty":0,"bossAdditionDict":{"2":"10"})", "参数错误：bossAdditionDict"},
        {"timedActivity02", "addFuel", R"("addCount":0)", "参数错误：addCount"},
        {"timedActivity02", "addFuel", R"("addCount":"3")", "参数错误：addCount"},
        {"timedActivity02", "addFuel", "", "参数错误：addCount"},
        {"timedActivity02", "addFuel", R"("addCount":501)", "燃料不足"},
        {"timedActivity02", "receiveBonfireReward", "", "没有可领取的奖励"},
        {"timedActivity02", "startChallenge", "", "Boss尚未出现"},
        {"timedActivity02", "finishChallenge", R"("isWin":true,"wave":1)", "没有进行中的Boss挑战"},
        {"timedActivity02", "finishChallenge", R"("isWin":1,"wave":1)", "参数错误：isWin"},
        {"timedActivity02", "finishChallenge", R"("isWin":true,"wave":0)", "参数错误：wave"},
        {"timedActivity02", "finishChallenge", R"("isWin":true,"wave":"x1")", "参数错误：wave"},
        {"timedActivity02", "killMonster", "", "没有入侵的怪物"},
        {"timedActivity02", "burnAll", "", "activity timedActivity02: unknown operation \"burnAll\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.more);
        EXPECT_EQ(Msg(Op(c.command, c.operation, c.more)), c.msg);
    }
    // The whole serialized state is compared, so a refusal that touched any field, even one
    // unrelated to the events, would fail here.
    EXPECT_EQ(json::serialize(State()), before);

    // 01:00 UTC on the 28th is 09:00 at UTC+8, nine hours after the window closed.
    now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 28} + std::chrono::hours(1);
    // The fetch of a later day counts a login day; the refusals after it change nothing.
    const std::string later = json::serialize(State());
    EXPECT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":1)")), "活动不在进行中");
    EXPECT_EQ(Msg(Op("timedActivity01", "startChallenge", R"("bossDifficulty":0,"bossAdditionDict":{})")), "活动不在进行中");
    EXPECT_EQ(json::serialize(State()), later);
}

TEST_F(EventBossServiceTest, WoodIsAcceptedAsFarAsItFitsAFullFire) {
    // Formats a moment the same way as SetFire, floored to whole seconds, so that the expected and
    // stored texts can be compared directly.
    const auto at = [this](double seconds) {
        return backend::state::IsoText(std::chrono::floor<std::chrono::seconds>(now) +
                                       std::chrono::seconds(static_cast<std::int64_t>(seconds)));
    };
    // A fire out since yesterday burns from now.
    SetFire(-86400);
    json::object reply = Op("timedActivity02", "addFuel", R"("addCount":1)");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at("addCount"), json::value(1));
    // The 600 s of one wood count from now. Added to the old finish time they would still end
    // 85800 s in the past.
    EXPECT_EQ(TA02("fireFinishTime"), json::value(at(600)));
    // 40000 s left: 77 more fit of the 100 asked.
    SetFire(40000);
    reply = Op("timedActivity02", "addFuel", R"("addCount":100)");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at("addCount"), json::value(77));
    EXPECT_EQ(reply.at("data").at("bossAppeared"), json::value(true));  // the tenth wood brought it
    // 40000 + 77 * 600 = 86200 s, under the 86400 s of a full day; one more wood would make 86800.
    EXPECT_EQ(TA02("fireFinishTime"), json::value(at(40000 + 77 * 600)));
    // Only the accepted wood is taken, 1 + 77 and not the 100 asked for. The invader count below
    // grows by the same 78, one for each wood burnt.
    EXPECT_EQ(Held(409022), 500 - 78);
    EXPECT_EQ(TA02("monsterInvadedCount"), json::value(78));
    // Pins the edge of a full fire: with 85799 s left one wood is still taken, with 85800 s none
    // is, although 85800 + 600 is exactly 86400. The refused call costs no wood, so 79 are spent
    // in all.
    SetFire(85799);
    EXPECT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":1)")), "ok");
    SetFire(85800);
    EXPECT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":1)")), "篝火燃料已满");
    EXPECT_EQ(Held(409022), 500 - 79);
}

TEST_F(EventBossServiceTest, TheNightSettlesTheStageThatIsPaidOnceEvenTheNextMorning) {
    // 60000 s left at 10:00 UTC: 42000 s at the settlement of 15:00 UTC, stage 1.
    SetFire(-1);
    // 100 wood at 600 s each give the 60000 s. The claim right after it is refused because the
    // night's settlement has not come yet.
    ASSERT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":100)")), "ok");
    EXPECT_EQ(Msg(Op("timedActivity02", "receiveBonfireReward")), "没有可领取的奖励");
    now += std::chrono::hours(6);  // 16:00 UTC, 00:00 at UTC+8
    EXPECT_NE(TA02("fireRewardStage"), json::value(1));  // nothing settles without a call
    // The claim call itself brings the overdue settlement about and then pays it, so the reward
    // does not depend on a call made at 15:00 UTC.
    json::object reply = Op("timedActivity02", "receiveBonfireReward");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").as_array().at(0).at("count"), json::value(20));
    // Once paid, the current stage is back at 0 and the stage reached moves to
    // `lastFireRewardStage`. The second claim finds nothing, and the 20 items stay 20.
    EXPECT_EQ(TA02("fireRewardStage"), json::value(0));
    EXPECT_EQ(TA02("lastFireRewardStage"), json::value(1));
    EXPECT_EQ(Msg(Op("timedActivity02", "receiveBonfireReward")), "没有可领取的奖励");
    EXPECT_EQ(Held(409021), 20);

    // A full fire at 10:00 UTC the next day is stage 2 at 15:00; left unclaimed that night, it is
    // still paid after the morning's reset.
    now += std::chrono::hours(18);
    // The first fire lasted 60000 s, until 02:40 UTC, so it is out by now and this wood starts a
    // new one.
    ASSERT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":144)")), "ok");
    now += std::chrono::hours(16);  // 02:00 UTC, 10:00 at UTC+8
    reply = Op("timedActivity02", "receiveBonfireReward");
    ASSERT_EQ(Msg(reply), "ok");
    // 50 is the reward of level 2 in the table. With the 20 of the first night the player holds
    // 70.
    EXPECT_EQ(reply.at("data").as_array().at(0).at("count"), json::value(50));
    EXPECT_EQ(TA02("fireRewardCanReceive"), json::value(false));
    EXPECT_EQ(Held(409021), 70);
}

TEST_F(EventBossServiceTest, BossWavesPayTheirFirstTenInTheFirstThreeChallengesAndRaiseTheBest) {
    SetFire(0);
    ASSERT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":40)")), "ok");  // the boss comes
    // The fourth round goes one past the paid ones, to show that a challenge can still be played
    // and raise the best wave without paying.
    for (int challenge = 1; challenge <= 4; ++challenge) {
        SCOPED_TRACE(challenge);
        json::object state = State();
        // Starting a challenge uses up the boss, so each round puts it back by hand instead of
        // burning more wood.
        state["TA02Data"].as_object()["bossAppeared"] = true;
        entry->SetGameData("u1", json::serialize(state));
        const std::int64_t before = Held(409021);
        ASSERT_EQ(Msg(Op("timedActivity02", "startChallenge")), "ok");
        EXPECT_EQ(TA02("challengeRewardCount"), json::value(std::min(challenge, 4)));
        EXPECT_EQ(TA02("bossAppeared"), json::value(false));
        // Waves are won in order from 1 up to 12, 13, 14 and 15 in the four rounds. Only the first
        // ten pay, 100 items together, so the waves after them must add nothing.
        for (int wave = 1; wave <= 11 + challenge; ++wave)
            ASSERT_EQ(Msg(Op("timedActivity02", "finishChallenge", R"("isWin":true,"wave":")" + std::to_string(wave) + "\"")), "ok");
        // A win that jumps ahead is refused, but the challenge stays open, as the loss reported
        // next is still accepted.
        EXPECT_EQ(Msg(Op("timedActivity02", "finishChallenge", R"("isWin":true,"wave":20)")), "参数错误：wave");
        EXPECT_EQ(Msg(Op("timedActivity02", "finishChallenge", R"("isWin":false,"wave":13)")), "ok");
        EXPECT_EQ(Held(409021) - before, challenge <= 3 ? 100 : 0);
        // The loss does not count towards the best: in the first round it names wave 13, yet the
        // best stays at 12.
        EXPECT_EQ(TA02("maxWave"), json::value(11 + challenge));
        // The loss has closed the challenge, so even a valid wave 1 is refused until the next
        // start.
        EXPECT_EQ(Msg(Op("timedActivity02", "finishChallenge", R"("isWin":true,"wave":1)")), "没有进行中的Boss挑战");
    }
}

TEST_F(EventBossServiceTest, AnOwedInvaderIsKilledForItsRewardOnce) {
    SetFire(0);
    // Two wood owe two invaders, which gives the loop exactly two kills at 5 items each. The third
    // kill is refused, and the count rests at 0.
    ASSERT_EQ(Msg(Op("timedActivity02", "addFuel", R"("addCount":2)")), "ok");
    for (int kill = 0; kill < 2; ++kill) {
        const json::object reply = Op("timedActivity02", "killMonster");
        ASSERT_EQ(Msg(reply), "ok");
        EXPECT_EQ(reply.at("data").at("rewards").at(0).at("count"), json::value(5));
        EXPECT_EQ(reply.at("data").at("itemDatas").at(0).at("id"), json::value(409021));
    }
    EXPECT_EQ(TA02("monsterInvadedCount"), json::value(0));
    EXPECT_EQ(Held(409021), 10);
    EXPECT_EQ(Msg(Op("timedActivity02", "killMonster")), "没有入侵的怪物");
}

}  // namespace
