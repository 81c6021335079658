// The local backend under exhaustion: idle and half-sent connections time out, request lines and
// headers are bounded, open connections are bounded with the longest waiting giving way to new
// ones, push messages are bounded, and faults reach the push handshake.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/net/WebSocket.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

using testsupport::Await;
using testsupport::StepUntil;

namespace {

// A plain TCP connection to the backend, for requests no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port) : m_Fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_Connected = ::connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval limit{5, 0};  // a hang fails the test instead of blocking it
        ::setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    }
    ~RawConnection() { ::close(m_Fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return m_Connected; }
    void Send(const std::string& text) { ASSERT_TRUE(TrySend(text.data(), text.size())); }
    // False once the server has closed or reset the connection.
    bool TrySend(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::send(m_Fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    // What arrives until `marker` has (or `count` bytes have) arrived, the server closes, or 5 s pass.
    std::string ReadUntil(const std::string& marker) {
        return ReadWhile([&](const std::string& got) { return got.find(marker) == std::string::npos; });
    }
    // True once the server has closed the connection; false when `stop` came first or 5 s passed.
    bool WaitClosed(const std::atomic<bool>& stop) {
        pollfd p{m_Fd, POLLIN, 0};
        for (int i = 0; i < 500 && !stop; ++i) {
            char byte;
            if (::poll(&p, 1, 10) > 0) return ::recv(m_Fd, &byte, 1, 0) <= 0;
        }
        return false;
    }
    std::string Read(std::size_t count) {
        return ReadWhile([&](const std::string& got) { return got.size() < count; });
    }
    // Everything the server sends until it closes the connection; "<timeout>" when it does not.
    std::string ReadToClose() {
        std::string out;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(m_Fd, buffer, sizeof buffer, 0);
            if (n == 0) return out;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? "<timeout>" : out;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    template <class More>
    std::string ReadWhile(More more) {
        std::string out;
        char byte;
        while (more(out) && ::recv(m_Fd, &byte, 1, 0) == 1) out += byte;
        return out;
    }

    int m_Fd;
    bool m_Connected = false;
};

// The header of a client frame of `length` bytes, masked with the key 0 so the payload goes as it is.
std::string ClientFrameHeader(std::uint8_t opcode, bool fin, std::uint64_t length) {
    std::string h(1, static_cast<char>((fin ? 0x80 : 0) | opcode));
    // The shortest form of the length, as the protocol asks.
    const int bytes = length < 126 ? 0 : length < 65536 ? 2 : 8;
    h += static_cast<char>(0x80 | (bytes == 0 ? length : bytes == 2 ? 126 : 127));
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) h += static_cast<char>((length >> shift) & 0xFF);
    return h + std::string(4, '\0');
}

const std::string KEPT_TIME_REQUEST =
    "GET /rest/api3.do?api=mtop.common.getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
const std::string TIME_REQUEST =
    "GET /rest/api3.do?api=mtop.common.getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

class BackendLimitsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        server.AddEnvironment("game");
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        app = engine::cloud::CloudApp::Create("game", 2000);
        ASSERT_TRUE(Await(app->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
    }
    void TearDown() override {
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }
    bool ConnectionsDropTo(int n) { return OpenConnectionsReach(server, n); }
    static bool OpenConnectionsReach(const backend::LocalBackend& backend, int n) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (backend.OpenConnectionCount() != n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::yield();
        }
        return true;
    }
    // A push connection over a plain socket, for frames the client's own WebSocket never sends.
    std::unique_ptr<RawConnection> RawPush() {
        auto raw = std::make_unique<RawConnection>(server.Port());
        raw->Send("GET /v1/env/game/push?uid=u1&token=" + app->AccessToken() +
                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        const std::string reply = raw->ReadUntil("\r\n\r\n");
        EXPECT_EQ(reply.rfind("HTTP/1.1 101", 0), 0u) << reply;
        return raw;
    }
    engine::net::NetResult ConnectPush(const engine::net::WebSocket::Ptr& socket) {
        return Await(socket->ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push",
                                          {.query = {{"uid", "u1"}, {"token", app->AccessToken()}}}));
    }

    // Short time-outs: a test waits them out, so they stay a few milliseconds.
    backend::LocalBackend server{{.idleTimeout = std::chrono::milliseconds(30),
                                  .requestTimeout = std::chrono::milliseconds(30),
                                  .maxConnections = 3,
                                  .maxPushMessageBytes = 1024,
                                  .maxKeptPushFrames = 2}};
    engine::cloud::CloudApp::Ptr app;
};

TEST_F(BackendLimitsTest, IdleAndHalfSentConnectionsAreClosedAfterTheirTimeOut) {
    ASSERT_TRUE(ConnectionsDropTo(0));
    RawConnection idle(server.Port());
    RawConnection halfSent(server.Port());
    RawConnection slowBody(server.Port());
    ASSERT_TRUE(idle.Connected() && halfSent.Connected() && slowBody.Connected());
    halfSent.Send("GET /rest/api3.do HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    slowBody.Send("POST /v1/env/game/functions/f HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{");
    EXPECT_EQ(idle.ReadToClose(), "");
    EXPECT_EQ(halfSent.ReadToClose(), "");
    EXPECT_EQ(slowBody.ReadToClose(), "");
    EXPECT_TRUE(ConnectionsDropTo(0));

    // A kept-alive connection serves its requests, then times out idle.
    RawConnection kept(server.Port());
    kept.Send("GET /rest/api3.do?api=mtop.common.getTimestamp HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string answer = kept.ReadToClose();
    EXPECT_NE(answer.find("HTTP/1.1 200"), std::string::npos);
    EXPECT_NE(answer.find("SUCCESS"), std::string::npos);
}

// The answer arrives however much more the client goes on sending: the server reads the rest away
// before it closes, where a close on unread bytes would reset the connection and lose the answer.
TEST_F(BackendLimitsTest, OversizedRequestLinesAndHeadersAreAnsweredBeforeTheClose) {
    const std::string big(1 << 20, 'a');
    const std::string many = [] {
        std::string fields;
        for (int i = 0; i < 1000; ++i) fields += "X-Field-" + std::to_string(i) + ": value\r\n";
        return fields;
    }();
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {"long target", "GET /" + big + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 414"},
        {"request line never ends", "GET /" + big, "HTTP/1.1 414"},
        {"long field", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + big + "\r\n\r\n", "HTTP/1.1 431"},
        {"many fields", "POST /v1/env/game/functions/f HTTP/1.1\r\nHost: 127.0.0.1\r\n" + many + "\r\n",
         "HTTP/1.1 431"},
        {"push upgrade", "GET /v1/env/game/push HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nX-Big: " + big,
         "HTTP/1.1 431"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ConnectionsDropTo(0));  // none is refused at the bound
        RawConnection raw(server.Port());
        EXPECT_TRUE(raw.TrySend(c.request.data(), c.request.size()));
        const std::string answer = raw.ReadToClose();
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer.substr(0, 200);
        EXPECT_NE(answer.find("Connection: close"), std::string::npos);
    }
    // Past the refusals the server serves as before.
    RawConnection served(server.Port());
    served.Send(TIME_REQUEST);
    EXPECT_NE(served.ReadToClose().find("HTTP/1.1 200"), std::string::npos);
}

// At the bound the connection that has waited longest for a request, idle or with its header
// unfinished, is closed to make room for a new one; time-outs far longer than the test play no part.
TEST_F(BackendLimitsTest, AtTheBoundTheConnectionsWaitingLongestGiveWayToNewOnes) {
    backend::LocalBackend patient{{.maxConnections = 3}};
    RawConnection idle(patient.Port());
    ASSERT_TRUE(OpenConnectionsReach(patient, 1));
    RawConnection halfSent(patient.Port());
    halfSent.Send("GET /rest/api3.do HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ASSERT_TRUE(OpenConnectionsReach(patient, 2));
    RawConnection idleLater(patient.Port());
    ASSERT_TRUE(OpenConnectionsReach(patient, 3));

    // Each new client is served on a kept-alive connection, and one waiting connection gives way
    // in the order they began to wait; a served client waits from the end of its answer.
    RawConnection* const givesWay[] = {&idle, &halfSent, &idleLater};
    std::vector<std::unique_ptr<RawConnection>> clients;
    for (RawConnection* next : givesWay) {
        clients.push_back(std::make_unique<RawConnection>(patient.Port()));
        clients.back()->Send(KEPT_TIME_REQUEST);
        EXPECT_NE(clients.back()->ReadUntil("}}").find("HTTP/1.1 200"), std::string::npos);
        EXPECT_EQ(next->ReadToClose(), "");
    }
    RawConnection last(patient.Port());
    last.Send(TIME_REQUEST);
    EXPECT_NE(last.ReadToClose().find("HTTP/1.1 200"), std::string::npos);
    EXPECT_EQ(clients.front()->ReadToClose(), "");
    EXPECT_FALSE(log.Contains("connections open"));
}

// Push connections do not give way: past the bound, when no connection waits for a request, the
// new one is closed, and serving resumes once one ends.
TEST_F(BackendLimitsTest, ConnectionsPastTheBoundAreClosedWhenNoneWaits) {
    ASSERT_TRUE(ConnectionsDropTo(0));
    std::vector<std::unique_ptr<RawConnection>> pushes;
    for (int i = 1; i <= 3; ++i) {
        pushes.push_back(RawPush());
        ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == i; }));
    }
    RawConnection refused(server.Port());
    refused.Send(TIME_REQUEST);
    EXPECT_EQ(refused.ReadToClose(), "");
    EXPECT_TRUE(log.Contains("3 connections open"));
    EXPECT_EQ(server.PushClientCount(), 3);

    pushes.pop_back();
    ASSERT_TRUE(ConnectionsDropTo(2));
    RawConnection served(server.Port());
    served.Send(TIME_REQUEST);
    EXPECT_NE(served.ReadToClose().find("HTTP/1.1 200"), std::string::npos);
}

// One peer keeps opening idle and half-sent connections past the bound; a client that sends its
// request is served while the flood goes on.
TEST_F(BackendLimitsTest, AClientIsServedWhileAFloodOfWaitingConnectionsGoesOn) {
    backend::LocalBackend patient{{.maxConnections = 8}};
    constexpr int FLOOD_BOUND = 5000;  // connections; the flood stops sooner, once the clients are served
    const std::string halfSent = "GET / HTTP/1.1\r\nX-Slow: ";
    std::atomic<bool> stop{false};
    std::atomic<int> opened{0};
    // The flood keeps the bound full: each new connection past it waits until the server has
    // closed the oldest to make room, so it comes as fast as the server gives way, however fast that is.
    std::thread flood([&] {
        std::deque<std::unique_ptr<RawConnection>> held;
        for (int i = 0; i < FLOOD_BOUND && !stop; ++i) {
            held.push_back(std::make_unique<RawConnection>(patient.Port()));
            if (i % 2) held.back()->TrySend(halfSent.data(), halfSent.size());
            ++opened;
            if (held.size() <= 8) continue;
            if (!held.front()->WaitClosed(stop)) break;
            held.pop_front();
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (opened < 100 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    // A client that is itself held up between connecting and sending is the longest waiting and
    // gives way like any other; like a real client it tries again.
    constexpr int TRIES = 20;
    std::vector<std::string> answers;
    for (int i = 0; i < 3 && opened >= 100; ++i) {
        std::string answer;
        for (int t = 0; t < TRIES && answer.empty(); ++t) {
            RawConnection client(patient.Port());
            client.Send(TIME_REQUEST);
            answer = client.ReadToClose();
        }
        answers.push_back(answer);
    }
    const int openedWhileServed = opened;
    stop = true;
    flood.join();
    ASSERT_EQ(answers.size(), 3u) << "no connection gave way to the flood";
    EXPECT_LT(openedWhileServed, FLOOD_BOUND) << "the flood ended before the clients were served";
    for (const auto& answer : answers) EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
}

TEST_F(BackendLimitsTest, PushMessagesOverTheBoundEndTheConnectionAndOnlyTheNewestFramesAreKept) {
    auto socket = engine::net::WebSocket::Create();
    std::vector<engine::net::WsClosed> closes;
    auto subscription = socket->closed.AddListener([&](const engine::net::WsClosed& c) { closes.push_back(c); });
    ASSERT_TRUE(ConnectPush(socket).Ok());
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 1; }));
    for (std::uint8_t i = 1; i <= 3; ++i) socket->SendBinary(std::vector<std::uint8_t>(1024, i));
    ASSERT_TRUE(StepUntil([&] {
        auto got = server.ReceivedFromClients();
        return !got.empty() && got.back().data.front() == 3;
    }));
    auto kept = server.ReceivedFromClients();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].data.front(), 2);

    socket->SendBinary(std::vector<std::uint8_t>(1025, 9));
    ASSERT_TRUE(StepUntil([&] { return !closes.empty(); }));
    EXPECT_EQ(closes[0].code, 1009);
    EXPECT_EQ(server.ReceivedFromClients().back().data.front(), 3);
    EXPECT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
}

// However the message comes, in one frame or in several, and however far past the bound (past what
// the WebSocket library takes in one read, too), the client gets the 1009 close, not a reset.
TEST_F(BackendLimitsTest, EveryPushMessageOverTheBoundIsAnsweredWithClose1009) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> frames;  // payload sizes of the message's frames
    };
    const Case cases[] = {
        {"one byte over", {1025}},           {"fragments", {600, 600}},           {"one frame of 1 MiB", {1 << 20}},
        {"one frame of 17 MiB", {17 << 20}}, {"one frame of 65 MiB", {65 << 20}},
    };
    const std::string chunk(1 << 20, '\0');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto raw = RawPush();
        ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 1; }));
        // The server may answer before the whole message is sent; it reads the rest without a reset.
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const std::string header = ClientFrameHeader(i == 0 ? 0x2 : 0x0, i + 1 == c.frames.size(), c.frames[i]);
            ASSERT_TRUE(raw->TrySend(header.data(), header.size()));
            for (std::uint64_t left = c.frames[i]; left > 0;) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
                ASSERT_TRUE(raw->TrySend(chunk.data(), n));
                left -= n;
            }
        }
        EXPECT_EQ(raw->Read(4), std::string("\x88\x02\x03\xF1", 4));
        const std::string close = ClientFrameHeader(0x8, true, 2) + "\x03\xF1";
        EXPECT_TRUE(raw->TrySend(close.data(), close.size()));
        EXPECT_EQ(raw->ReadToClose(), "");
        raw.reset();  // the server's end of the close waits for ours
        ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    }
    EXPECT_TRUE(server.ReceivedFromClients().empty());
}

TEST_F(BackendLimitsTest, FaultsReachThePushHandshake) {
    struct Case {
        const char* name;
        backend::Fault fault;
    };
    const Case cases[] = {
        {"status", {.kind = backend::FaultKind::HttpStatus, .status = 503, .pathPrefix = "/v1/env/game/push"}},
        {"malformed", {.kind = backend::FaultKind::MalformedBody, .pathPrefix = "/v1/env/game/push"}},
        {"drop", {.kind = backend::FaultKind::DropConnection, .pathPrefix = "/v1/env/game/push"}},
    };
    for (const auto& c : cases) {
        server.InjectFault(c.fault);
        auto socket = engine::net::WebSocket::Create();
        EXPECT_FALSE(ConnectPush(socket).Ok()) << c.name;
        EXPECT_EQ(server.PushClientCount(), 0) << c.name;
    }
    // A delay only holds the handshake back; with the faults used up the channel opens.
    server.InjectFault({.kind = backend::FaultKind::Delay, .delayMs = 5, .pathPrefix = "/v1/env/game/push"});
    auto socket = engine::net::WebSocket::Create();
    EXPECT_TRUE(ConnectPush(socket).Ok());
    EXPECT_TRUE(StepUntil([&] { return server.PushClientCount() == 1; }));
}

}  // namespace
