// The novice guide's calls of the entry service and the state a new account starts from.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// Checks what a newly signed-in account starts with and how the novice guide and the gift of the
// first member change it. SignInAs replaces the fixture's token, and the calls and State() that
// follow concern that account. Finish wraps the finishGuide command, and each test compares the
// stored flags or members after its calls. The tests that change state use an account without a
// fixture, which begins at guide index 0.
class GuideServiceTest : public EntryServiceFixture {
protected:
    GuideServiceTest() : EntryServiceFixture("guide-service") {}
    void SetUp() override { Start(); }
    // Signs the calls that follow in as `uid`.
    void SignInAs(const std::string& uid) {
        // Signs in with a ticket issued by the server itself, the way a client would, instead of
        // setting a player directly.
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server->IssueTicket(env, uid) + "\"}");
        // A reply without a token makes at() throw, so a failed sign-in ends the test here instead
        // of leaving the former account in use.
        token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    static std::string Msg(const json::object& reply) {
        return Succeeded(reply) ? "ok" : std::string(reply.at("msg").as_string());
    }
    // The index is pasted unquoted, so callers pass the digits of a number.
    std::string Finish(bool isForce, const std::string& index) {
        return Msg(Call("data", std::string(R"({"command":"finishGuide","isForce":)") + (isForce ? "true" : "false") +
                                    R"(,"index":)" + index + "}"));
    }
};

TEST_F(GuideServiceTest, ANameWithoutAFixtureStartsAsANewAccountAndTheOthersKeepTheirs) {
    SignInAs("local-stranger");
    json::object fresh = State();
    EXPECT_EQ(fresh.at("flags").at("skipNoviceGuide"), false);
    EXPECT_EQ(fresh.at("flags").at("forceGuideIndex"), 0);
    EXPECT_EQ(fresh.at("topLevel"), 0);
    EXPECT_EQ(fresh.at("characterDatas").as_array().size(), 3u);
    EXPECT_EQ(fresh.at("battleTeamDict").at("0").as_array().at(0), "starter-1");
    // These accounts have state of their own: the guide is skipped and chapter 3 is open, where a
    // new account has skipNoviceGuide false.
    for (const char* uid : {"local-player", "local-admin", "u1"}) {
        SignInAs(uid);
        EXPECT_EQ(State().at("flags").at("skipNoviceGuide"), true) << uid;
        EXPECT_EQ(State().at("topChapter"), 3) << uid;
    }
    SignInAs("local-voyager");
    EXPECT_EQ(State().at("topChapter"), 10);
}

TEST_F(GuideServiceTest, BadGuideCallsAreRefusedAndChangeNothing) {
    SignInAs("local-stranger");
    // Moves the forced chain to index 1, so that the last case, index 2, runs ahead of the
    // progress and is refused for that reason alone.
    ASSERT_EQ(Finish(true, "0"), "ok");
    const std::string before = json::serialize(State());
    struct Case {
        const char* params;
        const char* msg;
    } cases[] = {
        {R"({"command":"finishGuide","index":1})", "参数错误：isForce"},
        {R"({"command":"finishGuide","isForce":1,"index":1})", "参数错误：isForce"},
        {R"({"command":"finishGuide","isForce":true})", "参数错误：index"},
        {R"({"command":"finishGuide","isForce":true,"index":-1})", "参数错误：index"},
        {R"({"command":"finishGuide","isForce":false,"index":"2"})", "参数错误：index"},
        {R"({"command":"finishGuide","isForce":false,"index":1000})", "参数错误：index"},
        {R"({"command":"finishGuide","isForce":true,"index":2})", "引导进度不符"},
    };
    for (const Case& c : cases) EXPECT_EQ(Msg(Call("data", c.params)), c.msg) << c.params;
    // The command accepts no further fields, so one extra key is enough for a refusal.
    EXPECT_EQ(Msg(Call("member", R"({"command":"generateInitialMember","extra":1})")), "参数错误：command");
    EXPECT_EQ(json::serialize(State()), before);
}

TEST_F(GuideServiceTest, TheChainMovesOnByOneAndNormalGuidesAreKeptOnce) {
    SignInAs("local-stranger");
    // Finishing guide n stores n + 1 as the next one, so 0, 1 and 2 lead to 3.
    for (const char* index : {"0", "1", "2"}) ASSERT_EQ(Finish(true, index), "ok") << index;
    EXPECT_EQ(State().at("flags").at("forceGuideIndex"), 3);
    // Finishing an earlier guide again sets the progress back to the guide after it.
    ASSERT_EQ(Finish(true, "0"), "ok");
    EXPECT_EQ(State().at("flags").at("forceGuideIndex"), 1);
    // Repeating 105 succeeds but adds nothing, and the list keeps the order in which the guides
    // were first finished.
    for (const char* index : {"105", "103", "105"}) ASSERT_EQ(Finish(false, index), "ok") << index;
    EXPECT_EQ(json::serialize(State().at("flags").at("normalGuideIndexs")), "[105,103]");
}

TEST_F(GuideServiceTest, TheInitialMemberIsGivenOnce) {
    SignInAs("local-stranger");
    const json::object reply = Call("member", R"({"command":"generateInitialMember"})");
    ASSERT_EQ(Msg(reply), "ok");
    EXPECT_EQ(reply.at("data").at("uuid"), "initial-1");
    // Copies the array out of the temporary state, so it can still be read in the checks below.
    const json::array members = State().at("characterDatas").as_array();
    ASSERT_EQ(members.size(), 4u);
    // The new member is appended behind the three starters and stored exactly as the reply shows
    // it.
    EXPECT_EQ(members.back(), reply.at("data"));
    EXPECT_EQ(Msg(Call("member", R"({"command":"generateInitialMember"})")), "初始队员已领取");
    EXPECT_EQ(State().at("characterDatas").as_array().size(), 4u);
}

}  // namespace
