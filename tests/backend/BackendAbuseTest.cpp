#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/LocalBackend.hpp"
#include "backend/SignIn.hpp"
#include "engine/net/HttpClient.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

using testsupport::Await;

namespace {

std::string Envelope(const std::string& params) {
    std::string escaped;
    for (char c : params) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return R"({"data":")" + escaped + "\"}";
}

class BackendAbuseTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("game");
        auto reply = Post("auth/signin", R"({"ticket":")" + server.IssueTicket("game", "u1") + "\"}");
        access = std::string(reply.at("data").as_object().at("accessToken").as_string());
    }
    // The reply object of a POST to /v1/env/game/<route>; an empty object when there was none.
    boost::json::object Post(const std::string& route, const std::string& body) {
        engine::net::Headers headers;
        if (!access.empty()) headers.emplace_back("Authorization", "Bearer " + access);
        auto res = Await(engine::net::HttpClient::PostAsync("http://" + server.Endpoint() + "/v1/env/game/" + route,
                                                            body, "application/json", headers));
        boost::system::error_code ec;
        auto value = boost::json::parse(res.body, ec);
        return !ec && value.is_object() ? value.as_object() : boost::json::object{};
    }
    static std::string Code(const boost::json::object& reply) {
        auto* c = reply.if_contains("code");
        return c && c->is_string() ? std::string(c->as_string()) : "<no reply>";
    }
    static std::string Repeat(const std::string& item, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
        return out;
    }

    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
    std::string access;
};

TEST_F(BackendAbuseTest, QueriesPastTheConditionAndOrderLimitsAreRefused) {
    const std::string cond = R"({"field":"n","op":"eq","value":1})";
    const std::string order = R"({"field":"n","direction":"asc"})";
    const std::string in = R"({"field":"n","op":"in","value":[)" + Repeat("1", 101) + "]}";
    struct Case {
        const char* name;
        std::string route, body, code;
    };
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
    server.Register("boom", "", [](const backend::CallContext&) -> std::string {
        throw std::runtime_error("secret detail at /srv/boom.cpp:12");
    });
    auto failed = Post("functions/boom", Envelope("{}"));
    EXPECT_EQ(Code(failed), "FUNCTION_ERROR");
    const std::string requestId(failed.at("requestId").as_string());
    EXPECT_EQ(boost::json::serialize(failed).find("secret detail"), std::string::npos);
    EXPECT_NE(std::string(failed.at("message").as_string()).find(requestId), std::string::npos);
    EXPECT_TRUE(log.Contains("secret detail at /srv/boom.cpp:12"));
    EXPECT_TRUE(log.Contains(requestId));

    ASSERT_EQ(Code(Post("database/things/add", R"({"document":{"_id":"same"}})")), "");
    auto duplicate = Post("database/things/add", R"({"document":{"_id":"same"}})");
    EXPECT_EQ(Code(duplicate), "DATABASE_ERROR");
    const std::string text = boost::json::serialize(duplicate);
    for (const char* leak : {"UNIQUE", "documents", "collection", "constraint"})
        EXPECT_EQ(text.find(leak), std::string::npos) << leak << " in " << text;
    EXPECT_TRUE(log.Contains("UNIQUE"));
    EXPECT_TRUE(log.Contains(std::string(duplicate.at("requestId").as_string())));
}

// Refresh and sign-out end every older access token of the session; expired ones are dropped.
TEST(BackendSignInTest, RotatedAndSignedOutTokensAreRevokedAndExpiredOnesPurged) {
    backend::SignIn signIn(7200);
    auto handle = [&](const std::string& action, const std::string& body, const std::string& bearer = {}) {
        return boost::json::parse(signIn.Handle("game", action, body, bearer, "req-1")).as_object();
    };
    auto data = [](const boost::json::object& reply, const char* key) {
        return std::string(reply.at("data").as_object().at(key).as_string());
    };
    auto valid = [&](const std::string& token) {
        std::string code;
        return signIn.Authenticate("game", token, code).has_value();
    };
    auto first = handle("signin", R"({"ticket":")" + signIn.IssueTicket("game", "u1") + "\"}");
    auto other = handle("signin", R"({"ticket":")" + signIn.IssueTicket("game", "u2") + "\"}");
    auto second = handle("refresh", R"({"refreshToken":")" + data(first, "refreshToken") + "\"}");
    EXPECT_FALSE(valid(data(first, "accessToken"))) << "a refresh revokes the token it replaces";
    EXPECT_TRUE(valid(data(second, "accessToken")));
    auto third = handle("refresh", R"({"refreshToken":")" + data(second, "refreshToken") + "\"}");
    EXPECT_EQ(signIn.AccessTokenCount(), 2u);
    auto out =
        handle("signout", R"({"refreshToken":")" + data(third, "refreshToken") + "\"}", data(third, "accessToken"));
    EXPECT_EQ(std::string(out.at("code").as_string()), "");
    EXPECT_FALSE(valid(data(third, "accessToken")));
    EXPECT_TRUE(valid(data(other, "accessToken"))) << "another session is left alone";

    signIn.ExpireAccessTokens();
    handle("signin", R"({"ticket":")" + signIn.IssueTicket("game", "u3") + "\"}");
    EXPECT_EQ(signIn.AccessTokenCount(), 1u) << "expired tokens are dropped at the next sign-in";
}

// Descriptors running out makes accepts fail: the server logs it, backs off and serves again.
TEST_F(BackendAbuseTest, AcceptFailuresAreLoggedAndTheServerKeepsServing) {
    server.InjectAcceptFailures(3);
    // This connection is accepted already; the failures hit the accepts after it.
    EXPECT_EQ(Code(Post("database/things/count", "{}")), "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Code(Post("database/things/count", "{}")), "") << i;
    EXPECT_TRUE(log.Contains("accept failed"));
}

}  // namespace
