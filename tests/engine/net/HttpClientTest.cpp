#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/net/HttpClient.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

using namespace engine::net;
using testsupport::Await;

namespace {

class HttpClientTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("env");
        server.Register(
            "echo", "",
            [](const backend::CallContext& c) {
                return R"({"code":1,"msg":"","data":{"got":")" + c.Param("text") + "\"}}";
            },
            backend::Right::Public);
    }
    std::string Base() const { return "http://" + server.Endpoint(); }

    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
};

TEST_F(HttpClientTest, PostRoundTripKeepsHeadersAndBody) {
    auto res = Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"hi"})", "application/x-www-form-urlencoded"));
    ASSERT_TRUE(res.Ok()) << res.result.error;
    EXPECT_EQ(res.Status(), 200);
    EXPECT_EQ(res.body, R"({"code":1,"msg":"","data":{"got":"hi"}})");
    EXPECT_EQ(res.headers.at("content-type"), "application/json");
}

TEST_F(HttpClientTest, ErrorStatusKeepsErrorTextApartFromBody) {
    auto res = Await(HttpClient::PostAsync(Base() + "/missing", "{}", "application/x-www-form-urlencoded"));
    EXPECT_EQ(res.result.kind, ResultKind::HttpError);
    EXPECT_EQ(res.Status(), 404);
    EXPECT_EQ(res.result.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(res.body, R"({"code":0,"msg":"no function missing"})");

    auto get = Await(HttpClient::GetAsync(Base() + "/echo"));
    EXPECT_EQ(get.Status(), 405);
}

TEST_F(HttpClientTest, TransportFailuresAreNetworkErrors) {
    struct Case {
        const char* name;
        backend::Fault fault;
        int timeoutMs;
        ResultKind kind;
        int status;
    };
    const Case cases[] = {
        {"delay past the time-out",
         {.kind = backend::FaultKind::Delay, .delayMs = 400},
         100,
         ResultKind::NetworkError,
         0},
        {"dropped connection", {.kind = backend::FaultKind::DropConnection}, 2000, ResultKind::NetworkError, 0},
        {"error status", {.kind = backend::FaultKind::HttpStatus, .status = 503}, 2000, ResultKind::HttpError, 503},
        {"short delay", {.kind = backend::FaultKind::Delay, .delayMs = 20}, 2000, ResultKind::Success, 200},
    };
    for (const auto& c : cases) {
        server.InjectFault(c.fault);
        auto res = Await(HttpClient::SendAsync({"POST", Base() + "/echo", {}, R"({"text":"x"})", c.timeoutMs}));
        EXPECT_EQ(res.result.kind, c.kind) << c.name << ": " << res.result.error;
        EXPECT_EQ(res.Status(), c.status) << c.name;
        EXPECT_EQ(res.result.error.empty(), c.kind == ResultKind::Success) << c.name;
    }
    auto refused = Await(HttpClient::GetAsync("http://127.0.0.1:1/"));
    EXPECT_EQ(refused.result.kind, ResultKind::NetworkError);
    auto malformed = Await(HttpClient::GetAsync("not a url"));
    EXPECT_EQ(malformed.result.kind, ResultKind::NetworkError);
    // A TLS client meeting a plain HTTP server fails its handshake as a network error.
    auto plain = Await(HttpClient::GetAsync("https://" + server.Endpoint() + "/echo"));
    EXPECT_EQ(plain.result.kind, ResultKind::NetworkError);
    EXPECT_FALSE(plain.result.error.empty());
    EXPECT_TRUE(Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"x"})", "text/plain")).Ok());
}

TEST_F(HttpClientTest, ResetDropsPendingRequests) {
    server.InjectFault({.kind = backend::FaultKind::Delay, .delayMs = 100});
    auto pending = HttpClient::PostAsync(Base() + "/echo", "{}", "text/plain");
    engine::Engine::Reset();
    EXPECT_FALSE(pending->IsDone());
    // The network thread starts again on the next request.
    auto res = Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"again"})", "text/plain"));
    EXPECT_TRUE(res.Ok()) << res.result.error;
}

}  // namespace
