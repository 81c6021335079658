// The first-pass form of "calculateRewards": the stored top level's rewards once, pending until the
// claim credits them; every refusal leaves the stored state as it was.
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

// Each test gets a new server over the fixture files and signs in as u1. FirstPass asks for the
// rewards, and Call sends the claim and the other commands that a test needs around it.
class FirstPassServiceTest : public ::testing::Test {
protected:
    static constexpr const char* FIXTURES = "assets/Backend";
    void SetUp() override {
        // The server must exist first, because the entry service is built on it and the sign-in
        // below goes through both.
        server.emplace(backend::BackendOptions{.fixtureDir = FIXTURES, .decoder = backend::PlainEnvelopeDecoder()});
        entry.emplace(*server, FIXTURES);
        env = entry->Servers().at(0).envId;
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                             R"({"ticket":")" + server->IssueTicket(env, "u1") + "\"}");
        token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    // The parameters travel as JSON text inside a string, so serialize adds the escaping that
    // quotes need. The HTTP status is expected to be 200 even for a refusal, which shows in the
    // code of the inner reply.
    json::object Call(const std::string& function, const std::string& params) {
        const std::string body = json::serialize(json::object{{"data", params}});
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function, "Bearer " + token,
                                             "application/json", body);
        EXPECT_EQ(reply.status, 200);
        return json::parse(reply.body).at("data").as_object();
    }
    // The comma is added only when there are fields, since the object would not parse with one
    // before the closing brace.
    json::object FirstPass(const std::string& fields) {
        return Call("battle", R"({"command":"calculateRewards")" + (fields.empty() ? "" : "," + fields) + "}");
    }
    // The complete form of a valid request. The refusal cases that are written out by hand each
    // differ from it in one field.
    static std::string Pass(int chapter, int level) {
        return R"("chapter":)" + std::to_string(chapter) + R"(,"level":)" + std::to_string(level) +
               R"(,"isInBattle":true,"isFirstPass":true)";
    }
    std::string StateText() { return json::serialize(Call("fetchGameData", "{}").at("data")); }
    json::object State() { return Call("fetchGameData", "{}").at("data").as_object(); }
    static bool Succeeded(const json::object& reply) { return reply.at("code").as_int64() == 1; }
    // Adds up the counts by reward type, so the order of the lines does not matter. It also hides
    // two lines of the same type, which is why one test checks the number of lines separately.
    static std::map<int, std::uint64_t> Counts(const json::value& rewards) {
        std::map<int, std::uint64_t> counts;
        for (const json::value& r : rewards.as_array())
            counts[r.at("rewardType").to_number<int>()] += r.at("count").to_number<std::uint64_t>();
        return counts;
    }

    // The entry service is declared after the server it refers to and is therefore destroyed
    // before it.
    std::optional<backend::LocalBackend> server;
    std::optional<backend::EntryService> entry;
    std::string env, token;
};

// The fixture player's top is 3-10: base + perChapter x 3 + perLevel x 10 of firstPassRewards.json.
const std::map<int, std::uint64_t> TOP_3_10{{0, 1300}, {1, 60}, {2, 20}, {7, 60}};

TEST_F(FirstPassServiceTest, TheTopLevelsRewardsArePendingAndClaimedOnce) {
    // Copied out before the request, to compare with the gold after the claim.
    const std::string goldBefore(State().at("gold").as_string());
    const json::object reply = FirstPass(Pass(3, 10));
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(Counts(reply.at("data")), TOP_3_10);
    // The reply and the pending list agree, but nothing has been credited yet; the claim below
    // does that.
    EXPECT_EQ(Counts(State().at("battleRewards")), TOP_3_10);

    const json::object claim = Call("battle", R"({"command":"receiveBattleRewards"})");
    ASSERT_TRUE(Succeeded(claim));
    EXPECT_EQ(Counts(claim.at("data").at("rewards")), TOP_3_10);
    json::object state = State();
    // Gold is stored as text, so both sides are turned into numbers before the 1300 is added.
    EXPECT_EQ(std::stoll(std::string(state.at("gold").as_string())), std::stoll(goldBefore) + 1300);
    EXPECT_EQ(state.at("unpurifiedSpaceTimeCrystal").to_number<std::int64_t>(), 20);
    // After the claim the pending list is null and not an empty array.
    EXPECT_TRUE(state.at("battleRewards").is_null());
    // A second claim credits nothing more.
    ASSERT_TRUE(Succeeded(Call("battle", R"({"command":"receiveBattleRewards"})")));
    EXPECT_EQ(State().at("gold"), state.at("gold"));
}

TEST_F(FirstPassServiceTest, WaveRewardsAndTheFirstPassShareThePendingLines) {
    // These are rewards of a wave in the running battle, put into the pending list before the
    // first pass adds its own.
    ASSERT_TRUE(Succeeded(Call("battle", R"({"command":"calculateRewards","scene":0,"isInBattle":true,)"
                                         R"("commanderEnergyOnly":false,"battleFieldType":0})")));
    const std::map<int, std::uint64_t> wave = Counts(State().at("battleRewards"));
    ASSERT_TRUE(Succeeded(FirstPass(Pass(3, 10))));
    const json::value pending = State().at("battleRewards");
    // The first pass adds to lines that are already there. Appending its four kinds would repeat
    // the gold line, and Counts alone would not notice.
    EXPECT_EQ(pending.as_array().size(), 4u);  // one line per kind
    EXPECT_EQ(Counts(pending).at(0), wave.at(0) + 1300);
}

TEST_F(FirstPassServiceTest, RefusalsChangeNothing) {
    // The first pass is granted once beforehand, so the first case below asks for it again. The
    // snapshot then holds its pending rewards, which the refusals must not touch either.
    ASSERT_TRUE(Succeeded(FirstPass(Pass(3, 10))));
    const std::string after = StateText();
    // A level below or above the stored top is refused alike, with the same message. The chapter
    // must be a number, level 0 is out of range, and isFirstPass must be the boolean true, so 1 is
    // refused too.
    struct Case {
        std::string fields;
        const char* message;
    } cases[] = {
        {Pass(3, 10), "已发放"},  // once per level
        {Pass(3, 9), "最高关卡"},
        {Pass(2, 10), "最高关卡"},
        {Pass(4, 1), "最高关卡"},
        {R"("chapter":3,"isInBattle":true,"isFirstPass":true)", "level"},
        {R"("chapter":"3","level":10,"isInBattle":true,"isFirstPass":true)", "chapter"},
        {R"("chapter":3,"level":0,"isInBattle":true,"isFirstPass":true)", "level"},
        {R"("chapter":3,"level":10,"isInBattle":false,"isFirstPass":true)", "isInBattle"},
        {R"("chapter":3,"level":10,"isInBattle":true,"isFirstPass":false)", "isFirstPass"},
        {R"("chapter":3,"level":10,"isInBattle":true,"isFirstPass":1)", "isFirstPass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const json::object refused = FirstPass(c.fields);
        EXPECT_FALSE(Succeeded(refused));
        // Looks for a part of the message, so the wording around the key or reason may differ.
        EXPECT_NE(std::string(refused.at("msg").as_string()).find(c.message), std::string::npos)
            << refused.at("msg").as_string();
        // Compared after every case, so a change is reported with the request that caused it.
        EXPECT_EQ(StateText(), after);
    }
}

TEST_F(FirstPassServiceTest, ANewTopLevelHasItsOwnFirstPass) {
    ASSERT_TRUE(Succeeded(FirstPass(Pass(3, 10))));
    // The level's end claimed, the top moves on.
    ASSERT_TRUE(Succeeded(Call("battle", R"({"command":"calculateRewards","scene":1,"isInBattle":true,)"
                                         R"("commanderEnergyOnly":false,"battleFieldType":0})")));
    ASSERT_TRUE(Succeeded(Call("battle", R"({"command":"uploadLevelInfo","currentChapter":3,"currentLevel":12,)"
                                         R"("currentTimeline":0,"currentTimelineLevel":0,"topChapter":3,"topLevel":11,)"
                                         R"("topTimelineLevel":0,"speedEngineRemainTime":0})")));
    const json::object reply = FirstPass(Pass(3, 11));
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    // One level more than 3-10 adds 20 gold and 1 of type 1. Type 2, which gave 20 at level 10,
    // has no line at level 11.
    EXPECT_EQ(Counts(reply.at("data")), (std::map<int, std::uint64_t>{{0, 1320}, {1, 61}, {7, 60}}));
    EXPECT_FALSE(Succeeded(FirstPass(Pass(3, 10))));  // no longer the top
}

}  // namespace
