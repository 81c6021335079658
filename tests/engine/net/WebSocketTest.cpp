/*
 * Drives the WebSocket client through connect, send, receive and close, and checks both what the
 * caller is told and what the server saw. The first fixture connects to the push address of a
 * local backend with a user's token; the second uses a scripted server to end connections or send
 * frames that the backend would not. Events are collected by listeners, and the tests step until a
 * condition holds, because the two ends learn of a change at different times. Several tests reuse
 * one socket after a failure or a close, as a closed socket must be able to connect again.
 */
#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/net/WebSocket.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/BackendWorld.hpp"
#include "tests/support/ScriptedHttpServer.hpp"
#include "tests/support/World.hpp"

using namespace engine::net;
using testsupport::Await;
using testsupport::StepUntil;

namespace {

class WebSocketTest : public testsupport::BackendWorldTest {
protected:
    void SetUp() override {
        BackendWorldTest::SetUp();
        // Listeners are added once per test and stay across reconnects, so closes counts the ends
        // of all connections made in that test.
        listeners.push_back(socket->messageReceived.AddListener([this](const WsMessage& m) { messages.push_back(m); }));
        listeners.push_back(socket->closed.AddListener([this](const WsClosed& c) { closes.push_back(c); }));
    }
    std::string Url() const { return PushUrl(); }
    // The assertions in here end only this helper, so a test goes on after a failed connect and
    // then fails at its own checks.
    void Connect() {
        auto r = Await(socket->ConnectAsync(Url(), {.query = {{"uid", "u1"}, {"token", app->AccessToken()}}}));
        ASSERT_TRUE(r.Ok()) << r.error;
        // The client may finish its connect before the server has listed it, and a push sent in
        // between would miss it. The count must be exactly 1, so an earlier connection has to be
        // gone from the server first.
        ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 1; }));
    }

    WebSocket::Ptr socket = WebSocket::Create();
    std::vector<WsMessage> messages;
    std::vector<WsClosed> closes;
    std::vector<engine::Subscription> listeners;  // ended before the rest of the fixture
};

using testsupport::CountingBytes;

TEST_F(WebSocketTest, RoundTripWithFragmentsPingAndCleanClose) {
    Connect();
    // The refused second connect must leave the open connection alone, which the messages sent
    // next go through.
    EXPECT_EQ(Await(socket->ConnectAsync(Url())).error, "Already connected");

    socket->SendText("hello");
    socket->SendBinary({0x89, 0x4F, 1});
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedFromClients().size() == 2; }));
    auto got = server.ReceivedFromClients();
    EXPECT_EQ(got[0].uid, "u1");
    EXPECT_FALSE(got[0].binary);
    EXPECT_EQ(std::string(got[0].data.begin(), got[0].data.end()), "hello");
    EXPECT_TRUE(got[1].binary);
    EXPECT_EQ(got[1].data, (std::vector<std::uint8_t>{0x89, 0x4F, 1}));

    // Three fragments arrive as one message, bytes in order; then a text and a frame for all.
    server.PushFragmented("u1", {CountingBytes(10, 0), CountingBytes(20, 10), CountingBytes(30, 30)}, true);
    server.PushFragmented("u1", {{'a', 'b'}, {'c'}}, false);
    // This one must not arrive. If it did, it would come before the push to all and show up as the
    // third message.
    server.PushToUser("someone-else", {9});
    server.PushToAll({7, 7});
    ASSERT_TRUE(StepUntil([&] { return messages.size() == 3; }));
    EXPECT_EQ(messages[0].type, WsMessageType::Binary);
    // The fragments hold 10, 20 and 30 bytes starting at 0, 10 and 30, so joined in order they
    // equal one run of 60 bytes counted from 0.
    EXPECT_EQ(messages[0].data, CountingBytes(60, 0));
    EXPECT_EQ(messages[1].type, WsMessageType::Text);
    EXPECT_EQ(messages[1].Text(), "abc");
    EXPECT_EQ(messages[2].data, (std::vector<std::uint8_t>{7, 7}));

    std::vector<std::string> pongs;
    auto pongListener = socket->pongReceived.AddListener([&](const std::string& p) { pongs.push_back(p); });
    socket->Ping("p1");
    server.PingClients("s1");
    // Both directions are awaited: the server's answer to p1 and the client's own answer to the
    // server's ping.
    ASSERT_TRUE(StepUntil([&] { return pongs.size() == 1 && server.PongsReceived() == 1; }));
    // Only the answer to the client's ping is reported; the server's s1 does not appear as a pong.
    EXPECT_EQ(pongs[0], "p1");

    auto closed = Await(socket->CloseAsync(1000, "bye"));
    EXPECT_TRUE(closed.Ok());
    // One close raises the event once, although both sides take part in it.
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].kind, WsCloseKind::Normal);
    EXPECT_EQ(socket->State(), WsState::Closed);
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    // Sending on a closed socket neither throws nor reopens it.
    socket->SendText("dropped silently");
}

TEST_F(WebSocketTest, ServerCloseAndDropAreToldApart) {
    Connect();
    server.ClosePushClients(4001, "maintenance");
    ASSERT_TRUE(StepUntil([&] { return closes.size() == 1; }));
    EXPECT_EQ(closes[0].kind, WsCloseKind::ServerClose);
    EXPECT_EQ(closes[0].code, 4001);
    EXPECT_EQ(closes[0].reason, "maintenance");

    // Without this wait the next Connect could take the old connection, still listed by the
    // server, for the new one.
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    Connect();
    // No close frame is sent this time, so the end is reported as Dropped and not as ServerClose.
    server.DropPushClients();
    ASSERT_TRUE(StepUntil([&] { return closes.size() == 2; }));
    EXPECT_EQ(closes[1].kind, WsCloseKind::Dropped);
    EXPECT_FALSE(socket->IsOpen());
}

// Reserved and out-of-range codes never go on the wire; the connection stays open for a valid close.
TEST_F(WebSocketTest, ReservedOrInvalidCloseCodesAreRefused) {
    Connect();
    // 999 and 5000 lie outside the range of close codes, 1004, 1006 and 1015 are reserved by the
    // protocol, and 2999 is the last code before the range open to libraries and applications,
    // which starts at 3000.
    for (int code : {999, 1004, 1006, 1015, 2999, 5000}) {
        auto r = Await(socket->CloseAsync(code, "x"));
        EXPECT_FALSE(r.Ok()) << code;
        EXPECT_NE(r.error.find("may not be sent"), std::string::npos) << code;
        EXPECT_TRUE(socket->IsOpen()) << code;
    }
    // A control frame carries at most 125 bytes and the code takes two of them, which leaves 123
    // for the reason. 124 is one too many.
    EXPECT_FALSE(Await(socket->CloseAsync(1000, std::string(124, 'r'))).Ok());
    // This succeeds only if the refusals above left the connection open.
    EXPECT_TRUE(Await(socket->CloseAsync(4000, "custom reason")).Ok());
    EXPECT_FALSE(socket->IsOpen());
}

TEST_F(WebSocketTest, ConnectWithoutValidTokenOrToWrongUserFails) {
    // In turn the token is missing, made up, or valid but issued to u1 while the query names u2.
    const QueryParams cases[] = {
        {{"uid", "u1"}},
        {{"uid", "u1"}, {"token", "forged"}},
        {{"uid", "u2"}, {"token", app->AccessToken()}},
    };
    for (const auto& query : cases) {
        auto r = Await(socket->ConnectAsync(Url(), {.query = query}));
        EXPECT_EQ(r.kind, ResultKind::NetworkError);
        // The socket is used again in the next round, so each failure has to bring it back to
        // Closed.
        EXPECT_EQ(socket->State(), WsState::Closed);
    }
    // The short limit keeps the test quick if the address never answers; an immediate refusal
    // would give the same kind of result.
    auto unreachable = Await(socket->ConnectAsync("ws://10.255.255.1:9/", {.timeoutMs = 50}));
    EXPECT_EQ(unreachable.kind, ResultKind::NetworkError);
    // wss to a server without TLS: the handshake fails and the socket can be used again.
    auto url = Url();
    auto plain = Await(socket->ConnectAsync("wss" + url.substr(url.find(':')),
                                            {.query = {{"uid", "u1"}, {"token", app->AccessToken()}}}));
    EXPECT_EQ(plain.kind, ResultKind::NetworkError);
    EXPECT_EQ(socket->State(), WsState::Closed);
    EXPECT_EQ(server.PushClientCount(), 0);
    // The closed event is for connections that were open; a failed connect is told only through
    // its result.
    EXPECT_TRUE(closes.empty());
}

// A socket given up while its connect is still on the way must not leave the connection open.
TEST_F(WebSocketTest, SocketDestroyedWhileConnectingLeavesNoConnection) {
    auto connect = socket->ConnectAsync(Url(), {.query = {{"uid", "u1"}, {"token", app->AccessToken()}}});
    // The operation is held separately, so it can still be watched after the socket is gone. The
    // fixture's subscriptions also outlast the socket here.
    socket.reset();
    // The connect still ends, as a failure: the socket it was for is gone.
    ASSERT_TRUE(StepUntil([&] { return connect->IsDone(); }));
    EXPECT_EQ(connect->Result().kind, ResultKind::NetworkError);
    EXPECT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
}

TEST_F(WebSocketTest, CloseWhileConnectingCompletes) {
    auto connect = socket->ConnectAsync(Url(), {.query = {{"uid", "u1"}, {"token", app->AccessToken()}}});
    // The close is asked for before the connect was awaited, so it meets a connect still in
    // progress.
    auto close = socket->CloseAsync(1000, "leaving");
    EXPECT_TRUE(Await(close).Ok());
    // Once the close is complete the connect must have ended too, without further stepping, or a
    // caller awaiting it would hang.
    EXPECT_TRUE(connect->IsDone());
    EXPECT_EQ(socket->State(), WsState::Closed);
    EXPECT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    Connect();  // the socket is usable again
}

TEST_F(WebSocketTest, ResetClosesOpenSockets) {
    Connect();
    engine::Engine::Reset();
    // The socket object still exists at this point, so it is the reset and not the destructor that
    // ends the connection.
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    // Destroying a socket after the reset has to work as well.
    socket.reset();
}

// A server that ends the connection right after the handshake, as soon as it has written: the
// connect completes, and the end is reported as what it was, a drop or a close from the server.
class WebSocketEndAfterHandshakeTest : public testsupport::WorldTest {};

TEST_F(WebSocketEndAfterHandshakeTest, IsReportedAsADropOrAServerClose) {
    struct Case {
        const char* name;
        // These bytes are sent directly after the handshake, before the connection ends.
        std::string afterHandshake;
        WsCloseKind kind;
        int code;
    };
    // 1005 is the protocol's code for a close without a status, which fits a drop. In the close
    // frame 0x88 is a final close frame, 0x02 its length, and 0x0F 0xA0 the code: 15 * 256 + 160 =
    // 4000.
    const Case cases[] = {
        {"drop", "", WsCloseKind::Dropped, 1005},
        {"close frame", std::string("\x88\x02\x0F\xA0", 4), WsCloseKind::ServerClose, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedHttpServer scripted;
        scripted.Script({{.bytes = c.afterHandshake, .closeAfter = true, .acceptUpgrade = true}});
        auto socket = WebSocket::Create();
        std::vector<WsClosed> closes;
        // The listener is added before the connect, because the end may follow the handshake at
        // once and would otherwise be missed.
        auto listener = socket->closed.AddListener([&](const WsClosed& closed) { closes.push_back(closed); });
        EXPECT_TRUE(Await(socket->ConnectAsync("ws://127.0.0.1:" + std::to_string(scripted.Port()) + "/push")).Ok());
        ASSERT_TRUE(StepUntil([&] { return !closes.empty(); }));
        EXPECT_EQ(closes[0].kind, c.kind) << closes[0].error;
        EXPECT_EQ(closes[0].code, c.code);
        EXPECT_EQ(socket->State(), WsState::Closed);
    }
}

// A server may pick only what the client offered: an answer naming another subprotocol or an
// extension fails the connect (and no connection stays open); a frame with a reserved bit set,
// with no extension to give it a meaning, fails the connection with a close frame of 1002.
TEST_F(WebSocketEndAfterHandshakeTest, AnAnswerPickingWhatWasNotOfferedFailsTheConnect) {
    struct Case {
        const char* name;
        std::string answer;
        Headers offered;
        const char* error;  // null: the connect succeeds
    };
    // The second row offers a list and the server picks one entry, which is allowed. The third row
    // writes the header name in lower case, which must still be recognised as an offer. In the
    // fourth both names were offered, but an answer may pick only one, so the whole value is
    // refused.
    const Case cases[] = {
        {"no subprotocol offered", "Sec-WebSocket-Protocol: chat\r\n", {}, "subprotocol not offered: chat"},
        {"an offered one", "Sec-WebSocket-Protocol: chat\r\n", {{"Sec-WebSocket-Protocol", "mqtt, chat"}}, nullptr},
        {"another one", "Sec-WebSocket-Protocol: mqtt\r\n", {{"sec-websocket-protocol", "chat"}},
         "subprotocol not offered: mqtt"},
        {"two at once", "Sec-WebSocket-Protocol: chat, mqtt\r\n", {{"Sec-WebSocket-Protocol", "chat, mqtt"}},
         "subprotocol not offered: chat, mqtt"},
        {"an extension", "Sec-WebSocket-Extensions: permessage-deflate; client_max_window_bits\r\n", {},
         "extension not offered: permessage-deflate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedHttpServer scripted;
        // The extra headers must be set before the client connects, as they are part of the answer
        // to the upgrade.
        scripted.SetUpgradeHeaders(c.answer);
        scripted.Script({{.bytes = "", .closeAfter = false, .acceptUpgrade = true}});
        auto socket = WebSocket::Create();
        const NetResult r = Await(socket->ConnectAsync("ws://127.0.0.1:" + std::to_string(scripted.Port()) + "/push",
                                                       {.headers = c.offered}));
        if (!c.error) {
            EXPECT_TRUE(r.Ok()) << r.error;
            continue;
        }
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(socket->State(), WsState::Closed);
    }
}

TEST_F(WebSocketEndAfterHandshakeTest, AFrameWithAReservedBitFailsTheConnectionWith1002) {
    // 0x81 is a final text frame; adding 0x40, 0x20 or 0x10 gives 0xC1, 0xA1 and 0x91, with one
    // reserved bit each.
    for (const char first : {'\xC1', '\xA1', '\x91'}) {  // a text frame with RSV1, RSV2 or RSV3
        // Going through unsigned char makes the trace show 193 for 0xC1, where a signed char would
        // show a negative number.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(first)));
        testsupport::ScriptedHttpServer scripted;
        // Apart from the reserved bit the frame is valid: length 2, then "hi", unmasked as frames
        // from a server are.
        scripted.Script({{.bytes = std::string{first, '\x02', 'h', 'i'}, .closeAfter = false, .acceptUpgrade = true}});
        auto socket = WebSocket::Create();
        std::vector<WsMessage> messages;
        std::vector<WsClosed> closes;
        auto got = socket->messageReceived.AddListener([&](const WsMessage& m) { messages.push_back(m); });
        auto ended = socket->closed.AddListener([&](const WsClosed& closed) { closes.push_back(closed); });
        ASSERT_TRUE(Await(socket->ConnectAsync("ws://127.0.0.1:" + std::to_string(scripted.Port()) + "/push")).Ok());
        // Eight bytes make up the client's close frame: two of header, four of mask and two of
        // status. Reading the frame before all have arrived would go past its end.
        ASSERT_TRUE(StepUntil([&] { return !closes.empty() && scripted.Upgraded().size() >= 8; }));
        // The text of the bad frame must not reach the caller.
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(closes[0].kind, WsCloseKind::Error);
        EXPECT_EQ(socket->State(), WsState::Closed);
        // The client's close frame: masked, its status unmasked is 1002.
        const std::string frame = scripted.Upgraded();
        EXPECT_EQ(static_cast<unsigned char>(frame[0]), 0x88);
        EXPECT_EQ(static_cast<unsigned char>(frame[1]) & 0x80, 0x80);
        // The mask is in bytes 2 to 5 and the status in bytes 6 and 7, high byte first. Each
        // status byte is combined with its mask byte by exclusive or; 0x03 and 0xEA then give 3 *
        // 256 + 234 = 1002.
        const int code = ((static_cast<unsigned char>(frame[6]) ^ static_cast<unsigned char>(frame[2])) << 8) |
                         (static_cast<unsigned char>(frame[7]) ^ static_cast<unsigned char>(frame[3]));
        EXPECT_EQ(code, 1002);
    }
}

}  // namespace
