// The login gifts, the clear-stage rebate and the video-ad rows over a stored game state: "data"
// "getSignReward", "getLevelPassedReward" and "welfareAd", under a clock of the test's own.
#include <chrono>
#include <string>

#include "backend/StateEdit.hpp"
#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;
using WelfarePagesClock = std::chrono::system_clock;

// Seven-day row d gives 100 (d + 1) gold, sign-in row d gives d + 1 badges.
std::string WelfarePagesSignTable() {
    // The seven rows of type 0 come first, then those of type 1. The reward type equals the sign
    // type, so row 6 of type 0 gives 700 gold and row 2 of type 1 gives 3 badges.
    std::string rows = "[";
    for (int type = 0; type < 2; ++type)
        for (int d = 0; d < 7; ++d) {
            // Only the opening bracket is there before the first row, so no comma precedes it.
            if (rows.size() > 1) rows += ",";
            rows += R"({"welfareSignType":)" + std::to_string(type) + R"(,"rewards":[{"rewardType":)" +
                    std::to_string(type) + R"(,"itemId":0,"count":)" + std::to_string(type == 0 ? 100 * (d + 1) : d + 1) + "}]}";
        }
    return rows + "]";
}
// Stage 1: two rows with normal and pass badges; stage 2: a pass-only row.
const char* WELFARE_PAGES_LEVELS = R"([
  {"index":0,"stage":1,"chapter":2,"level":4,"normalCount":10,"passCount":20},
  {"index":1,"stage":1,"chapter":2,"level":5,"normalCount":30,"passCount":40},
  {"index":7,"stage":2,"chapter":3,"level":1,"normalCount":0,"passCount":50}])";
// Row 0 needs one video and pays 300 gold; row 1 needs two and pays 5 badges. The different counts
// let a test stop halfway through a row.
const char* WELFARE_PAGES_ADS = R"([
  {"index":0,"watchCount":1,"reward":{"rewardType":0,"itemId":0,"count":300}},
  {"index":1,"watchCount":2,"reward":{"rewardType":1,"itemId":0,"count":5}}])";

// Runs the service over three small tables written for these tests, so the expected amounts follow
// from the rows above.
class WelfarePagesServiceTest : public EntryServiceFixture {
protected:
    WelfarePagesServiceTest() : EntryServiceFixture("welfare-pages-service") {}
    void SetUp() override {
        // The tables are written before Start, so the service finds them when it comes up.
        Write("WelfareSignConfig", WelfarePagesSignTable());
        Write("WelfareLevelConfig", WELFARE_PAGES_LEVELS);
        Write("WelfareAdConfig", WELFARE_PAGES_ADS);
        Start();
        // The lambda reads `now` at each call, so a test moves the service's time simply by
        // assigning to it.
        entry->SetClock([this] { return now; });
    }
    // Replaces the stored state of u1, so one test can run many cases in turn. Keys of `extra`
    // replace whole top-level values; nested objects are not merged.
    void Serve(const std::string& extra) {
        json::object state{{"gold", "0"}, {"snowFoxBadge", 0}, {"topChapter", 2}, {"topLevel", 4}};
        // The parsed value needs a name: looping over as_object() of a temporary would leave the
        // loop with a dangling reference.
        const json::value merged = json::parse(extra);
        for (const auto& [k, v] : merged.as_object()) state[k] = v;
        entry->SetGameData("u1", json::serialize(state));
    }
    json::object Data(const std::string& fields) { return Call("data", "{" + fields + "}"); }
    json::object Sign(int type) { return Data(R"("command":"getSignReward","type":)" + std::to_string(type)); }
    // `index` is pasted in as raw JSON text, not as a quoted string.
    json::object Level(const std::string& index) { return Data(R"("command":"getLevelPassedReward","index":)" + index); }
    json::object Ad(const char* operation, const std::string& index) {
        return Data(R"("command":"welfareAd","operation":")" + std::string(operation) + R"(","index":)" + index);
    }
    // Folds success into "ok", so one comparison covers both the code and the message.
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // Gold is stored as text and badges as a number; both come back as an integer here.
    std::int64_t Stored(const char* key) {
        const json::object state = State();
        const json::value& v = state.at(key);
        return v.is_string() ? std::stoll(std::string(v.as_string())) : v.to_number<std::int64_t>();
    }
    // Gives the JSON text of the flag, such as "[0]" or "true", or "none" if the flag or the whole
    // flags object is missing.
    std::string Flag(const char* key) {
        const json::object state = State();
        const json::value* flags = state.if_contains("flags");
        const json::value* v = flags ? flags->as_object().if_contains(key) : nullptr;
        return v ? json::serialize(*v) : "none";
    }
    // Works like Flag on adData. A stored string keeps its JSON quotes, so expected texts need
    // them too.
    std::string AdRecord(const char* key) {
        const json::object state = State();
        const json::value* ad = state.if_contains("adData");
        const json::value* v = ad ? ad->as_object().if_contains(key) : nullptr;
        return v ? json::serialize(*v) : "none";
    }

    WelfarePagesClock::time_point now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(3);
};

TEST_F(WelfarePagesServiceTest, AGiftIsTheRowOfTheStoredCountWhileItIsBelowTheLoginDays) {
    struct Case {
        int received, loginDays, type;
        const char* msg;
        int countAfter;
        const char* gold;  // seven-day gifts
        // The two kinds of gift share the count in countAfter but pay in different currencies, so
        // each case also shows that the other currency stayed at 0.
        std::int64_t badges;  // sign-in gifts
    } cases[] = {
        {0, 1, 0, "ok", 1, "100", 0},
        {1, 3, 0, "ok", 2, "200", 0},
        {6, 7, 0, "ok", 7, "700", 0},
        {4, 4, 0, "今日奖励已领取，明日再来", 4, "0", 0},
        {7, 9, 0, "七日奖励已全部领取", 7, "0", 0},
        {3, 9, 1, "请先领取七日奖励", 3, "0", 0},
        {9, 12, 1, "ok", 10, "0", 3},   // row 9 mod 7 of the sign-in rows
        {14, 20, 1, "ok", 15, "0", 1},  // the cycle starts again
        {12, 12, 1, "今日奖励已领取，明日再来", 12, "0", 0},
    };
    // The row is the received count mod 7: a count of 6 takes the seventh row, 700 gold, and a
    // count of 14 takes row 0, one badge.
    for (const Case& c : cases) {
        Serve(R"({"flags":{"welfare7DaysIndex":)" + std::to_string(c.received) + R"(},"statData":{"totalLoginDays":)" +
              std::to_string(c.loginDays) + "}}");
        // The claim is sent before the first fetch of the state, because a fetch can count a login
        // day. In the 4/4 case an extra day would make a gift due.
        EXPECT_EQ(Msg(Sign(c.type)), c.msg) << c.received << "/" << c.loginDays;
        EXPECT_EQ(Flag("welfare7DaysIndex"), std::to_string(c.countAfter)) << c.received;
        EXPECT_EQ(std::to_string(Stored("gold")), c.gold) << c.received;
        EXPECT_EQ(Stored("snowFoxBadge"), c.badges) << c.received;
        // && binds tighter than ?:, so "true" is expected just for a seven-day gift that was
        // given; refusals and sign-in gifts leave the flag unset.
        EXPECT_EQ(Flag("welfare7DaysChecked"), std::string(c.msg) == "ok" && c.type == 0 ? "true" : "none") << c.received;
    }
}

TEST_F(WelfarePagesServiceTest, AClearedRowGivesItsNormalBadgesThenItsPassBadgesOnce) {
    Serve("{}");
    EXPECT_EQ(Msg(Level("1")), "关卡未通关");  // 2-5 with the top at 2-4
    // Row 0 is stage 2-4, equal to the top level, so the top level itself counts as cleared.
    ASSERT_EQ(Msg(Level("0")), "ok");
    EXPECT_EQ(Stored("snowFoxBadge"), 10);
    EXPECT_EQ(Flag("levelNormalRewardReceived"), "[0]");
    EXPECT_EQ(Flag("levelPassRewardReceived"), "none");
    const json::object second = Level("0");
    ASSERT_EQ(Msg(second), "ok");
    // The reply carries the badges of this claim, 20, while the stored total is 10 + 20 = 30.
    EXPECT_EQ(second.at("data").as_int64(), 20);
    EXPECT_EQ(Stored("snowFoxBadge"), 30);
    EXPECT_EQ(Flag("levelPassRewardReceived"), "[0]");
    EXPECT_EQ(Msg(Level("0")), "已领取");
    EXPECT_EQ(Stored("snowFoxBadge"), 30);

    // A pass-only row gives its pass badges at once.
    Serve(R"({"topChapter":3,"topLevel":1})");
    // Index 7 belongs to the third row of the table, so the row is found by its index field and
    // not by its position.
    ASSERT_EQ(Msg(Level("7")), "ok");
    EXPECT_EQ(Stored("snowFoxBadge"), 50);
    EXPECT_EQ(Flag("levelNormalRewardReceived"), "none");
    EXPECT_EQ(Flag("levelPassRewardReceived"), "[7]");
}

TEST_F(WelfarePagesServiceTest, BadParametersAreRefusedAndChangeNothing) {
    // One gift of three days is received and the top chapter is beyond the rows, so a gift and the
    // rows are due and the refusals come from the parameters.
    Serve(R"({"flags":{"welfare7DaysIndex":1},"statData":{"totalLoginDays":3},"topChapter":9})");
    // The first fetch may itself count a login day. Taking the text after it keeps that out of the
    // comparison, since later fetches on the same day count nothing.
    const std::string before = json::serialize(State());
    struct Case {
        const char* fields;
        const char* msg;
    } cases[] = {
        {R"("command":"getSignReward")", "参数错误：type"},
        {R"("command":"getSignReward","type":2)", "参数错误：type"},
        {R"("command":"getSignReward","type":"0")", "参数错误：type"},
        {R"("command":"getLevelPassedReward")", "参数错误：index"},
        {R"("command":"getLevelPassedReward","index":3)", "参数错误：index"},  // no such row
        {R"("command":"getLevelPassedReward","index":-1)", "参数错误：index"},
        {R"("command":"getLevelPassedReward","index":1.5)", "参数错误：index"},
        {R"("command":"welfareAd","operation":"watchAd")", "参数错误：index"},
        {R"("command":"welfareAd","operation":"watchAd","index":5)", "参数错误：index"},
        {R"("command":"welfareAd","operation":"watchAd","index":-1)", "参数错误：index"},
        {R"("command":"welfareAd","operation":"receiveReward","index":-2)", "参数错误：index"},
        {R"("command":"welfareAd","operation":"receiveReward","index":4)", "参数错误：index"},
        {R"("command":"welfareAd","operation":"skipAd","index":0)", R"(data welfareAd: unknown operation "skipAd")"},
        {R"("command":"welfareAd","index":0)", R"(data welfareAd: unknown operation "")"},
    };
    // An index of -1 is refused for watchAd although receiveReward accepts it for the bonus. A
    // missing operation is reported as an empty one.
    for (const Case& c : cases) EXPECT_EQ(Msg(Data(c.fields)), c.msg) << c.fields;
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(WelfarePagesServiceTest, VideosWaitForTheCoolDownAndRowsAndTheBonusAreReceivedOnce) {
    Serve("{}");
    const json::object watched = Ad("watchAd", "1");
    ASSERT_EQ(Msg(watched), "ok");
    // The first video opens a wait of five minutes, and the reply and the stored record hold the
    // same end time.
    const std::string available = backend::state::IsoText(now + std::chrono::minutes(5));
    EXPECT_EQ(std::string(watched.at("data").as_string()), available);
    EXPECT_EQ(AdRecord("welfareAdAvailableTime"), "\"" + available + "\"");
    // Row 1 has one of its two videos.
    EXPECT_EQ(Msg(Ad("receiveReward", "1")), "观看视频次数不足");
    now += std::chrono::minutes(4) + std::chrono::seconds(55);
    EXPECT_EQ(Msg(Ad("watchAd", "1")), "视频冷却中");
    EXPECT_EQ(AdRecord("welfareAdProgressDict"), R"({"1":1})");
    // Now exactly five minutes have passed, and the end time itself is already allowed.
    now += std::chrono::seconds(5);
    ASSERT_EQ(Msg(Ad("watchAd", "1")), "ok");
    // The wait is over again, so the refusal that follows comes from the row's two videos being
    // watched.
    now += std::chrono::minutes(5);
    EXPECT_EQ(Msg(Ad("watchAd", "1")), "该奖励所需视频已看完");
    // Index -1 asks for the bonus, which waits until the rewards of both rows are received.
    EXPECT_EQ(Msg(Ad("receiveReward", "-1")), "还有未领取的奖励");
    ASSERT_EQ(Msg(Ad("receiveReward", "1")), "ok");
    EXPECT_EQ(Stored("snowFoxBadge"), 5);
    EXPECT_EQ(Msg(Ad("receiveReward", "1")), "已领取");
    ASSERT_EQ(Msg(Ad("watchAd", "0")), "ok");
    now += std::chrono::minutes(5);
    ASSERT_EQ(Msg(Ad("receiveReward", "0")), "ok");
    EXPECT_EQ(Stored("gold"), 300);
    const json::object bonus = Ad("receiveReward", "-1");
    ASSERT_EQ(Msg(bonus), "ok");
    // Looks for the item id anywhere in the reply, so the test does not depend on the shape of the
    // reward.
    EXPECT_NE(json::serialize(bonus.at("data")).find("409002"), std::string::npos) << json::serialize(bonus);
    EXPECT_EQ(Msg(Ad("receiveReward", "-1")), "已领取");
    // The list keeps the order of the claims, and the bonus is recorded in it as -1.
    EXPECT_EQ(AdRecord("welfareAdRewardReceived"), "[1,0,-1]");

    // The game clock's midnight is no reset: the record is kept until 08:00 (UTC+8).
    now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(23) + std::chrono::minutes(59);
    EXPECT_EQ(Msg(Ad("receiveReward", "-1")), "已领取");
    now += std::chrono::minutes(1);  // 08:00 UTC+8: every row from zero, no cool-down

    // Row 0 was watched and received before the reset, so success here shows that its count and
    // the received list start over. Row 1's two videos are gone from the progress as well.
    ASSERT_EQ(Msg(Ad("watchAd", "0")), "ok");
    EXPECT_EQ(AdRecord("welfareAdProgressDict"), R"({"0":1})");
    EXPECT_EQ(AdRecord("welfareAdRewardReceived"), "[]");
}

TEST_F(WelfarePagesServiceTest, EachGameDayWithAFetchOfTheOwnDataCountsOneLoginDay) {
    Serve("{}");
    // Reading the count is itself the fetch that counts the day, so the loop below calls this once
    // per step.
    const auto loginDays = [this] { return State().at("statData").at("totalLoginDays").to_number<std::int64_t>(); };
    // The game day turns at 08:00 UTC+8, midnight UTC; `now` starts at 11:00 of 10 March, game time.
    const auto day11 = std::chrono::sys_days{std::chrono::year{2026} / 3 / 11};
    struct Step {
        WelfarePagesClock::time_point at;
        std::int64_t days;
    } steps[] = {
        {now, 1},
        {now + std::chrono::hours(2), 1},            // the same day counts once
        {day11 - std::chrono::seconds(1), 1},        // 07:59:59 of the next morning
        {day11, 2},                                  // the reset
        {day11 + std::chrono::hours(24 * 3), 3},     // days without a sign-in count nothing
        {day11 + std::chrono::hours(24 * 2), 3},     // a clock set back counts nothing
    };
    // The steps build on one stored state and their order matters: the last one lies a day before
    // the step that precedes it.
    for (const Step& step : steps) {
        // The times in `steps` were computed before the loop, so this assignment does not shift
        // them.
        now = step.at;
        EXPECT_EQ(loginDays(), step.days);
    }
    // The counted days are the gifts to receive: three, then none until the next day.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Msg(Sign(0)), "ok") << i;
    EXPECT_EQ(Msg(Sign(0)), "今日奖励已领取，明日再来");
    EXPECT_EQ(Flag("welfare7DaysIndex"), "3");
}

}  // namespace
