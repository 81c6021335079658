/*
 * Drives the HTTP client over real loopback connections and checks what the caller gets back
 * against what the server saw. Most tests talk either to the fixture's backend, whose echo
 * function answers with the text it was sent, or to a scripted server that hands out prepared
 * replies in order. A test first arranges a fault or a script, then starts the request, awaits it
 * and reads the result. Connections are kept between requests, so expected connection counts
 * depend on the requests made earlier in the same test. The address parser is tested apart,
 * without a network.
 */
#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/ScriptedHttpServer.hpp"
#include "tests/support/World.hpp"

using namespace engine::net;
using testsupport::Await;

namespace {

// Each test builds its own backend as a member, so functions registered and faults injected in one
// test do not reach the next.
class HttpClientTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("env");
        // The tests send no credentials, so echo is registered with the Public right.
        server.Register(
            "echo", "",
            [](const backend::CallContext& c) {
                // The text is pasted into the JSON without escaping, so tests may only send values
                // free of quotes and backslashes. A text of hi gives {"got":"hi"} as data.
                return R"({"code":1,"msg":"","data":{"got":")" + c.Param("text") + "\"}}";
            },
            backend::Right::Public);
    }
    std::string Base() const { return "http://" + server.Endpoint(); }

    // With this decoder the posted JSON is read as it stands: a body of {"text":"hi"} reaches echo
    // as its parameter text.
    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
};

TEST_F(HttpClientTest, PostRoundTripKeepsHeadersAndBody) {
    // The content type announces form data while the body is JSON; the parameter must arrive all
    // the same.
    auto res = Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"hi"})", "application/x-www-form-urlencoded"));
    ASSERT_TRUE(res.Ok()) << res.result.error;
    EXPECT_EQ(res.Status(), 200);
    EXPECT_EQ(res.body, R"({"code":1,"msg":"","data":{"got":"hi"}})");
    // Looking up with at throws if the header was lost, so a missing one fails the test.
    EXPECT_EQ(res.headers.at("content-type"), "application/json");
}

TEST_F(HttpClientTest, ErrorStatusKeepsErrorTextApartFromBody) {
    auto res = Await(HttpClient::PostAsync(Base() + "/missing", "{}", "application/x-www-form-urlencoded"));
    EXPECT_EQ(res.result.kind, ResultKind::HttpError);
    EXPECT_EQ(res.Status(), 404);
    // The error holds the status line and the body stays as the server sent it, so a caller can
    // still read the JSON of a failed call.
    EXPECT_EQ(res.result.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(res.body, R"({"code":0,"msg":"no function missing"})");

    // The path exists here but does not take GET, hence 405 and not 404.
    auto get = Await(HttpClient::GetAsync(Base() + "/echo"));
    EXPECT_EQ(get.Status(), 405);
}

TEST_F(HttpClientTest, TransportFailuresAreNetworkErrors) {
    struct Case {
        const char* name;
        backend::Fault fault;
        int timeoutMs;
        ResultKind kind;
        // Zero means that no reply arrived, so there is no status to report.
        int status;
    };
    // The two delays lie on either side of their limits: 400 ms against 100 ms must fail, 20 ms
    // against 2000 ms must succeed. A 503 is a complete reply and so an HttpError, unlike a
    // connection that ends without one.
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
        // The fault has to be in place before the request it is meant for is sent.
        server.InjectFault(c.fault);
        auto res = Await(HttpClient::SendAsync({"POST", Base() + "/echo", {}, R"({"text":"x"})", c.timeoutMs}));
        EXPECT_EQ(res.result.kind, c.kind) << c.name << ": " << res.result.error;
        EXPECT_EQ(res.Status(), c.status) << c.name;
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(res.result.error.empty(), c.kind == ResultKind::Success) << c.name;
    }
    // Port 1 on the loopback address normally has no listener, so the connect is refused at once.
    auto refused = Await(HttpClient::GetAsync("http://127.0.0.1:1/"));
    EXPECT_EQ(refused.result.kind, ResultKind::NetworkError);
    // An address that cannot be parsed is reported through the awaited result like other failures,
    // not by an exception.
    auto malformed = Await(HttpClient::GetAsync("not a url"));
    EXPECT_EQ(malformed.result.kind, ResultKind::NetworkError);
    // A TLS client meeting a plain HTTP server fails its handshake as a network error.
    auto plain = Await(HttpClient::GetAsync("https://" + server.Endpoint() + "/echo"));
    EXPECT_EQ(plain.result.kind, ResultKind::NetworkError);
    EXPECT_FALSE(plain.result.error.empty());
    // After all these failures an ordinary request must still work, so none of them may leave the
    // client unusable.
    EXPECT_TRUE(Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"x"})", "text/plain")).Ok());
}

TEST_F(HttpClientTest, ResetDropsPendingRequests) {
    // The delay holds the reply back, so the request is still under way when the reset comes.
    server.InjectFault({.kind = backend::FaultKind::Delay, .delayMs = 100});
    auto pending = HttpClient::PostAsync(Base() + "/echo", "{}", "text/plain");
    engine::Engine::Reset();
    // The reset drops the operation without completing it, not even with an error. Awaiting it
    // here would wait for a result that is not coming.
    EXPECT_FALSE(pending->IsDone());
    // The network thread starts again on the next request.
    auto res = Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"again"})", "text/plain"));
    EXPECT_TRUE(res.Ok()) << res.result.error;
}

using testsupport::ScriptedHttpServer;

TEST_F(HttpClientTest, KeepsConnectionsAliveAndReplacesOnesTheServerClosed) {
    // Only the difference is compared, so connections open before the loop do not matter.
    const int before = server.OpenConnectionCount();
    // Each request is awaited before the next starts, so the kept connection is free again every
    // time. Requests sent side by side could need more than one.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Await(HttpClient::PostAsync(Base() + "/echo", R"({"text":"x"})", "text/plain")).Ok());
    EXPECT_EQ(server.OpenConnectionCount(), before + 1) << "one kept connection served all five";

    ScriptedHttpServer scripted;
    // The true after the second reply makes the server close the connection once it is sent.
    // Replies one and two therefore share the first connection, and three needs a second.
    scripted.Script({{ScriptedHttpServer::Response(200, "", "one")},
                     {ScriptedHttpServer::Response(200, "", "two"), true},
                     {ScriptedHttpServer::Response(200, "", "three")}});
    for (const char* body : {"one", "two", "three"}) {
        auto res = Await(HttpClient::GetAsync(scripted.Base() + "/x"));
        ASSERT_TRUE(res.Ok()) << res.result.error;
        EXPECT_EQ(res.body, body);
    }
    EXPECT_EQ(scripted.Connections(), 2) << "the connection closed after \"two\" was not reused";
    EXPECT_EQ(scripted.Requests().size(), 3u);
}

TEST_F(HttpClientTest, HostHeaderInterimRepliesAndHead) {
    ScriptedHttpServer scripted;
    // The first two entries put an interim reply and the final one into the same bytes. The client
    // has to skip the 100 or 103 with its headers and report only the status and body that follow.
    scripted.Script({
        {"HTTP/1.1 100 Continue\r\n\r\n" + ScriptedHttpServer::Response(200, "", "after continue")},
        {"HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n" + ScriptedHttpServer::Response(201, "", "hinted")},
        // A reply to HEAD announces a length and carries no body.
        {"HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n"},
    });
    auto continued = Await(HttpClient::PostAsync(scripted.Base() + "/a", "{}", "application/json"));
    EXPECT_EQ(continued.Status(), 200);
    EXPECT_EQ(continued.body, "after continue");
    auto hinted = Await(HttpClient::GetAsync(scripted.Base() + "/b"));
    EXPECT_EQ(hinted.Status(), 201);
    EXPECT_EQ(hinted.body, "hinted");
    // A client that waited for the 1234 announced bytes would run into the 2000 ms limit instead
    // of succeeding with an empty body.
    auto head = Await(HttpClient::SendAsync({"HEAD", scripted.Base() + "/c", {}, {}, 2000}));
    EXPECT_TRUE(head.Ok()) << head.result.error;
    EXPECT_EQ(head.headers.at("content-length"), "1234");
    EXPECT_TRUE(head.body.empty());
    const auto requests = scripted.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The port belongs in the Host header because it is not the default port of http.
    EXPECT_NE(requests[0].find("Host: 127.0.0.1:" + std::to_string(scripted.Port()) + "\r\n"), std::string::npos)
        << requests[0];
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinBoundsOrReportedAsFailures) {
    ScriptedHttpServer scripted;
    const std::string base = scripted.Base();
    // Seven replies serve four calls: the 302, 307 and 303 each use up the reply after them for
    // the followed request, and the last 301 stands alone.
    scripted.Script({
        {ScriptedHttpServer::Response(302, "Location: /moved\r\n", "")},
        {ScriptedHttpServer::Response(200, "", "arrived")},
        {ScriptedHttpServer::Response(307, "Location: " + base + "/again\r\n", "")},
        {ScriptedHttpServer::Response(200, "", "posted twice")},
        {ScriptedHttpServer::Response(303, "Location: /see\r\n", "")},
        {ScriptedHttpServer::Response(200, "", "seen")},
        {ScriptedHttpServer::Response(301, "", "")},
    });
    auto moved = Await(HttpClient::GetAsync(base + "/start"));
    EXPECT_EQ(moved.Status(), 200);
    EXPECT_EQ(moved.body, "arrived");
    // A 307 repeats the method and the body, so the second request must again be a POST with the
    // payload. The 303 below turns the POST into a GET without a body.
    auto kept = Await(HttpClient::PostAsync(base + "/post", "payload", "text/plain"));
    EXPECT_EQ(kept.body, "posted twice");
    auto seen = Await(HttpClient::PostAsync(base + "/other", "payload", "text/plain"));
    EXPECT_EQ(seen.body, "seen");
    // Without a Location there is nowhere to go, so the redirect itself becomes the result, with
    // its status kept.
    auto nowhere = Await(HttpClient::GetAsync(base + "/nowhere"));
    EXPECT_EQ(nowhere.result.kind, ResultKind::HttpError);
    EXPECT_EQ(nowhere.Status(), 301);
    EXPECT_EQ(nowhere.result.error, "Redirect without a location");
    const auto requests = scripted.Requests();
    ASSERT_EQ(requests.size(), 7u);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the request line begins with the given method and path.
    EXPECT_EQ(requests[1].rfind("GET /moved ", 0), 0u) << requests[1];
    EXPECT_EQ(requests[3].rfind("POST /again ", 0), 0u) << requests[3];
    EXPECT_NE(requests[3].find("payload"), std::string::npos);
    EXPECT_EQ(requests[5].rfind("GET /see ", 0), 0u) << requests[5];
    EXPECT_EQ(requests[5].find("payload"), std::string::npos);

    // A loop ends after five hops; https never leads down to http.
    std::vector<ScriptedHttpServer::Reply> loop(6, {ScriptedHttpServer::Response(302, "Location: /loop\r\n", "")});
    // Six replies cover the first request and five hops; the sixth reply asks for one hop more,
    // which gives the error.
    scripted.Script(loop);
    auto looped = Await(HttpClient::GetAsync(base + "/loop"));
    EXPECT_EQ(looped.result.error, "Too many redirects");
    EXPECT_EQ(looped.result.kind, ResultKind::HttpError);
}

TEST(UrlTest, AddressesWithPortsAndIpLiterals) {
    struct Case {
        const char* text;
        const char* host;
        const char* port;
        const char* hostHeader;
        bool literal;
    };
    const Case cases[] = {
        {"http://127.0.0.1:18800/a", "127.0.0.1", "18800", "127.0.0.1:18800", true},
        {"http://example.com/a", "example.com", "80", "example.com", false},
        {"https://example.com:443", "example.com", "443", "example.com", false},
        {"ws://[::1]:8080/push?x=1", "::1", "8080", "[::1]:8080", true},
        {"https://[2001:db8::1]/", "2001:db8::1", "443", "[2001:db8::1]", true},
    };
    for (const auto& c : cases) {
        auto url = ParseUrl(c.text);
        // The assertion must stop the test here, because the lines below dereference the result.
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->HostHeader(), c.hostHeader) << c.text;
        EXPECT_EQ(url->IpLiteral(), c.literal) << c.text;
    }
    // In order: a bracket left open, brackets around something that is no address, IPv6 without
    // brackets, port 0, a port one above 65535, a port too large for 32 bits, and text between the
    // bracket and the path.
    for (const char* bad : {"http://[::1", "http://[zz]/", "http://::1/", "http://h:0/", "http://h:65536/",
                            "http://h:99999999999/", "http://[::1]x/"})
        EXPECT_FALSE(ParseUrl(bad)) << bad;
}

}  // namespace

namespace {

TEST_F(HttpClientTest, AStatusOutsideHttpsRangeIsAnErrorNotASuccess) {
    // 099 and 600 lie just outside the range of 100 to 599, 001 and 999 far from it.
    for (const char* status : {"001", "099", "600", "999"}) {
        ScriptedHttpServer scripted;
        // Apart from the status the reply is well formed, with two bytes announced and two sent,
        // so only the status can cause the failure.
        scripted.Script({{std::string("HTTP/1.1 ") + status + " Odd\r\nContent-Length: 2\r\n\r\nok", true}});
        auto res = Await(HttpClient::GetAsync(scripted.Base() + "/x"));
        EXPECT_FALSE(res.Ok()) << status;
        // Such a reply counts as a broken exchange, not as an HttpError, which would give the
        // caller a meaningless status.
        EXPECT_EQ(res.result.kind, ResultKind::NetworkError) << status;
        EXPECT_FALSE(res.result.error.empty()) << status;
    }
}

}  // namespace

namespace {

// A request the caller writes itself on a kept connection keeps the time limit and is dropped by a reset.
TEST_F(HttpClientTest, ARequestOnAKeptConnectionTimesOutOrIsDroppedByAReset) {
    const std::string body = R"({"text":"kept"})";
    // This first request leaves a connection behind for the next one to use.
    ASSERT_TRUE(Await(HttpClient::PostAsync(Base() + "/echo", body, "text/plain")).Ok());

    server.InjectFault({.kind = backend::FaultKind::Delay, .delayMs = 400});
    auto late = Await(HttpClient::SendAsync({"POST", Base() + "/echo", {}, body, 100}));
    EXPECT_EQ(late.result.kind, ResultKind::NetworkError);
    EXPECT_EQ(late.result.error, "Request timeout");

    // A completed request is needed again, so that the reset also meets a request on a kept
    // connection.
    ASSERT_TRUE(Await(HttpClient::PostAsync(Base() + "/echo", body, "text/plain")).Ok());
    server.InjectFault({.kind = backend::FaultKind::Delay, .delayMs = 100});
    auto pending = HttpClient::PostAsync(Base() + "/echo", body, "text/plain");
    // The count is read without waiting, so the request must already be counted when PostAsync
    // returns.
    EXPECT_EQ(HttpClient::InFlight(), 1);
    engine::Engine::Reset();
    EXPECT_FALSE(pending->IsDone());
    // The reset has to clear the count itself, since the dropped request never completes.
    EXPECT_EQ(HttpClient::InFlight(), 0);
    auto again = Await(HttpClient::PostAsync(Base() + "/echo", body, "text/plain"));
    EXPECT_TRUE(again.Ok()) << again.result.error;
    EXPECT_EQ(again.body, R"({"code":1,"msg":"","data":{"got":"kept"}})");
}

// A kept connection the server ends under the next request: only a request that changes nothing goes
// again, on a new connection; a POST is not sent twice.
TEST_F(HttpClientTest, AKeptConnectionEndedUnderARequestRetriesOnlyRequestsThatChangeNothing) {
    struct Case {
        const char* method;
        // Both counts include the warm-up request that opens the first connection.
        std::size_t requests;
        int connections;
    };
    // The GET is seen three times, as the warm-up, the attempt on the kept connection and one
    // repeat on a new connection. The POST is seen twice, the warm-up and its single attempt.
    for (const Case& c : {Case{"GET", 3, 2}, Case{"POST", 2, 1}}) {
        ScriptedHttpServer scripted;
        scripted.Script({{ScriptedHttpServer::Response(200, "", "warm")}});
        ASSERT_TRUE(Await(HttpClient::GetAsync(scripted.Base() + "/warm")).Ok());
        // No reply is left: the server reads the next request and closes the connection.
        auto res = Await(HttpClient::SendAsync({c.method, scripted.Base() + "/x", {}, "payload", 2000}));
        // The GET fails as well, because its repeat finds no reply either; it is not repeated a
        // second time.
        EXPECT_EQ(res.result.kind, ResultKind::NetworkError) << c.method;
        EXPECT_EQ(scripted.Requests().size(), c.requests) << c.method;
        EXPECT_EQ(scripted.Connections(), c.connections) << c.method;
    }
}

// A body larger than the socket takes at once: the rest is sent by the network thread, whole and in order.
TEST_F(HttpClientTest, ALargeBodyOnAKeptConnectionArrivesWhole) {
    ScriptedHttpServer scripted;
    scripted.Script({{ScriptedHttpServer::Response(200, "", "warm")}, {ScriptedHttpServer::Response(200, "", "got")}});
    ASSERT_TRUE(Await(HttpClient::GetAsync(scripted.Base() + "/warm")).Ok());
    std::string body(8 * 1024 * 1024, '\0');
    // The repeating alphabet makes a lost or misplaced piece show up in the comparison, unless it
    // is shifted by a multiple of 26 bytes.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    auto res = Await(HttpClient::PostAsync(scripted.Base() + "/big", body, "application/octet-stream"), 20);
    ASSERT_TRUE(res.Ok()) << res.result.error;
    EXPECT_EQ(res.body, "got");
    const auto requests = scripted.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(scripted.Connections(), 1);
    // Without this check the subtraction below could wrap around for a request that arrived too
    // short.
    ASSERT_GE(requests[1].size(), body.size());
    // The body is the end of the request, after headers of unknown length, so the comparison
    // counts back from the end.
    EXPECT_EQ(requests[1].compare(requests[1].size() - body.size(), body.size(), body), 0);
}

}  // namespace

namespace {

// Replies on a kept connection in the forms a server may choose: each is read whole, and the
// connection is kept only while the reply's end was known from its own framing.
TEST_F(HttpClientTest, RepliesOnAKeptConnectionAreReadWholeInEveryFraming) {
    ScriptedHttpServer scripted;
    // The chunked reply carries pieces of 5 and 6 bytes, joined to "hello world". The fourth reply
    // gives no length, so only the end of the connection marks its end, and the fifth must come
    // over a second one.
    scripted.Script({
        {ScriptedHttpServer::Response(200, "", "warm")},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"},
        {ScriptedHttpServer::Response(503, "", "busy")},
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end", true},
        {ScriptedHttpServer::Response(200, "", "fresh")},
    });
    struct Case {
        const char* name;
        int status;
        const char* body;
        int connections;  // opened so far
    };
    const Case cases[] = {
        {"length", 200, "warm", 1},         {"chunked", 200, "hello world", 1},
        {"error status", 503, "busy", 1},   {"until closed", 200, "until the end", 1},
        {"after a close", 200, "fresh", 2},
    };
    for (const auto& c : cases) {
        auto res = Await(HttpClient::GetAsync(scripted.Base() + "/x"));
        EXPECT_EQ(res.Status(), c.status) << c.name << ": " << res.result.error;
        EXPECT_EQ(res.body, c.body) << c.name;
        // An error status such as 503 does not cost the connection: the count stays at 1 until the
        // server closes.
        EXPECT_EQ(scripted.Connections(), c.connections) << c.name;
    }
    EXPECT_EQ(Await(HttpClient::GetAsync(scripted.Base() + "/x")).result.kind, ResultKind::NetworkError)
        << "no reply is left: the server closes the connection";
}

}  // namespace
