/*
 * Calls a LocalBackend directly through HandleInProcess and checks status and body of its replies.
 * SetUp gives the server one environment, an echo function and a fixed clock. Token exchanges an
 * issued ticket for an access token at the sign-in route, and that token then opens the function
 * route. The tests cover routing, a full function call, paths of invalid bytes and a route that
 * throws.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/LocalBackend.hpp"

namespace {

class InProcessRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.AddEnvironment("env");
        server.SetDecoder(backend::PlainEnvelopeDecoder());
        // The function returns its parameters, so the reply shows what reached it.
        server.Register("echo", "", [](const backend::CallContext& ctx) { return ctx.params; });
        server.SetClock([] { return std::int64_t{1'600'000'000'123}; });
    }
    std::string Token() {
        auto reply = server.HandleInProcess("POST", "/v1/env/env/auth/signin", "", "application/json",
                                            R"({"ticket":")" + server.IssueTicket("env", "u1") + "\"}");
        EXPECT_EQ(reply.status, 200);
        return std::string(boost::json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    backend::LocalBackend server;
};

TEST_F(InProcessRequestTest, RoutesAsTheServerDoes) {
    struct Case {
        const char* method;
        const char* target;
        int status;
        const char* inBody;
    };
    // An unknown environment or a missing token is answered with status 200 and an error code in
    // the body. Only paths without a route get an HTTP error: 405 for GET, 404 for POST.
    const Case cases[] = {
        {"GET", "/rest/api3.do?api=mtop.common.getTimestamp", 200, "1600000000123"},
        {"GET", "/nowhere", 405, ""},
        {"POST", "/v1/env/none/functions/echo", 200, "ENV_NOT_FOUND"},
        {"POST", "/v1/env/env/functions/echo", 200, "INVALID_TOKEN"},
        {"POST", "/v1/other", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto reply = server.HandleInProcess(c.method, c.target, "", "application/json", "{}");
        EXPECT_EQ(reply.status, c.status);
        EXPECT_NE(reply.body.find(c.inBody), std::string::npos) << reply.body;
    }
}

TEST_F(InProcessRequestTest, CallsAFunctionWithTheBearerToken) {
    // The data field is JSON inside a string. Its 23-digit number exceeds 64 bits, so it would
    // lose digits if it passed through an integer or a double.
    auto reply = server.HandleInProcess("POST", "/v1/env/env/functions/echo", "Bearer " + Token(), "application/json",
                                        R"({"data":"{\"command\":\"c\",\"n\":12345678901234567890123}"})");
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(reply.body.find("12345678901234567890123"), std::string::npos) << reply.body;
}

TEST_F(InProcessRequestTest, AReplyQuotingAPathOfAnyBytesIsStillJson) {
    // Neither byte is valid UTF-8 here: f6 never occurs in it and c3 lacks its second byte. Copied
    // unchanged into the reply, they would make the parser below fail.
    const std::string badUtf8 = "e\xf6\xc3";
    for (const std::string& target : {"/v1/env/" + badUtf8 + "/functions/echo", "/" + badUtf8}) {
        auto reply = server.HandleInProcess("POST", target, "", "application/json", "{}");
        boost::system::error_code ec;
        const auto parsed = boost::json::parse(reply.body, ec);
        EXPECT_FALSE(ec) << reply.body;
        EXPECT_TRUE(parsed.is_object());
    }
}

TEST_F(InProcessRequestTest, AnExceptionOfARouteIsAnsweredWithoutItsText) {
    server.RegisterGet("/boom", [](const auto&) -> backend::GetReply { throw std::runtime_error("secret detail"); });
    auto reply = server.HandleInProcess("GET", "/boom", "", "", "");
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body.find("secret detail"), std::string::npos);
}

}  // namespace
