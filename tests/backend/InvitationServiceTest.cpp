// "data" "invitationCode": the kept own code, and the invitee reward for another player's code under
// its rules; a refusal changes no stored state.
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "tests/backend/EntryServiceFixture.hpp"

namespace {

namespace json = boost::json;

// The token decides whose state and calls a test works with. SignInAs replaces it, so State,
// Receive and Generate act for whoever signed in last, and a test must sign a player in again
// before going back to them.
class InvitationServiceTest : public EntryServiceFixture {
protected:
    InvitationServiceTest() : EntryServiceFixture("invitation-service") {}
    void SetUp() override { Start(); }
    // Signs `uid` in and makes their calls the test's calls.
    void SignInAs(const std::string& uid) {
        // Signing in takes two steps: the server issues a ticket for the player, and the sign-in
        // route exchanges it for the access token that later calls use.
        const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server->IssueTicket(env, uid) + "\"}");
        token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    json::object Receive(const std::string& code) {
        return Call("data", R"({"command":"invitationCode","operation":"receiveReward","invitationCode":")" + code + "\"}");
    }
    json::object Generate() { return Call("data", R"({"command":"invitationCode","operation":"generate"})"); }
    // The stored states of the caller and the fixture inviter, as text.
    std::string States() {
        // Reading the inviter's state needs their token, so the caller's is kept and put back
        // afterwards; otherwise the test's next call would be made as the inviter. Both states are
        // included because a reward changes both players.
        const std::string own = json::serialize(State());
        const std::string signedIn = token;
        SignInAs("local-inviter");
        const std::string inviter = json::serialize(State());
        token = signedIn;
        return own + "\n" + inviter;
    }
    static std::int64_t Invitees(const json::object& state) { return static_cast<std::int64_t>(state.at("invitees").as_array().size()); }
};

// The code has six characters from A to Z and 2 to 9, so 0 and 1 do not occur. A second request
// must return the stored code, not make a new one.
TEST_F(InvitationServiceTest, TheOwnCodeIsMadeOnceAndKept) {
    const json::object first = Generate();
    ASSERT_TRUE(Succeeded(first)) << json::serialize(first);
    const std::string code(first.at("data").as_string());
    EXPECT_EQ(code.size(), 6u);
    for (char ch : code) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '2' && ch <= '9')) << code;
    EXPECT_EQ(std::string(Generate().at("data").as_string()), code);
    EXPECT_EQ(std::string(State().at("invitationCode").as_string()), code);
    // Another player's code differs from this one.
    SignInAs("local-newcomer");
    EXPECT_NE(std::string(Generate().at("data").as_string()), code);
}

// FOX520 is the code of local-inviter. Redeeming it pays the invitee 100 badges, records the code
// as their inviterCode and appends them to the inviter's list, which is why both players are
// looked at.
TEST_F(InvitationServiceTest, AnotherPlayersCodeRewardsOnceAndCountsTheInvitee) {
    SignInAs("local-invitee");
    const std::int64_t badges = State().at("snowFoxBadge").as_int64();
    const json::object reply = Receive("FOX520");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    EXPECT_EQ(reply.at("data").at("rewards").as_array().size(), 1u);
    EXPECT_EQ(State().at("snowFoxBadge").as_int64(), badges + 100);
    const json::object user = Call("fetchUserData", "{}").at("data").as_object();
    EXPECT_EQ(user.at("inviterCode").as_string(), "FOX520");
    SignInAs("local-inviter");
    const json::object inviter = State();
    // The fourth entry is the new one, so the fixture's inviter has to start with three.
    ASSERT_EQ(Invitees(inviter), 4);
    EXPECT_EQ(inviter.at("invitees").as_array().back().as_string(), "local-invitee");
    // Once per player.
    SignInAs("local-invitee");
    // Taken as the invitee, so it covers both sides: the second attempt may neither pay again nor
    // add a second entry.
    const std::string before = States();
    const json::object again = Receive("FOX520");
    EXPECT_FALSE(Succeeded(again));
    EXPECT_EQ(again.at("msg").as_string(), "已领取过受邀奖励");
    EXPECT_EQ(States(), before);
}

TEST_F(InvitationServiceTest, BadCodesAndLateProgressAreRefusedAndChangeNothing) {
    SignInAs("local-invitee");
    // The own code is made before the snapshot below, because making it writes to the state and
    // would look like a change caused by a refusal.
    const std::string own(Generate().at("data").as_string());
    // An empty code, an unknown one and the player's own each have their own message. A missing
    // code, a number, a 17-letter code and an extra field all count as a bad invitationCode. An
    // extra field on generate is blamed on operation instead.
    const struct {
        std::string params;
        const char* msg;
    } cases[] = {
        {R"({"command":"invitationCode","operation":"receiveReward"})", "参数错误：invitationCode"},
        {R"({"command":"invitationCode","operation":"receiveReward","invitationCode":7})", "参数错误：invitationCode"},
        {R"({"command":"invitationCode","operation":"receiveReward","invitationCode":"FOX520","x":1})", "参数错误：invitationCode"},
        {R"({"command":"invitationCode","operation":"receiveReward","invitationCode":""})", "邀请码不能为空"},
        {R"({"command":"invitationCode","operation":"receiveReward","invitationCode":"ABCDEFGHJKLMNPQRS"})", "参数错误：invitationCode"},
        {R"({"command":"invitationCode","operation":"receiveReward","invitationCode":"NOSUCH"})", "邀请码不存在"},
        {R"({"command":"invitationCode","operation":"receiveReward","invitationCode":")" + own + "\"}", "不能使用自己的邀请码"},
        {R"({"command":"invitationCode","operation":"generate","extra":1})", "参数错误：operation"},
        {R"({"command":"invitationCode","operation":"share"})", "data invitationCode: unknown operation \"share\""},
    };
    const std::string before = States();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        const json::object reply = Call("data", c.params);
        EXPECT_FALSE(Succeeded(reply));
        EXPECT_EQ(reply.at("msg").as_string(), c.msg);
    }
    EXPECT_EQ(States(), before);
    // The fixture comrade's top chapter 6 is past 5-20.
    SignInAs("local-comrade");
    // A new snapshot is needed, since States covers the signed-in player and that is now the
    // comrade.
    const std::string late = States();
    const json::object refused = Receive("FOX520");
    EXPECT_FALSE(Succeeded(refused));
    EXPECT_EQ(refused.at("msg").as_string(), "邀请码奖励领取限制");
    EXPECT_EQ(States(), late);
}

}  // namespace
