// The main field's battle commands of the entry service, its online check and the event durations, called as
// the client calls them.
#include <array>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"

namespace {

namespace json = boost::json;

// The path is relative, so the tests have to run from a directory that contains assets/Backend.
// Both the backend and the entry service read from it.
const char* BATTLE_FIXTURES = "assets/Backend";
// Six empty slots as JSON text: the test uploads this as a whole team and also parses it for the
// comparison.
const char* EMPTY_TEAM = "[null,null,null,null,null,null]";

// Gives each test a fresh backend and entry service, and wraps the battle functions in helpers
// that send what a client would send. Calls go through HandleInProcess, so no socket is involved.
// State written by one test is gone in the next, because the framework builds a new fixture object
// per test.
class BattleServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend has to exist before the entry service, which is built on a reference to it.
        server.emplace(backend::BackendOptions{.fixtureDir = BATTLE_FIXTURES, .decoder = backend::PlainEnvelopeDecoder()});
        entry.emplace(*server, BATTLE_FIXTURES);
        // The tests run in the environment of the first listed server. An empty server list makes
        // at(0) throw, which ends the test here instead of in a later call.
        env = entry->Servers().at(0).envId;
    }

    // Signs the user in with a freshly issued ticket and returns the access token from the reply.
    // A refused sign-in has no such token, so the lookups throw.
    std::string Token(const std::string& uid) {
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                             R"({"ticket":")" + server->IssueTicket(env, uid) + "\"}");
        return std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }

    // The function's own reply {"code", "msg", "data"}.
    json::object Call(const std::string& function, const std::string& params, const std::string& uid = "u1") {
        // One sign-in per user and test: later calls reuse the token, so calls with the same uid
        // belong to the same session.
        if (!tokens.contains(uid)) tokens[uid] = Token(uid);
        // The parameters travel as a JSON string inside the body, not as a nested object:
        // {"speed":3} goes out as {"data":"{\"speed\":3}"}. That is why callers pass text and
        // serialize does the escaping.
        const std::string body = json::serialize(json::object{{"data", params}});
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function,
                                             "Bearer " + tokens[uid], "application/json", body);
        // A refused command still has to come back as status 200 with an empty outer code. The
        // refusal itself sits in the inner reply that is returned, so these checks hold for good
        // and bad input alike.
        EXPECT_EQ(reply.status, 200);
        const json::value outer = json::parse(reply.body);
        EXPECT_EQ(outer.at("code").as_string(), "") << reply.body;
        return outer.at("data").as_object();
    }
    json::object Battle(const std::string& command, const std::string& fields, const std::string& uid = "u1") {
        // `fields` is the bare inside of a JSON object, without braces. "speed":3 gives
        // {"command":"changeBattleSpeed","speed":3}, and an empty text adds no comma, so the
        // result stays valid JSON.
        return Call("battle", R"({"command":")" + command + "\"" + (fields.empty() ? "" : "," + fields) + "}", uid);
    }
    json::object State(const std::string& uid = "u1") {
        // Reads the state through the same function a client uses. It may differ from
        // StoredGameData, which returns the stored text directly.
        return Call("fetchGameData", "{}", uid).at("data").as_object();
    }

    // The inner code is the number 1 on success, unlike the outer code, which is a text and empty
    // on success.
    static bool Succeeded(const json::object& reply) { return reply.at("code").as_int64() == 1; }
    // The counts of a reward list by reward type.
    static std::map<int, std::uint64_t> Counts(const json::value& rewards) {
        // Entries of the same type are added up, so the order and the splitting of a reward list
        // do not matter. An unexpected type still shows, as an extra key in the map.
        std::map<int, std::uint64_t> counts;
        for (const json::value& r : rewards.as_array())
            counts[r.at("rewardType").to_number<int>()] += r.at("count").to_number<std::uint64_t>();
        return counts;
    }
    json::object Wave(int scene, bool energyOnly = false, const std::string& uid = "u1") {
        // The field type is fixed to 0, which is the one calculateRewards accepts in these tests.
        // Other values are written out by hand where their refusal is tested.
        return Battle("calculateRewards",
                      R"("scene":)" + std::to_string(scene) + R"(,"isInBattle":true,"commanderEnergyOnly":)" +
                          (energyOnly ? "true" : "false") + R"(,"battleFieldType":0)",
                      uid);
    }
    // The stored top one level short of `chapter`-3, a level end claimed, then the progress uploaded.
    void ReachChapter(int chapter, const std::string& uid = "u1") {
        // Brings the stored progress to the given chapter in three steps. For chapter 7 it stores
        // top 7-2, claims one level end with a scene 1 wave, then uploads top 7-3. The wave leaves
        // rewards waiting to be claimed, which a caller that counts claims has to allow for.
        const std::string c = std::to_string(chapter);
        json::object stored = json::parse(entry->StoredGameData(uid)).as_object();
        // Only the two top fields are overwritten; the rest of the player's state, such as
        // uploaded teams, is written back as it was read.
        stored["topChapter"] = chapter;
        stored["topLevel"] = 2;
        entry->SetGameData(uid, json::serialize(stored));
        // This has to come before the upload: without a claimed level end the step from level 2 to
        // level 3 is refused. A failed assertion here leaves only this helper, and the calling
        // test runs on with a failure recorded.
        ASSERT_TRUE(Succeeded(Wave(1, false, uid)));
        ASSERT_TRUE(Succeeded(Battle("uploadLevelInfo",
                                     R"("currentChapter":)" + c +
                                         R"(,"currentLevel":2,"currentTimeline":0,)"
                                         R"("currentTimelineLevel":0,"topChapter":)" +
                                         c +
                                         R"(,"topLevel":3,"topTimelineLevel":0,)"
                                         R"("speedEngineRemainTime":40)",
                                     uid)));
    }

    // Declared before the entry service, so it is destroyed after it. The entry service refers to
    // this object for its whole life.
    std::optional<backend::LocalBackend> server;
    std::optional<backend::EntryService> entry;
    std::string env;
    std::map<std::string, std::string> tokens;
};

TEST_F(BattleServiceTest, TheBattleSpeedIsStoredAndReturned) {
    // The reply carries the accepted value back, and the fetched state has to agree with it.
    const json::object reply = Battle("changeBattleSpeed", R"("speed":3)");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").as_int64(), 3);
    EXPECT_EQ(State().at("battleSpeed").as_int64(), 3);
    // The values sit just outside what is accepted (0 and 4), have the wrong type (a text, a
    // fraction) or are missing. In each case the message has to name the field.
    for (const char* bad : {R"("speed":0)", R"("speed":4)", R"("speed":"2")", R"("speed":1.5)", ""}) {
        SCOPED_TRACE(bad);
        const json::object refused = Battle("changeBattleSpeed", bad);
        EXPECT_FALSE(Succeeded(refused));
        EXPECT_NE(std::string(refused.at("msg").as_string()).find("speed"), std::string::npos);
    }
    // Five refusals later the stored speed is still the 3 set at the start.
    EXPECT_EQ(State().at("battleSpeed").as_int64(), 3);
}

// count = base + perChapter x chapter of waveRewards.json; the chapter is the stored one.
TEST_F(BattleServiceTest, WaveRewardsFollowTheStoredChapterAndTheWaveKind) {
    // Expected counts are keyed by reward type. For scene 0, type 0 gives 30 in chapter 1 and 60
    // in chapter 4, which fits 20 + 10 x chapter; type 1 gives 3 and 6, which fits 2 + chapter;
    // type 9 stays at 1.
    struct Case {
        int chapter;
        int scene;
        std::map<int, std::uint64_t> counts;
    };
    const Case cases[] = {
        {1, 0, {{0, 30}, {1, 3}, {9, 1}}},
        {4, 0, {{0, 60}, {1, 6}, {9, 1}}},
        {2, 1, {{0, 120}, {1, 12}, {7, 7}, {9, 2}}},
        {5, 2, {{0, 700}, {1, 70}, {7, 45}, {9, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.scene));
        // The chapters run 1, 4, 2, 5, so the stored chapter also goes back once. That works
        // because the helper writes the top directly before it uploads.
        ReachChapter(c.chapter);
        // The helper has already played a wave of its own. It does not disturb the counts, because
        // a reply lists the rewards of its own call and not the sum still waiting.
        const json::object reply = Wave(c.scene);
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        EXPECT_EQ(Counts(reply.at("data")), c.counts);
        for (const json::value& r : reply.at("data").as_array()) EXPECT_EQ(r.at("itemId").as_int64(), 0);
    }
}

TEST_F(BattleServiceTest, ClaimedRewardsAreCreditedOnce) {
    // Two full waves in the starting chapter give 30 gold and 3 books each, so 60 and 6 wait to be
    // claimed. The third wave is energy only and must add nothing to them.
    ASSERT_TRUE(Succeeded(Wave(0)));
    ASSERT_TRUE(Succeeded(Wave(0)));
    ASSERT_TRUE(Succeeded(Wave(0, true)));
    const json::object claim = Battle("receiveBattleRewards", "");
    ASSERT_TRUE(Succeeded(claim)) << json::serialize(claim);
    // Energy is taken in battle, never claimed.
    EXPECT_EQ(Counts(claim.at("data").at("rewards")), (std::map<int, std::uint64_t>{{0, 60}, {1, 6}}));
    EXPECT_TRUE(claim.at("data").at("itemDatas").as_array().empty());
    json::object state = State();
    // The new player starts with 2000 gold and 100 books, so the claim leads to 2060 and 106. Both
    // amounts are stored as texts.
    EXPECT_EQ(state.at("gold").as_string(), "2060");
    EXPECT_EQ(state.at("expBook").as_string(), "106");
    // The waiting rewards are cleared by the claim, which is what makes the second claim below
    // come out empty.
    EXPECT_TRUE(state.at("battleRewards").is_null());

    // Claiming with nothing waiting is a success with an empty list, not a refusal, and the gold
    // stays as it was.
    const json::object again = Battle("receiveBattleRewards", "");
    ASSERT_TRUE(Succeeded(again));
    EXPECT_TRUE(again.at("data").at("rewards").as_array().empty());
    EXPECT_EQ(State().at("gold").as_string(), "2060");
}

TEST_F(BattleServiceTest, GoldPast64BitsIsAddedExactly) {
    // The stored amount is already larger than an unsigned 64-bit number can hold. A chapter 1
    // wave adds 30: 99999999999999999999 + 30 = 100000000000000000029, so a sum through an integer
    // or a double would show.
    entry->SetGameData("u1", R"({"gold":"99999999999999999999","currentChapter":1})");
    ASSERT_TRUE(Succeeded(Wave(0)));
    ASSERT_TRUE(Succeeded(Battle("receiveBattleRewards", "")));
    EXPECT_EQ(State().at("gold").as_string(), "100000000000000000029");
}

TEST_F(BattleServiceTest, EachPlayerClaimsOnlyTheirOwnRewards) {
    // The first player earns, then the second claims. The second claim must find nothing and must
    // also leave the first player's rewards in place, which the last line shows.
    ASSERT_TRUE(Succeeded(Wave(2)));
    const json::object other = Battle("receiveBattleRewards", "", "u2");
    ASSERT_TRUE(Succeeded(other));
    EXPECT_TRUE(other.at("data").at("rewards").as_array().empty());
    EXPECT_EQ(State("u2").at("gold").as_string(), "2000");
    EXPECT_FALSE(Battle("receiveBattleRewards", "").at("data").at("rewards").as_array().empty());
}

TEST_F(BattleServiceTest, APlayerWithAFixtureOfItsOwnStartsFromIt) {
    // The field travelCount serves as the marker: it is present for the player with its own
    // fixture and absent for one without.
    EXPECT_EQ(State("local-traveller").at("travelCount").as_int64(), 1);
    EXPECT_FALSE(State("u2").contains("travelCount")) << "the others start from the shared template";
}

TEST_F(BattleServiceTest, TheTeamAndTheProgressAreStored) {
    // The order of the slots and the empty slot between two members have to survive, since the
    // comparison is on the whole array.
    const std::string team = R"(["starter-2",null,"starter-1",null,null,null])";
    const json::object uploaded = Battle("uploadBattleTeam", R"("battleFieldType":0,"team":)" + team);
    ASSERT_TRUE(Succeeded(uploaded));
    EXPECT_EQ(uploaded.at("data"), json::parse(team)) << "the answer is the stored team";
    // Field type 1 takes a team although calculateRewards refuses it. The two uploads must land
    // under separate keys.
    ASSERT_TRUE(Succeeded(Battle("uploadBattleTeam", R"("battleFieldType":1,"team":)" + std::string(EMPTY_TEAM))));
    // Runs after the team uploads on purpose: the state is read, changed and stored again here,
    // and the teams must still be there afterwards.
    ReachChapter(7);
    const json::object state = State();
    // Teams are kept under the field type written as a text, so "0" and "1" are the keys.
    EXPECT_EQ(state.at("battleTeamDict").at("0"), json::parse(team));
    EXPECT_EQ(state.at("battleTeamDict").at("1"), json::parse(EMPTY_TEAM));
    EXPECT_EQ(state.at("currentChapter").as_int64(), 7);
    EXPECT_EQ(state.at("currentLevel").as_int64(), 2);
    EXPECT_EQ(state.at("topChapter").as_int64(), 7);
    EXPECT_EQ(state.at("topLevel").as_int64(), 3);
    EXPECT_EQ(state.at("speedEngineRemainTime").as_int64(), 40);
    EXPECT_EQ(state.at("timelineLevelDict").at("0").as_int64(), 0);
}

// The top moves one level per level end (an elite or boss wave) claimed since the stored top; an
// upload lost on the way is caught up by the next; a jump is refused and changes nothing.
TEST_F(BattleServiceTest, ProgressMovesOnlyAsFarAsTheClaimedLevelEnds) {
    // Takes the four numbers that matter to the progress rule and sends the remaining fields as
    // zero, because a missing field is refused for its own reason.
    auto upload = [this](int chapter, int level, int topChapter, int topLevel) {
        return Battle("uploadLevelInfo", R"("currentChapter":)" + std::to_string(chapter) + R"(,"currentLevel":)" +
                                             std::to_string(level) + R"(,"currentTimeline":0,"currentTimelineLevel":0,)" +
                                             R"("topChapter":)" + std::to_string(topChapter) + R"(,"topLevel":)" +
                                             std::to_string(topLevel) + R"(,"topTimelineLevel":0,"speedEngineRemainTime":0)");
    };
    json::object stored = json::parse(entry->StoredGameData("u1")).as_object();
    stored["currentChapter"] = 3;
    stored["currentLevel"] = 11;
    stored["topChapter"] = 3;
    stored["topLevel"] = 10;
    entry->SetGameData("u1", json::serialize(stored));
    // The state is kept as its exact text, so a refused upload that rewrites even one field is
    // caught.
    const std::string before = entry->StoredGameData("u1");
    // No level end is claimed yet, so each of these asks for too much: a far jump, a top one level
    // higher (3-11 after 3-10), and an unchanged top with a current level of 13, beyond the stored
    // current level of 11.
    for (auto [chapter, level, topChapter, topLevel] : {std::array{50, 20, 50, 20}, std::array{3, 12, 3, 11},
                                                        std::array{3, 13, 3, 10}}) {
        EXPECT_EQ(upload(chapter, level, topChapter, topLevel).at("msg").as_string(), "关卡进度超出已通过的关卡");
        EXPECT_EQ(entry->StoredGameData("u1"), before);
    }
    // Replaying a lower level is no progress and needs none.
    ASSERT_TRUE(Succeeded(upload(1, 5, 3, 10)));
    // Two level ends, the first upload lost: the next catches up both levels, and no further.
    ASSERT_TRUE(Succeeded(Wave(1)));
    // The second level end. With the stored top at 10, two claimed ends allow a top of 12.
    ASSERT_TRUE(Succeeded(Wave(2)));
    // A top of 13 would need three level ends. The refusal must not use up the two that are there,
    // or the next upload would fail.
    EXPECT_FALSE(Succeeded(upload(3, 14, 3, 13)));
    ASSERT_TRUE(Succeeded(upload(3, 13, 3, 12)));
    EXPECT_EQ(State().at("topLevel").as_int64(), 12);
    // The accepted upload has spent both level ends, so one more level is refused until another
    // end is claimed.
    EXPECT_EQ(upload(3, 14, 3, 13).at("msg").as_string(), "关卡进度超出已通过的关卡");
}

TEST_F(BattleServiceTest, BadInputIsRefusedAndChangesNothing) {
    // A row holds a command, its fields and a text the refusal has to contain, so that a row
    // cannot pass by being refused for another reason.
    struct Case {
        const char* command;
        const char* fields;
        const char* inMessage;
    };
    // Each row spoils one field by value, type or absence. Field types 1 and 55 are kept apart:
    // the first is refused with the main-field message, the second with a message naming the
    // field.
    const Case cases[] = {
        {"calculateRewards", R"("scene":3,"isInBattle":true,"commanderEnergyOnly":false,"battleFieldType":0)", "scene"},
        {"calculateRewards", R"("scene":0,"commanderEnergyOnly":false,"battleFieldType":0)", "isInBattle"},
        {"calculateRewards", R"("scene":0,"isInBattle":true,"commanderEnergyOnly":1,"battleFieldType":0)",
         "commanderEnergyOnly"},
        {"calculateRewards", R"("scene":0,"isInBattle":true,"commanderEnergyOnly":false,"battleFieldType":1)",
         backend::EntryService::MAIN_FIELD_ONLY},
        {"calculateRewards", R"("scene":0,"isInBattle":true,"commanderEnergyOnly":false,"battleFieldType":55)",
         "battleFieldType"},
        {"uploadBattleTeam", R"("battleFieldType":0,"team":[null,null,null,null,null])", "team"},
        {"uploadBattleTeam", R"("battleFieldType":0,"team":["someone",null,null,null,null,null])", "team"},
        {"uploadBattleTeam", R"("battleFieldType":0,"team":["starter-1","starter-1",null,null,null,null])", "team"},
        {"uploadBattleTeam", R"("battleFieldType":0,"team":[7,null,null,null,null,null])", "team"},
        {"uploadBattleTeam", R"("team":[null,null,null,null,null,null])", "battleFieldType"},
        {"uploadLevelInfo",
         R"("currentChapter":0,"currentLevel":1,"currentTimeline":0,"currentTimelineLevel":0,)"
         R"("topChapter":0,"topLevel":0,"topTimelineLevel":0,"speedEngineRemainTime":0)",
         "currentChapter"},
        {"uploadLevelInfo",
         R"("currentChapter":2,"currentLevel":1,"currentTimeline":0,"currentTimelineLevel":0,)"
         R"("topChapter":2,"topLevel":1,"topTimelineLevel":0)",
         "speedEngineRemainTime"},
    };
    // Taken before the first bad call and compared after the last one, so a partial write by any
    // row would show at the end.
    const json::object before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.fields);
        const json::object reply = Battle(c.command, c.fields);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_NE(std::string(reply.at("msg").as_string()).find(c.inMessage), std::string::npos)
            << json::serialize(reply);
    }
    EXPECT_EQ(State(), before);
}

// The periodic online check that runs beside a battle.
TEST_F(BattleServiceTest, TheOnlineCheckNeedsADevice) {
    EXPECT_TRUE(Succeeded(Call("data", R"({"command":"userInfo","operation":"checkDeviceId","deviceId":"d1"})")));
    // An empty device id, a missing one and an operation other than the check are all refused, the
    // last one even with a good device id.
    for (const char* bad : {R"({"command":"userInfo","operation":"checkDeviceId","deviceId":""})",
                            R"({"command":"userInfo","operation":"checkDeviceId"})",
                            R"({"command":"userInfo","operation":"rename","deviceId":"d1"})"})
        EXPECT_FALSE(Succeeded(Call("data", bad))) << bad;
}

}  // namespace

namespace {

// Every entry event runs by default or as the fixture places it; a test sets its own.
TEST_F(BattleServiceTest, EventDurationsComeFromTheFixturesOrTheTest) {
    // The loop runs over the service's own command list, so a newly listed activity is checked
    // without a change here.
    for (const char* command : backend::EntryService::ACTIVITY_COMMANDS) {
        const json::object reply = Call("activity", std::string(R"({"command":")") + command +
                                                        R"(","operation":"fetchDuration"})");
        ASSERT_TRUE(Succeeded(reply)) << command;
        const std::string start(reply.at("data").at("startTime").as_string());
        const std::string end(reply.at("data").at("endTime").as_string());
        // The first ten characters are the date, as in 2026-01-01. What is left has to be the very
        // start of a day, and for the end below the last second of one, both at +08:00.
        EXPECT_EQ(start.substr(10), "T00:00:00+08:00") << command;
        EXPECT_EQ(end.substr(10), "T23:59:59+08:00") << command;
        // Comparing the texts is enough to order the times, because they share one layout and one
        // offset.
        EXPECT_LT(start, end) << command;
    }
    // A duration set by a test replaces the one from the fixtures and is returned character for
    // character.
    entry->SetActivityDuration("ta03", "2026-01-01T00:00:00+08:00", "2026-01-07T23:59:59+08:00");
    const json::object set = Call("activity", R"({"command":"ta03","operation":"fetchDuration"})");
    EXPECT_EQ(set.at("data").at("startTime").as_string(), "2026-01-01T00:00:00+08:00");
    EXPECT_EQ(set.at("data").at("endTime").as_string(), "2026-01-07T23:59:59+08:00");
}

TEST_F(BattleServiceTest, AnotherActivityCommandOrOperationIsRefusedByName) {
    // The messages are compared whole, since they quote what was sent. The last row leaves the
    // operation out, and it is reported as an empty text.
    const struct {
        const char* params;
        const char* msg;
    } cases[] = {
        {R"({"command":"nosuch","operation":"fetchDuration"})", R"(activity: unknown command "nosuch")"},
        {R"({"command":"soa","operation":"fetchNothing"})", R"(activity soa: unknown operation "fetchNothing")"},
        {R"({"command":"MAF"})", R"(activity MAF: unknown operation "")"},
    };
    for (const auto& c : cases) {
        const json::object reply = Call("activity", c.params);
        EXPECT_FALSE(Succeeded(reply)) << c.params;
        EXPECT_EQ(reply.at("msg").as_string(), c.msg);
    }
}

}  // namespace
