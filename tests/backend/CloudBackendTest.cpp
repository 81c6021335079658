/*
 * Checks the cloud client against a local backend over real HTTP: sign-in, function calls,
 * documents, sessions and injected faults. Most tests get a ticket from the server object, trade
 * it for tokens through CloudApp, and compare the code that comes back, where an empty code means
 * success. Tests that juggle several sessions or need exact requests post to the routes
 * themselves. The endpoint reaches CloudApp through process-wide settings, so it has to be set
 * before an app is created and is put back afterwards. Sign-ins are also written to disk under the
 * data path.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/LocalBackend.hpp"
#include "backend/SignIn.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/net/HttpClient.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

using namespace engine::cloud;
using testsupport::Await;

namespace {

// The parameter object as the game sends it: the envelope under "data" (plain JSON here).
std::string Envelope(const std::string& params) {
    // Only quotes and backslashes are escaped: {"n":7} becomes {"data":"{\"n\":7}"}. Parameters
    // with line breaks or other control characters would give invalid JSON. The text is not
    // parsed, so long numbers pass through unchanged.
    std::string escaped;
    for (char c : params) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return R"({"data":")" + escaped + "\"}";
}

// Runs a backend with two environments and points the client settings at it. SignedIn gives a test
// a ready client; the two registered functions stand for an ordinary call and an administrator's
// call.
class CloudBackendTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("account");
        server.AddEnvironment("game");
        Settings settings;
        // The endpoint is known only from the running server, so the settings are made here and
        // installed before a test creates its first client.
        settings.backendEndpoint = server.Endpoint();
        Settings::SetCurrent(settings);
        // An empty command registers the handler for whatever command is sent, including none. It
        // echoes the uid the server took from the token, and pastes "n" as text so that its digits
        // are not changed; a missing n is sent back as 0.
        server.Register("data", "", [](const backend::CallContext& c) {
            return R"({"code":1,"msg":"","data":{"uid":")" + c.uid + R"(","command":")" + c.command + R"(","n":)" +
                   (c.Param("n").empty() ? "0" : c.Param("n")) + "}}";
        });
        server.Register(
            "member", "reset", [](const backend::CallContext&) { return R"({"code":1})"; }, backend::Right::Admin);
    }
    void TearDown() override {
        // The settings are shared by the whole process, so the defaults are restored before
        // another test can pick up the endpoint of a stopped server.
        Settings::SetCurrent({});
        WorldTest::TearDown();
    }
    // Each call uses up a ticket of its own. A failed sign-in is recorded but the client is still
    // returned, because a fatal assertion cannot be used in a function with a result.
    CloudApp::Ptr SignedIn(const std::string& env, const std::string& uid) {
        auto app = CloudApp::Create(env, 2000);
        auto r = Await(app->SignInWithTicketAsync(server.IssueTicket(env, uid)));
        EXPECT_TRUE(r.Ok()) << r.code << r.error;
        return app;
    }

    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
};

TEST_F(CloudBackendTest, FunctionCallEndToEnd) {
    auto app = SignedIn("game", "u1");
    // The uid in the reply was not part of the parameters, so it shows that the token was sent and
    // resolved.
    auto r = Await(app->CallFunctionAsync("data", Envelope(R"({"command":"userInfo","n":7})")));
    ASSERT_TRUE(r.Ok()) << r.code << r.error;
    EXPECT_FALSE(r.requestId.empty());
    EXPECT_EQ(r.data, R"({"code":1,"msg":"","data":{"uid":"u1","command":"userInfo","n":7}})");
    // Parameters and replies keep number texts past 64 bits both ways.
    auto big = Await(app->CallFunctionAsync("data", Envelope(R"({"n":123456789012345678901234567890})")));
    // The reply is compared as text: thirty digits would not survive a conversion to a double or a
    // 64-bit integer on either side.
    EXPECT_EQ(big.data, R"({"code":1,"msg":"","data":{"uid":"u1","command":"","n":123456789012345678901234567890}})");

    auto missing = Await(app->CallFunctionAsync("nothing", Envelope("{}")));
    EXPECT_EQ(missing.code, "FUNCTION_NOT_FOUND");
    // The backend did answer, so an unknown function is a refusal with a code and not a transport
    // error.
    EXPECT_EQ(missing.errorKind, ErrorKind::None);
    // The body is valid JSON, but the text inside the envelope is not, so the decoded parameters
    // are what is refused.
    auto undecodable = Await(app->CallFunctionAsync("data", R"({"data":"not json"})"));
    EXPECT_EQ(undecodable.code, "INVALID_PARAM");
}

TEST_F(CloudBackendTest, RejectsCallsWithoutValidTokenOrRight) {
    auto anonymous = CloudApp::Create("game", 2000);
    // This client never signed in.
    EXPECT_EQ(Await(anonymous->CallFunctionAsync("data", Envelope("{}"))).code, "INVALID_TOKEN");
    // A token of another environment does not open this one.
    auto account = SignedIn("account", "u1");
    auto other = CloudApp::Create("game", 2000);
    // The counterpart to the refusal below: the same query succeeds for the client that is signed
    // in to its own environment.
    EXPECT_EQ(Await(account->Collection("x").CountAsync()).code, "");
    EXPECT_EQ(Await(other->Collection("x").CountAsync()).code, "INVALID_TOKEN");
    EXPECT_EQ(Await(anonymous->SignInWithTicketAsync(std::nullopt)).code, "INVALID_TICKET");
    // The ticket is genuine but was issued for the other environment.
    EXPECT_EQ(Await(anonymous->SignInWithTicketAsync(server.IssueTicket("account", "u2"))).code, "INVALID_TICKET");

    auto app = SignedIn("game", "u1");
    // The client is signed in as u1 and then takes a ticket for u3, so from here on its calls are
    // made as u3.
    auto ticket = server.IssueTicket("game", "u3");
    EXPECT_TRUE(Await(app->SignInWithTicketAsync(ticket)).Ok());
    EXPECT_EQ(Await(app->SignInWithTicketAsync(ticket)).code, "INVALID_TICKET") << "tickets are single-use";

    // The answer is a missing right and not a bad token, so the failed second use of the ticket
    // did not end the sign-in.
    EXPECT_EQ(Await(app->CallFunctionAsync("member", Envelope(R"({"command":"reset"})"))).code, "PERMISSION_DENIED");
    // No function of this name is registered by the fixture, yet the reply is a missing right and
    // does not say that the function is unknown.
    EXPECT_EQ(Await(app->CallFunctionAsync("admin", Envelope(R"({"command":"any"})"))).code, "PERMISSION_DENIED");
    // The right is looked up per call: the same client passes with the token it already had,
    // without a new sign-in.
    server.SetAdmin("u3", true);
    EXPECT_TRUE(Await(app->CallFunctionAsync("member", Envelope(R"({"command":"reset"})"))).Ok());
}

TEST_F(CloudBackendTest, ExpiredTokenRefreshesAndSignInSurvivesRestart) {
    auto app = SignedIn("game", "u1");
    server.ExpireAccessTokens();
    auto expired = Await(app->CallFunctionAsync("data", Envelope("{}")));
    // The failed call reports the expiry to its caller. The refresh count of 1 further down
    // belongs to the explicit refresh, so the client did not refresh on its own here.
    EXPECT_NE(expired.code.find("TOKEN_EXPIRED"), std::string::npos);
    ASSERT_TRUE(Await(app->RefreshAccessTokenAsync()).Ok());
    EXPECT_EQ(server.RefreshCount(), 1);
    EXPECT_TRUE(Await(app->CallFunctionAsync("data", Envelope("{}"))).Ok());

    // A new run reads the kept sign-in from an owner-only file that holds no token in the log.
    auto file = std::filesystem::path(DataPath()) / "cloud" / "game.json";
    struct stat st {};
    // The file must exist while the user is signed in; without this check the mode below would be
    // read from a zeroed structure.
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask leaves the permission bits: read and write for the owner, nothing for the group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A second client for the same environment stands for the new run. It was given no ticket, so
    // its state can only come from the file. The first client stays alive and still holds its
    // tokens in memory.
    auto restarted = CloudApp::Create("game", 2000);
    EXPECT_TRUE(restarted->HasLoginState());
    EXPECT_EQ(restarted->Uid(), "u1");
    EXPECT_FALSE(log.Contains(restarted->AccessToken()));
    EXPECT_TRUE(Await(restarted->CallFunctionAsync("data", Envelope("{}"))).Ok());

    // Signing out has to clear both places, the memory of this client and the file, or the next
    // run would come up signed in.
    EXPECT_TRUE(Await(restarted->SignOutAsync()).Ok());
    EXPECT_FALSE(restarted->HasLoginState());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Await(restarted->CallFunctionAsync("data", Envelope("{}"))).code, "INVALID_TOKEN");
    // With no refresh token the client has a code of its own for this. The next check differs: the
    // first client still has its token, and it is the server that refuses it.
    EXPECT_EQ(Await(restarted->RefreshAccessTokenAsync()).code, "NOT_SIGNED_IN");
    EXPECT_EQ(Await(app->RefreshAccessTokenAsync()).code, "INVALID_REFRESH_TOKEN")
        << "sign-out revokes the refresh token";
}

// A sign-out ends the caller's session whole, and only with a refresh token of that session.
TEST_F(CloudBackendTest, SignOutEndsTheCallersSessionAndOnlyIt) {
    // Posts directly instead of using CloudApp, because the test needs to pair any access token
    // with any refresh token. An empty token sends no Authorization header.
    auto post = [&](const std::string& route, const std::string& body, const std::string& token) {
        engine::net::Headers headers;
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
        auto res = Await(engine::net::HttpClient::PostAsync("http://" + server.Endpoint() + "/v1/env/game/" + route,
                                                            body, "application/json", headers));
        return boost::json::parse(res.body).as_object();
    };
    auto code = [&](const std::string& route, const std::string& body, const std::string& token) {
        return std::string(post(route, body, token).at("code").as_string());
    };
    // Returns the access token first and the refresh token second.
    auto signIn = [&](const std::string& uid) {
        auto reply = post("auth/signin", R"({"ticket":")" + server.IssueTicket("game", uid) + "\"}", "");
        const auto& data = reply.at("data").as_object();
        return std::pair{std::string(data.at("accessToken").as_string()),
                         std::string(data.at("refreshToken").as_string())};
    };
    auto body = [](const std::string& refresh) { return R"({"refreshToken":")" + refresh + "\"}"; };
    auto [access1, refresh1] = signIn("u1");
    auto [access2, refresh2] = signIn("u2");
    auto [access1b, refresh1b] = signIn("u1");  // the same user on a second device
    // Without a valid access token the request is refused for that reason, even though the refresh
    // token is a real one.
    EXPECT_EQ(code("auth/signout", body(refresh1), ""), "INVALID_TOKEN");
    EXPECT_EQ(code("auth/signout", body(refresh1), "forged"), "INVALID_TOKEN");

    // Another user's, an unknown or a missing refresh token, or one of the same user's other
    // session: one refusal, and nothing changes.
    const std::string refusal = boost::json::serialize(post("auth/signout", body(refresh1), access2).at("message"));
    // Serializing a text keeps its quotes, so the expected value contains them.
    EXPECT_EQ(refusal, R"("refresh token is not of the signed-in session")");
    // The code and the message are the same for another user's token, an unknown one and a missing
    // one, so the reply does not tell a caller whether a token exists.
    for (const std::string& other : {body(refresh1), body(refresh1b), body("unknown"), std::string("{}")}) {
        auto reply = post("auth/signout", other, access2);
        EXPECT_EQ(std::string(reply.at("code").as_string()), "INVALID_REFRESH_TOKEN") << other;
        EXPECT_EQ(boost::json::serialize(reply.at("message")), refusal) << other;
    }
    // Same user, but the refresh token belongs to the other session, and that is enough for a
    // refusal.
    EXPECT_EQ(code("auth/signout", body(refresh1b), access1), "INVALID_REFRESH_TOKEN");
    for (const auto& token : {access1, access2, access1b})
        EXPECT_EQ(code("functions/data", Envelope("{}"), token), "") << "a refused sign-out ends nothing";

    // The session ends whole: its access token and its refresh token; the others go on.
    EXPECT_EQ(code("auth/signout", body(refresh2), access2), "");
    // The session's access token stops working at once, although it has not expired.
    EXPECT_EQ(code("functions/data", Envelope("{}"), access2), "INVALID_TOKEN");
    EXPECT_EQ(code("auth/refresh", body(refresh2), ""), "INVALID_REFRESH_TOKEN");
    // A repeated sign-out fails on the access token, before the refresh token matters.
    EXPECT_EQ(code("auth/signout", body(refresh2), access2), "INVALID_TOKEN");
    // The first user's sessions are untouched, and the two refreshes below show that the refused
    // sign-outs did not spend their refresh tokens.
    EXPECT_EQ(code("functions/data", Envelope("{}"), access1b), "");
    EXPECT_EQ(code("auth/refresh", body(refresh1), ""), "");
    EXPECT_EQ(code("auth/refresh", body(refresh1b), ""), "");
}

TEST_F(CloudBackendTest, DocumentQueriesWithConditionsOrderSkipLimitAndCount) {
    auto app = SignedIn("game", "u1");
    // Numbers 0 to 24 give 13 even and 12 odd documents, all owned by the signed-in user.
    for (int i = 0; i < 25; ++i) {
        std::string doc = R"({"n":)" + std::to_string(i) + R"(,"kind":")" + (i % 2 ? "odd" : "even") + "\"}";
        ASSERT_TRUE(Await(app->AddDocumentAsync("chat_history", doc)).Ok());
    }
    // The same collection name and owner in a different environment. If environments were mixed,
    // the count below would be 26.
    server.AddDocument("other", "chat_history", R"({"_openid":"u1","n":99})");
    server.AddDocument("game", "server_config", R"({"_id":"main","v":1})");

    EXPECT_EQ(Await(app->Collection("chat_history").CountAsync()).total, 25);
    EXPECT_EQ(Await(app->Collection("chat_history").Where("kind", "odd").CountAsync()).total, 12);
    // Skipping 20 of 25 leaves 5, fewer than the limit of 10, so the page is short and not an
    // error.
    auto tail = Await(app->Collection("chat_history").Skip(20).Limit(10).GetAsync());
    ASSERT_TRUE(tail.Ok()) << tail.message;
    // The documents are flat, so each opening brace is one document.
    EXPECT_EQ(std::count(tail.documents.begin(), tail.documents.end(), '{'), 5);
    // Both searches give the same position only if the first "n" on the page is 20, so the
    // documents come in the order they were added and the first 20 were skipped.
    EXPECT_EQ(tail.documents.find(R"("n":20,)"), tail.documents.find("\"n\":"));

    // Of the values from 10 up, sorted downwards, the limit leaves 24 and 23. The limit therefore
    // has to apply after the sort.
    auto top = Await(
        app->Collection("chat_history").Where("n", DbOp::Gte, std::int64_t{10}).OrderBy("n", true).Limit(2).GetAsync());
    EXPECT_NE(top.documents.find(R"("n":24)"), std::string::npos);
    EXPECT_NE(top.documents.find(R"("n":23)"), std::string::npos);
    EXPECT_EQ(std::count(top.documents.begin(), top.documents.end(), '{'), 2);
    auto some = Await(app->Collection("chat_history").WhereIn("n", {std::int64_t{1}, std::int64_t{3}}).CountAsync());
    EXPECT_EQ(some.total, 2);
    auto config = Await(app->Collection("server_config").Where("_id", "main").GetAsync());
    EXPECT_NE(config.documents.find(R"("v":1)"), std::string::npos);

    // Names from the request never reach the SQL text.
    EXPECT_EQ(Await(app->Collection("chat_history").Where("n') OR 1=1 --", "x").CountAsync()).code, "INVALID_PARAM");
    // A collection name with a character outside the allowed ones is refused in the same way as a
    // bad field name.
    EXPECT_EQ(Await(app->Collection("a;b").CountAsync()).code, "INVALID_PARAM");
}

// Number texts a double cannot hold are kept by the store, its queries and the client.
TEST_F(CloudBackendTest, DocumentsKeepTheirNumberTexts) {
    auto app = SignedIn("game", "u1");
    // Three numbers that change if they pass through a double: thirty digits lose precision,
    // -1e400 is out of range and would turn into an infinity, and 1.50 would come back as 1.5.
    const std::string numbers = R"("gold":123456789012345678901234567890,"huge":-1e400,"rate":1.50)";
    auto added = Await(app->AddDocumentAsync("wallets", "{" + numbers + "}"));
    ASSERT_TRUE(added.Ok()) << added.code << added.message;
    // Added on the server side, so it takes a different way into the store than the client's add,
    // with the same demand on its digits.
    server.AddDocument("game", "wallets", R"({"_id":"seeded","_openid":"u1","gold":98765432109876543210987654321})");
    auto all = Await(app->Collection("wallets").GetAsync());
    ASSERT_TRUE(all.Ok()) << all.code << all.message;
    // The full text is compared. An added document without an id gets the new _id and the owner in
    // front of its own fields; the seeded one keeps the order it was written in.
    EXPECT_EQ(all.documents, R"([{"_id":")" + added.id + R"(","_openid":"u1",)" + numbers +
                                 R"(},{"_id":"seeded","_openid":"u1","gold":98765432109876543210987654321}])");
    EXPECT_EQ(all.documents.find("Infinity"), std::string::npos);
}

// Collections have rules like a real cloud database's: the server list and configuration are
// read by everyone and written by nobody, error logs written and never read back, and any other
// collection holds each user's own documents only.
TEST_F(CloudBackendTest, CollectionAccessRules) {
    auto u1 = SignedIn("game", "u1");
    auto u2 = SignedIn("game", "u2");
    server.AddDocument("game", "server_config", R"({"_id":"main","open":true})");
    // The code column is filled by real calls, so the requests run in row order while the array is
    // built, before the loop compares anything.
    struct Case {
        const char* name;
        std::string code;
        std::string expected;
    };
    const Case cases[] = {
        {"public read", Await(u2->Collection("server_config").GetAsync()).code, ""},
        {"public write", Await(u1->AddDocumentAsync("server_config", R"({"x":1})")).code, "PERMISSION_DENIED"},
        {"write-only add", Await(u1->AddDocumentAsync("error_log", R"({"log":"x"})")).code, ""},
        {"write-only read", Await(u1->Collection("error_log").GetAsync()).code, "PERMISSION_DENIED"},
        {"write-only count", Await(u1->Collection("error_log").CountAsync()).code, "PERMISSION_DENIED"},
        {"owner set by client", Await(u1->AddDocumentAsync("mail", R"({"_openid":"u2"})")).code, "INVALID_PARAM"},
    };
    // An empty expected code means the call was allowed.
    for (const auto& c : cases) EXPECT_EQ(c.code, c.expected) << c.name;

    // Two documents for one user and one for the other, one of them empty: a document needs no
    // fields to be counted and owned.
    ASSERT_TRUE(Await(u1->AddDocumentAsync("mail", R"({"n":1})")).Ok());
    ASSERT_TRUE(Await(u1->AddDocumentAsync("mail", "{}")).Ok());
    ASSERT_TRUE(Await(u2->AddDocumentAsync("mail", R"({"n":2})")).Ok());
    EXPECT_EQ(Await(u1->Collection("mail").CountAsync()).total, 2);
    auto theirs = Await(u2->Collection("mail").GetAsync());
    // One document also shows that the refused add, in which u1 named u2 as the owner, left
    // nothing behind for u2.
    EXPECT_EQ(std::count(theirs.documents.begin(), theirs.documents.end(), '{'), 1);
    EXPECT_NE(theirs.documents.find(R"("_openid":"u2","n":2)"), std::string::npos);
    // Another user's documents stay out of reach whatever the conditions say.
    EXPECT_EQ(Await(u2->Collection("mail").Where("_openid", "u1").CountAsync()).total, 0);
    // No client may read this collection back, so the server's own view is used. The entry carries
    // its writer's uid, which the client did not send.
    EXPECT_NE(server.AllDocuments("game", "error_log").find(R"("_openid":"u1","log":"x")"), std::string::npos);
}

// An id is one owner's: another user may hold the same id, and an add never tells one user of
// another's documents.
TEST_F(CloudBackendTest, DocumentIdsAreUniquePerOwner) {
    auto u1 = SignedIn("game", "u1");
    auto u2 = SignedIn("game", "u2");
    server.AddDocument("game", "mail", R"({"_id":"seeded","_openid":"u1"})");
    // Checked for a collection that users can read back and for one they cannot, since a conflict
    // must not reveal another owner in either.
    for (const char* collection : {"mail", "error_log"}) {
        auto first = Await(u1->AddDocumentAsync(collection, R"({"_id":"m1","n":1})"));
        ASSERT_TRUE(first.Ok()) << collection << " " << first.code << first.message;
        auto other = Await(u2->AddDocumentAsync(collection, R"({"_id":"m1","n":2})"));
        EXPECT_TRUE(other.Ok()) << collection << " " << other.code << other.message;
        EXPECT_EQ(other.id, "m1");
        // Now the id is taken by the same user, and that is a conflict. Its message must not
        // mention the other user who holds the id as well.
        auto again = Await(u2->AddDocumentAsync(collection, R"({"_id":"m1","n":3})"));
        EXPECT_EQ(again.code, "CONFLICT") << collection;
        EXPECT_EQ(again.message.find("u1"), std::string::npos) << again.message;
    }
    EXPECT_TRUE(Await(u2->AddDocumentAsync("mail", R"({"_id":"seeded"})")).Ok());
    // A document seeded on the server side blocks its id for its owner just like one added by the
    // client.
    EXPECT_EQ(Await(u1->AddDocumentAsync("mail", R"({"_id":"seeded"})")).code, "CONFLICT");
    auto theirs = Await(u2->Collection("mail").Where("_id", "m1").GetAsync());
    // The value is still 2, so the conflicting add with 3 did not overwrite the document.
    EXPECT_EQ(theirs.documents, R"([{"_openid":"u2","_id":"m1","n":2}])");
    // The seeded document and m1; neither the refused add nor the other user's documents count.
    EXPECT_EQ(Await(u1->Collection("mail").CountAsync()).total, 2);
}

TEST_F(CloudBackendTest, InjectedFaultsReachTheCallerAsTheirKind) {
    // The client waits only 150 ms, so the injected delay of 500 ms runs into its timeout without
    // making the test slow.
    auto app = CloudApp::Create("game", 150);
    ASSERT_TRUE(Await(app->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
    struct Case {
        const char* name;
        backend::Fault fault;
        ErrorKind kind;
        int status;
    };
    // Status 0 means that no response arrived. The malformed body is the odd one: the status is
    // 200 and only the content is unusable, so it is a protocol error.
    const Case cases[] = {
        {"delay", {.kind = backend::FaultKind::Delay, .delayMs = 500}, ErrorKind::Network, 0},
        {"drop", {.kind = backend::FaultKind::DropConnection}, ErrorKind::Network, 0},
        {"status", {.kind = backend::FaultKind::HttpStatus, .status = 502}, ErrorKind::Http, 502},
        {"malformed", {.kind = backend::FaultKind::MalformedBody}, ErrorKind::Protocol, 200},
    };
    for (const auto& c : cases) {
        // A fault hits one request: the next call takes it, and the plain call after the loop
        // succeeds.
        server.InjectFault(c.fault);
        auto r = Await(app->CallFunctionAsync("data", Envelope("{}")));
        EXPECT_EQ(r.errorKind, c.kind) << c.name;
        EXPECT_EQ(r.httpStatus, c.status) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        // Timeouts, dropped connections and HTTP errors count as transport errors; a body that
        // cannot be read does not.
        EXPECT_EQ(r.IsTransportError(), c.kind != ErrorKind::Protocol) << c.name;
    }
    EXPECT_TRUE(Await(app->CallFunctionAsync("data", Envelope("{}"))).Ok());
}

TEST_F(CloudBackendTest, HttpServiceServesPublicFunctionsFromAFormBody) {
    // The public right lets the function run without a token, which a login needs. The ticket is
    // issued for the username that was sent; the password plays no part here.
    server.Register(
        "account", "login",
        [this](const backend::CallContext& c) {
            return R"({"code":1,"msg":"","data":{"ticket":")" + server.IssueTicket("account", c.Param("username")) +
                   "\"}}";
        },
        backend::Right::Public);
    // The body is JSON text although the content type says form. The server has to take it by its
    // content on this route, which has no environment in its path.
    auto post = [&](const std::string& function, const std::string& body) {
        return Await(engine::net::HttpClient::PostAsync("http://" + server.Endpoint() + "/" + function, body,
                                                        "application/x-www-form-urlencoded"));
    };
    auto res = post("account", R"({"command":"login","username":"neo","password":"x"})");
    ASSERT_TRUE(res.Ok()) << res.result.error;
    auto at = res.body.find("\"ticket\":\"");
    ASSERT_NE(at, std::string::npos);
    // The searched marker "ticket":" is 10 characters long, so the value starts at at + 10. The
    // length is the position of the next quote minus that start.
    std::string ticket = res.body.substr(at + 10, res.body.find('"', at + 10) - at - 10);
    auto app = CloudApp::Create("account", 2000);
    ASSERT_TRUE(Await(app->SignInWithTicketAsync(ticket)).Ok());
    EXPECT_EQ(app->Uid(), "neo");
    // Functions that need a signed-in user are not served without a token.
    EXPECT_EQ(post("data", R"({"command":"userInfo"})").Status(), 403);
}

TEST_F(CloudBackendTest, FixtureFilesAnswerUnhandledCalls) {
    auto dir = std::filesystem::path(DataPath()) / "fixtures";
    // A stored answer is found by function name as the folder and command as the file:
    // fetchGameData with the command load is fetchGameData/load.json.
    std::filesystem::create_directories(dir / "fetchGameData");
    std::ofstream(dir / "fetchGameData" / "load.json") << R"({"code":1,"data":{"gold":5}})";
    std::ofstream(dir / "fetchGameData" / "wallet.json")
        << R"({"code":1,"data":{"gold":123456789012345678901234567890}})";
    backend::LocalBackend fixtures{{.fixtureDir = dir.string(), .decoder = backend::PlainEnvelopeDecoder()}};
    // This server starts without environments of its own, so the one the client uses is added
    // here.
    fixtures.AddEnvironment("game");
    Settings settings;
    // From here on new clients talk to this second server and no longer to the one of the fixture.
    settings.backendEndpoint = fixtures.Endpoint();
    Settings::SetCurrent(settings);
    auto app = CloudApp::Create("game", 2000);
    ASSERT_TRUE(Await(app->SignInWithTicketAsync(fixtures.IssueTicket("game", "u1"))).Ok());
    EXPECT_EQ(Await(app->CallFunctionAsync("fetchGameData", Envelope(R"({"command":"load"})"))).data,
              R"({"code":1,"data":{"gold":5}})");
    // A stored answer's numbers go out as the file has them.
    EXPECT_EQ(Await(app->CallFunctionAsync("fetchGameData", Envelope(R"({"command":"wallet"})"))).data,
              R"({"code":1,"data":{"gold":123456789012345678901234567890}})");
    // A command that contains a path is answered like an unknown function.
    EXPECT_EQ(Await(app->CallFunctionAsync("fetchGameData", Envelope(R"({"command":"../load"})"))).code,
              "FUNCTION_NOT_FOUND");
    // Fixtures stand in for functions that need a signed-in user: the HTTP service, which has no
    // token, does not serve them.
    auto open = Await(engine::net::HttpClient::PostAsync("http://" + fixtures.Endpoint() + "/fetchGameData",
                                                         R"({"command":"load"})", "application/x-www-form-urlencoded"));
    // Not found, and the stored content must not appear in the body either.
    EXPECT_EQ(open.Status(), 404);
    EXPECT_EQ(open.body.find("gold"), std::string::npos);
}

TEST(CloudSettingsTest, FileOverridesOnlyItsFields) {
    auto path = std::filesystem::temp_directory_path() / "cloud_settings_test.json";
    // The salt is written as a number on purpose: a value of the wrong type is passed over and the
    // default stays, while the good field in the same file still takes effect.
    std::ofstream(path) << R"({"accountEnvId":"prod-account","salt":7})";
    Settings s = Settings::LoadFile(path.string());
    EXPECT_EQ(s.accountEnvId, "prod-account");
    EXPECT_EQ(s.salt, Settings{}.salt);
    // A field that the file does not mention keeps its default too.
    EXPECT_EQ(s.backendEndpoint, Settings{}.backendEndpoint);
    std::filesystem::remove(path);
    // The file has just been removed, so loading a missing file gives the defaults instead of
    // failing.
    EXPECT_EQ(Settings::LoadFile(path.string()).accountEnvId, Settings{}.accountEnvId);
    // An empty environment id is a programming error and throws, unlike refusals by the backend,
    // which come back as codes.
    EXPECT_THROW(CloudApp::Create("", 1000), std::invalid_argument);
}

}  // namespace

namespace {

TEST_F(CloudBackendTest, ABodyOverTheLimitIsAnswered413) {
    // A server of its own with a limit of 1000 bytes, so that the test does not have to send a
    // large body.
    backend::LocalBackend small{{.decoder = backend::PlainEnvelopeDecoder(), .maxRequestBodyBytes = 1000}};
    small.AddEnvironment("game");
    const std::string url = "http://" + small.Endpoint() + "/v1/env/game/auth/signin";
    // One byte over the limit. The content is not even JSON, but the size is what gets reported.
    auto over = Await(engine::net::HttpClient::PostAsync(url, std::string(1001, 'x'), "application/json", {}));
    EXPECT_EQ(over.Status(), 413);
    EXPECT_EQ(over.body, "request body over 1000 bytes");
    // At the limit the request is read and answered as usual.
    auto at = Await(engine::net::HttpClient::PostAsync(url, "{\"ticket\":\"" + std::string(986, 'x') + "\"}",
                                                       "application/json", {}));
    // A refused ticket is a normal answer with status 200 and the reason in the code, which shows
    // that the body was read and parsed.
    EXPECT_EQ(at.Status(), 200);
    EXPECT_EQ(boost::json::parse(at.body).at("code").as_string(), "INVALID_TICKET");
}

}  // namespace

namespace {

// What a real backend must refuse: a ticket elsewhere than its own environment and account, or
// twice; a refresh token twice or in another environment; an expired access token anywhere.
TEST_F(CloudBackendTest, TicketsAndTokensAreBoundSingleUseAndExpire) {
    // Takes the environment as a parameter, so that one ticket or token can be tried in both.
    auto post = [&](const std::string& env, const std::string& route, const std::string& body,
                    const std::string& token = {}) {
        engine::net::Headers headers;
        if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
        auto res = Await(engine::net::HttpClient::PostAsync(
            "http://" + server.Endpoint() + "/v1/env/" + env + "/" + route, body, "application/json", headers));
        return boost::json::parse(res.body).as_object();
    };
    auto code = [](const boost::json::object& reply) { return std::string(reply.at("code").as_string()); };
    auto field = [](const boost::json::object& reply, const char* key) {
        return std::string(reply.at("data").as_object().at(key).as_string());
    };
    auto ticketBody = [](const std::string& t) { return R"({"ticket":")" + t + "\"}"; };
    auto refreshBody = [](const std::string& t) { return R"({"refreshToken":")" + t + "\"}"; };

    // A ticket of "game" does not open "account"; in its own environment it signs in its own user, once.
    std::string ticket = server.IssueTicket("game", "u1");
    // The failed try in the wrong environment must not use up the ticket, since the same ticket
    // signs in on the next line.
    EXPECT_EQ(code(post("account", "auth/signin", ticketBody(ticket))), "INVALID_TICKET");
    auto signedIn = post("game", "auth/signin", ticketBody(ticket));
    ASSERT_EQ(code(signedIn), "");
    EXPECT_EQ(field(signedIn, "uid"), "u1");
    // The second use fails in the right environment as well, because the first success spent the
    // ticket.
    EXPECT_EQ(code(post("game", "auth/signin", ticketBody(ticket))), "INVALID_TICKET");
    EXPECT_EQ(code(post("game", "auth/signin", R"({"ticket":null})")), "INVALID_TICKET");
    std::string access = field(signedIn, "accessToken");
    std::string refresh = field(signedIn, "refreshToken");
    // Shows whom the access token stands for: the function returns the uid that the server
    // resolved from it.
    auto whoami = post("game", "functions/data", Envelope("{}"), access);
    EXPECT_EQ(std::string(whoami.at("data").as_object().at("data").as_object().at("uid").as_string()), "u1");
    // The token that just worked is refused in the other environment.
    EXPECT_EQ(code(post("account", "functions/data", Envelope("{}"), access)), "INVALID_TOKEN");

    // A refresh token is spent by its use, and only in its own environment.
    EXPECT_EQ(code(post("account", "auth/refresh", refreshBody(refresh))), "INVALID_REFRESH_TOKEN");
    // Works although the same refresh token was tried in the wrong environment before, so that
    // refusal did not spend it.
    auto refreshed = post("game", "auth/refresh", refreshBody(refresh));
    ASSERT_EQ(code(refreshed), "");
    EXPECT_EQ(code(post("game", "auth/refresh", refreshBody(refresh))), "INVALID_REFRESH_TOKEN");

    // An expired access token is refused by functions and documents; it still signs its user out,
    // and the refresh token goes with it.
    server.ExpireAccessTokens();
    // The pair from the refresh, since the first pair is no longer usable.
    std::string newAccess = field(refreshed, "accessToken");
    std::string newRefresh = field(refreshed, "refreshToken");
    EXPECT_EQ(code(post("game", "functions/data", Envelope("{}"), newAccess)), "TOKEN_EXPIRED");
    EXPECT_EQ(code(post("game", "database/things/query", "{}", newAccess)), "TOKEN_EXPIRED");
    // Sign-out is the exception that takes an expired token. Otherwise a user who comes back late
    // could not end the session, and its refresh token would stay valid.
    EXPECT_EQ(code(post("game", "auth/signout", refreshBody(newRefresh), newAccess)), "");
    EXPECT_EQ(code(post("game", "auth/refresh", refreshBody(newRefresh))), "INVALID_REFRESH_TOKEN");
}

}  // namespace

namespace {

// Tests requests that are too big or wrong, and failures inside the server, against one signed-in
// user. Requests are posted directly so that malformed ones can be sent, and the log is read to
// tell what the client sees from what is recorded.
class BackendAbuseTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("game");
        // The member `access` is still empty at this point, so this first request goes out without
        // an Authorization header. Every later Post carries the token.
        auto reply = Post("auth/signin", R"({"ticket":")" + server.IssueTicket("game", "u1") + "\"}");
        access = std::string(reply.at("data").as_object().at("accessToken").as_string());
    }
    // The reply object of a POST to /v1/env/game/<route>; an empty object when there was none.
    // With `ownConnection` the request asks for its connection to be closed after it.
    boost::json::object Post(const std::string& route, const std::string& body, bool ownConnection = false) {
        engine::net::Headers headers;
        if (!access.empty()) headers.emplace_back("Authorization", "Bearer " + access);
        if (ownConnection) headers.emplace_back("Connection", "close");
        auto res = Await(engine::net::HttpClient::PostAsync("http://" + server.Endpoint() + "/v1/env/game/" + route,
                                                            body, "application/json", headers));
        // Parsing with an error code keeps a lost or unreadable reply from throwing. It becomes an
        // empty object, which Code then reports.
        boost::system::error_code ec;
        auto value = boost::json::parse(res.body, ec);
        return !ec && value.is_object() ? value.as_object() : boost::json::object{};
    }
    static std::string Code(const boost::json::object& reply) {
        auto* c = reply.if_contains("code");
        // The placeholder differs from the empty text, so a missing reply can never be taken for a
        // success.
        return c && c->is_string() ? std::string(c->as_string()) : "<no reply>";
    }
    // Joins copies with commas into the inside of a JSON array: "1" three times gives 1,1,1.
    static std::string Repeat(const std::string& item, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
        return out;
    }

    // Injected accept failures are retried at once, so no test waits out a real back-off.
    backend::LocalBackend server{
        {.decoder = backend::PlainEnvelopeDecoder(), .acceptBackoff = std::chrono::milliseconds(0)}};
    std::string access;
};

TEST_F(BackendAbuseTest, QueriesPastTheConditionAndOrderLimitsAreRefused) {
    const std::string cond = R"({"field":"n","op":"eq","value":1})";
    const std::string order = R"({"field":"n","direction":"asc"})";
    // One value more than the 100 that the last row shows to be accepted.
    const std::string in = R"({"field":"n","op":"in","value":[)" + Repeat("1", 101) + "]}";
    struct Case {
        const char* name;
        std::string route, body, code;
    };
    // The rows sit on both sides of each limit: 100 conditions pass and 101 fail, 10 order terms
    // pass and 11 fail. The last row fills both limits at once, 100 conditions of 100 values, so
    // 10000 values in one query have to work.
    const Case cases[] = {
        {"2000 conditions", "query", R"({"where":[)" + Repeat(cond, 2000) + "]}", "INVALID_PARAM"},
        {"2000 conditions counted", "count", R"({"where":[)" + Repeat(cond, 2000) + "]}", "INVALID_PARAM"},
        {"101 conditions", "query", R"({"where":[)" + Repeat(cond, 101) + "]}", "INVALID_PARAM"},
        {"100 conditions", "query", R"({"where":[)" + Repeat(cond, 100) + "]}", ""},
        {"20000 orderBy terms", "query", R"({"orderBy":[)" + Repeat(order, 20000) + "]}", "INVALID_PARAM"},
        {"11 orderBy terms", "query", R"({"orderBy":[)" + Repeat(order, 11) + "]}", "INVALID_PARAM"},
        {"10 orderBy terms", "query", R"({"orderBy":[)" + Repeat(order, 10) + "]}", ""},
        {"in with 101 values", "count", R"({"where":[)" + in + "]}", "INVALID_PARAM"},
        {"100 in conditions of 100 values", "count",
         R"({"where":[)" + Repeat(R"({"field":"n","op":"in","value":[)" + Repeat("1", 100) + "]}", 100) + "]}", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Code(Post("database/things/" + c.route, c.body)), c.code) << c.name;
}

TEST_F(BackendAbuseTest, FailuresReachTheClientAsAGenericErrorAndTheLogInDetail) {
    // A handler that fails with a text an outsider should not see, such as a source path.
    server.Register("boom", "", [](const backend::CallContext&) -> std::string {
        throw std::runtime_error("secret detail at /srv/boom.cpp:12");
    });
    auto failed = Post("functions/boom", Envelope("{}"));
    EXPECT_EQ(Code(failed), "FUNCTION_ERROR");
    // The request id links the two sides: the client gets it in its message, and the log has it
    // beside the full detail.
    const std::string requestId(failed.at("requestId").as_string());
    EXPECT_EQ(boost::json::serialize(failed).find("secret detail"), std::string::npos);
    EXPECT_NE(std::string(failed.at("message").as_string()).find(requestId), std::string::npos);
    EXPECT_TRUE(log.Contains("secret detail at /srv/boom.cpp:12"));
    EXPECT_TRUE(log.Contains(requestId));
}

// A client's own mistakes in an add are client errors that name neither the schema nor other users.
TEST_F(BackendAbuseTest, AnAddOfATakenOrBadIdIsAClientError) {
    // Takes the id first, so that the first row below is a repeat by the same user.
    ASSERT_EQ(Code(Post("database/things/add", R"({"document":{"_id":"same"}})")), "");
    struct Case {
        const char* name;
        const char* document;
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"taken", R"({"_id":"same","n":2})", "CONFLICT", "a document with this _id exists"},
        {"number", R"({"_id":7})", "INVALID_PARAM", "_id must be a non-empty string"},
        {"empty", R"({"_id":""})", "INVALID_PARAM", "_id must be a non-empty string"},
    };
    for (const auto& c : cases) {
        auto reply = Post("database/things/add", std::string(R"({"document":)") + c.document + "}");
        EXPECT_EQ(Code(reply), c.code) << c.name;
        // The message is compared whole and in its JSON form, hence the added quotes. An id of the
        // wrong type and an empty id share one text.
        EXPECT_EQ(boost::json::serialize(reply.at("message")), std::string("\"") + c.message + "\"") << c.name;
    }
    EXPECT_FALSE(log.Contains("UNIQUE")) << "a conflict is no failure of the store";
    // Exactly the first document is left: the repeat did not add its field n, and the bad ids
    // stored nothing.
    EXPECT_EQ(server.AllDocuments("game", "things"), R"([{"_openid":"u1","_id":"same"}])");
}

// Refresh and sign-out end every older access token of the session; expired ones are dropped.
TEST(BackendSignInTest, RotatedAndSignedOutTokensAreRevokedAndExpiredOnesPurged) {
    // Works on the sign-in object directly, without a server, because the number of kept tokens
    // can be read from it.
    backend::SignIn signIn;
    auto handle = [&](const std::string& action, const std::string& body, const std::string& bearer = {}) {
        return boost::json::parse(signIn.Handle("game", action, body, bearer, "req-1")).as_object();
    };
    auto data = [](const boost::json::object& reply, const char* key) {
        return std::string(reply.at("data").as_object().at(key).as_string());
    };
    // Only whether the token is accepted matters here; the code for a refusal is dropped.
    auto valid = [&](const std::string& token) {
        std::string code;
        return signIn.Authenticate("game", token, code).has_value();
    };
    auto first = handle("signin", R"({"ticket":")" + signIn.IssueTicket("game", "u1") + "\"}");
    auto other = handle("signin", R"({"ticket":")" + signIn.IssueTicket("game", "u2") + "\"}");
    // The first session is refreshed twice in this test, so each refresh has to use the refresh
    // token from the step before.
    auto second = handle("refresh", R"({"refreshToken":")" + data(first, "refreshToken") + "\"}");
    EXPECT_FALSE(valid(data(first, "accessToken"))) << "a refresh revokes the token it replaces";
    EXPECT_TRUE(valid(data(second, "accessToken")));
    auto third = handle("refresh", R"({"refreshToken":")" + data(second, "refreshToken") + "\"}");
    // Three tokens were issued in the first session and one in the other. Two remain, so a
    // replaced token is removed and not just marked.
    EXPECT_EQ(signIn.AccessTokenCount(), 2u);
    // The sign-out needs both tokens of the newest pair, the refresh token in the body and the
    // access token as the bearer.
    auto out =
        handle("signout", R"({"refreshToken":")" + data(third, "refreshToken") + "\"}", data(third, "accessToken"));
    EXPECT_EQ(std::string(out.at("code").as_string()), "");
    EXPECT_FALSE(valid(data(third, "accessToken")));
    EXPECT_TRUE(valid(data(other, "accessToken"))) << "another session is left alone";

    // Expiry alone removes nothing; the clean-up comes with the sign-in on the next line. The
    // other session's token goes then, and only the new one of u3 is counted.
    signIn.ExpireAccessTokens();
    handle("signin", R"({"ticket":")" + signIn.IssueTicket("game", "u3") + "\"}");
    EXPECT_EQ(signIn.AccessTokenCount(), 1u) << "expired tokens are dropped at the next sign-in";
}

// Descriptors running out makes accepts fail: the server logs it, backs off and serves again.
TEST_F(BackendAbuseTest, AcceptFailuresAreLoggedAndTheServerKeepsServing) {
    // The next three accepts fail. The connection from the sign-in in SetUp is already open and
    // could hide this, which is why the requests below ask for their own.
    server.InjectAcceptFailures(3);
    // Each request on a connection of its own, so each needs an accept.
    EXPECT_EQ(Code(Post("database/things/count", "{}", true)), "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Code(Post("database/things/count", "{}", true)), "") << i;
    // The clients noticed nothing, so the log is the only place where the failures show.
    EXPECT_TRUE(log.Contains("accept failed"));
}

}  // namespace
