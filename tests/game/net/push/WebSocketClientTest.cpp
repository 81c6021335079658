#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/push/WebSocketClient.hpp"
#include "tests/game/net/push/ClientRecord.hpp"
#include "tests/game/net/push/WebSocketClientFake.hpp"
#include "tests/support/World.hpp"

using namespace game;
using testsupport::FakeWebSocket;
using Bytes = std::vector<std::uint8_t>;
using Mode = FakeWebSocket::ConnectMode;

namespace {
const std::string URL = "ws://push.example:8080/ws?uid=u1&accessToken=SECRET-TOKEN";

Bytes Sequence(std::size_t n, std::uint8_t first = 0) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), first);
    return b;
}

class WebSocketClientTest : public testsupport::WorldTest, protected testsupport::ClientRecord {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        NewClient();
    }
    void TearDown() override {
        client.reset();
        WorldTest::TearDown();
    }
    // A fresh client over a fresh fake network, with every event recorded.
    void NewClient() {
        client.reset();
        net = {};
        ClearRecord();
        client = std::make_unique<WebSocketClient>(net.Factory());
        Attach(*client);
    }
    std::pair<bool, std::string> Connect() {
        auto task = client->ConnectAsync(URL);
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 1));
        return task.Result();
    }

    testsupport::FakeNetwork net;
    std::unique_ptr<WebSocketClient> client;
};
}  // namespace

TEST_F(WebSocketClientTest, ConnectsAndDeliversWholeMessages) {
    client->SetKeepAliveInterval(4);
    EXPECT_EQ(Connect(), (std::pair<bool, std::string>{true, ""}));
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    FakeWebSocket& socket = net.Last();
    EXPECT_EQ(socket.url, URL);
    EXPECT_EQ(socket.keepAlive, 4);
    client->SetKeepAliveInterval(7);
    EXPECT_EQ(socket.keepAlive, 7);

    socket.Push(WebSocketMessageType::Binary, {1, 2, 3});
    socket.Push(WebSocketMessageType::Text, {'h', 'i'});
    Bytes whole = Sequence(60);
    socket.Push(WebSocketMessageType::Binary, Bytes(whole.begin(), whole.begin() + 10), false);
    socket.Push(WebSocketMessageType::Binary, Bytes(whole.begin() + 10, whole.begin() + 30), false);
    socket.Push(WebSocketMessageType::Binary, Bytes(whole.begin() + 30, whole.end()), true);
    socket.Push(WebSocketMessageType::Binary, {9});
    EXPECT_EQ(data, (std::vector<Bytes>{{1, 2, 3}, whole, {9}}));
    EXPECT_EQ(texts, std::vector<std::string>{"hi"});
    // A text frame with a truncated sequence reaches the listener as valid text.
    socket.Push(WebSocketMessageType::Text, {'o', 'k', 0xE4, 0xB8});
    EXPECT_EQ(texts.back(), "ok\uFFFD");
    // The fragments were received into the rest of the buffer, after what came before.
    EXPECT_EQ(socket.receiveRanges.at(3), 65536u - 10u);
    EXPECT_EQ(socket.receiveRanges.at(4), 65536u - 30u);

    // Connect on an open connection touches nothing.
    EXPECT_EQ(Connect(), (std::pair<bool, std::string>{false, "连接已建立"}));
    EXPECT_EQ(net.sockets.size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
}

TEST_F(WebSocketClientTest, HandlerErrorIsReportedAndReceivingGoesOn) {
    Connect();
    bool fail = true;
    auto dataListener = client->OnDataReceived.AddListener([&](std::span<const std::uint8_t>) {
        if (std::exchange(fail, false)) throw std::runtime_error("handler broke");
    });
    net.Last().Push(WebSocketMessageType::Binary, Sequence(5), false);
    net.Last().Push(WebSocketMessageType::Binary, Sequence(5, 5));
    net.Last().Push(WebSocketMessageType::Binary, {42, 43});
    EXPECT_EQ(errors, std::vector<std::string>{"handler broke"});
    EXPECT_TRUE(log.Contains("handler broke"));
    EXPECT_EQ(data, (std::vector<Bytes>{Sequence(10), {42, 43}}));
    EXPECT_TRUE(client->isConnected());
}

TEST_F(WebSocketClientTest, OversizedMessageClosesWithAnErrorAndNeverOverruns) {
    Connect();
    FakeWebSocket& socket = net.Last();
    // Exactly the buffer's size still fits.
    socket.Push(WebSocketMessageType::Binary, Bytes(65536, 7));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].size(), 65536u);

    socket.Push(WebSocketMessageType::Binary, Bytes(70000, 1));
    EXPECT_EQ(data.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than 65536"), std::string::npos);
    EXPECT_EQ(socket.closeStatus, 1009);
    for (std::size_t r : socket.receiveRanges) EXPECT_GT(r, 0u);  // never asked to receive into nothing
    // The connection counts as broken, so the policy reconnects at once.
    EXPECT_EQ(net.sockets.size(), 2u);
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "reconnecting", "reconnected"}));
}

TEST_F(WebSocketClientTest, FirstConnectFailureIsNotRetriedAndKeepsTheUrlOutOfTheLog) {
    net.mode = Mode::Fail;
    EXPECT_EQ(Connect(), (std::pair<bool, std::string>{false, "网络异常"}));
    RunFor(10);
    EXPECT_EQ(net.sockets.size(), 1u);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(log.Contains("to push.example failed"));
    EXPECT_FALSE(log.Contains("SECRET-TOKEN"));
    EXPECT_FALSE(log.Contains("uid=u1"));
}

// The handshake's headers are asked for at each connect, so a reconnect sends a token refreshed meanwhile.
TEST_F(WebSocketClientTest, HandshakeHeadersAreAskedAtEveryConnect) {
    EXPECT_TRUE(Connect().first);
    EXPECT_TRUE(net.Last().headers.empty()) << "none unless asked for";

    NewClient();
    int asked = 0;
    client->handshakeHeaders = [&asked] {
        return engine::net::Headers{{"Authorization", "Bearer token-" + std::to_string(++asked)}};
    };
    EXPECT_TRUE(Connect().first);
    EXPECT_EQ(net.Last().headers, (engine::net::Headers{{"Authorization", "Bearer token-1"}}));
    net.Last().Drop();  // a first connection's break reconnects at once
    ASSERT_EQ(net.sockets.size(), 2u);
    EXPECT_EQ(net.Last().headers, (engine::net::Headers{{"Authorization", "Bearer token-2"}}));
}

TEST_F(WebSocketClientTest, BreakReconnectsAtOnceThenEveryThreeSecondsUpToTheBound) {
    client->maxAutoReconnectTimes = 3;
    Connect();
    net.mode = Mode::Fail;
    net.Last().Drop();
    // The first attempt started before the close was reported, and failed at once.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "reconnecting", "reconnect failed", "closed 1"}));
    EXPECT_EQ(net.sockets.size(), 2u);
    RunFor(2.9);
    EXPECT_EQ(net.sockets.size(), 2u);
    RunFor(0.2);
    EXPECT_EQ(net.sockets.size(), 3u);
    RunFor(3.0);
    EXPECT_EQ(net.sockets.size(), 4u);
    EXPECT_EQ(events.back(), "gave up");
    RunFor(30);
    EXPECT_EQ(net.sockets.size(), 4u);
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(errors.empty());

    // An explicit connect starts over; a success resets the count of failures.
    net.mode = Mode::Succeed;
    EXPECT_TRUE(Connect().first);
    net.mode = Mode::Fail;
    net.nextModes = {Mode::Fail, Mode::Succeed};
    events.clear();
    net.Last().Drop();
    RunFor(3.1);
    EXPECT_EQ(events, (std::vector<std::string>{"reconnecting", "reconnect failed", "closed 1", "reconnecting",
                                                "reconnected"}));
    EXPECT_TRUE(client->isConnected());
}

TEST_F(WebSocketClientTest, ConnectWaitsFiveSecondsOfFrameTimeForTheOpenState) {
    // Frame time: a stopped game clock neither hastens nor holds the wait.
    SetTimeScale(0);
    net.mode = Mode::NotOpen;
    auto late = client->ConnectAsync(URL);
    RunFor(4.5);
    ASSERT_FALSE(late.IsDone());
    EXPECT_TRUE(log.Contains("Connecting"));
    net.Last().state = WebSocketState::Open;
    ASSERT_TRUE(RunUntil([&] { return late.IsDone(); }, 1));
    EXPECT_TRUE(late.Result().first);
    EXPECT_EQ(events, std::vector<std::string>{"connected"});

    NewClient();
    net.mode = Mode::NotOpen;
    auto never = client->ConnectAsync(URL);
    RunFor(4.9);
    EXPECT_FALSE(never.IsDone());
    RunFor(0.2);
    ASSERT_TRUE(never.IsDone());
    EXPECT_EQ(never.Result(), (std::pair<bool, std::string>{false, "网络异常"}));
    EXPECT_TRUE(net.Last().aborted);
    EXPECT_TRUE(events.empty());

    // Reconnect attempts after the first are 3 s of frame time apart as well.
    NewClient();
    Connect();
    net.mode = Mode::Fail;
    net.Last().Drop();
    ASSERT_EQ(net.sockets.size(), 2u);
    RunFor(3.1);
    EXPECT_EQ(net.sockets.size(), 3u);
}

TEST_F(WebSocketClientTest, UnlimitedReconnectsAndReceiveErrors) {
    Connect();
    net.mode = Mode::Fail;
    // A transport error other than a drop is reported as an error, not as a close.
    net.Last().Fail("reset by peer");
    EXPECT_EQ(errors, std::vector<std::string>{"reset by peer"});
    EXPECT_TRUE(log.Contains("reset by peer"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed 1"), 0);
    EXPECT_EQ(net.sockets.size(), 2u);  // the first attempt at once
    RunFor(30.1);
    EXPECT_EQ(net.sockets.size(), 12u);  // then one every 3 s, without end
    EXPECT_EQ(std::count(events.begin(), events.end(), "gave up"), 0);
}

TEST_F(WebSocketClientTest, ServerCloseEndsReceivingWithoutEventsOrReconnect) {
    Connect();
    std::vector<std::pair<std::int32_t, std::string>> closes;
    auto closeListener = client->OnServerClose.AddListener(
        [&](std::int32_t status, const std::string& reason) { closes.emplace_back(status, reason); });
    net.Last().ServerClose(4000, "custom reason");
    RunFor(10);
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    // The status and reason reach the owner.
    EXPECT_EQ(closes, (std::vector<std::pair<std::int32_t, std::string>>{{4000, "custom reason"}}));
    EXPECT_EQ(client->closeStatus(), 4000);
    EXPECT_EQ(client->closeStatusDescription(), "custom reason");
    EXPECT_EQ(net.sockets.size(), 1u);
    EXPECT_FALSE(client->isConnected());
    // An explicit connect replaces the server-closed socket.
    EXPECT_TRUE(Connect().first);
    EXPECT_EQ(net.sockets.size(), 2u);
}

// A server that drops every connection as soon as it opens: a reconnected connection that breaks
// within seconds counts as a failed attempt, so attempts come 3 s apart and stop at the bound.
TEST_F(WebSocketClientTest, ConnectionsDroppedAtOnceDoNotStormTheServer) {
    client->maxAutoReconnectTimes = 3;
    Connect();
    net.Last().Drop();  // a first connection's break reconnects at once
    EXPECT_EQ(net.sockets.size(), 2u);
    ASSERT_TRUE(client->isConnected());
    for (std::size_t attempt = 3; attempt <= 5; ++attempt) {
        net.Last().Drop();
        RunFor(2.9);
        EXPECT_EQ(net.sockets.size(), attempt - 1) << "no attempt within 3 s of a quick break";
        RunFor(0.2);
        if (attempt <= 4) {
            EXPECT_EQ(net.sockets.size(), attempt);
        }
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "gave up"), 1);
    RunFor(60);
    EXPECT_EQ(net.sockets.size(), 4u);

    // A reconnected connection that stayed up resets the count: its break reconnects at once.
    NewClient();
    Connect();
    net.Last().Drop();
    RunFor(WebSocketClient::STABLE_SECONDS);
    net.Last().Drop();
    EXPECT_EQ(net.sockets.size(), 3u);
    EXPECT_TRUE(client->isConnected());
}

TEST_F(WebSocketClientTest, CloseRaisesNormalAndStopsReconnects) {
    Connect();
    client->Close();
    EXPECT_EQ(net.Last().closeStatus, 1005);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "closed 0"}));
    EXPECT_FALSE(client->isConnected());
    RunFor(10);
    EXPECT_EQ(net.sockets.size(), 1u);

    // Close during the wait before a later attempt: the attempt never connects.
    EXPECT_TRUE(Connect().first);
    net.mode = Mode::Fail;
    net.Last().Drop();
    ASSERT_EQ(net.sockets.size(), 3u);
    client->Close();
    net.mode = Mode::Succeed;
    RunFor(10);
    EXPECT_EQ(net.sockets.size(), 3u);
    EXPECT_FALSE(client->isConnected());
}

TEST_F(WebSocketClientTest, CloseDuringConnectDoesNotBringTheConnectionBack) {
    struct Case {
        const char* name;
        bool reconnect;  // the pending connect is an automatic reconnect
        bool succeeds;   // how the pending connect ends
    };
    for (Case c : {Case{"explicit, succeeds", false, true}, Case{"explicit, fails", false, false},
                   Case{"reconnect, succeeds", true, true}, Case{"reconnect, fails", true, false}}) {
        SCOPED_TRACE(c.name);
        NewClient();
        engine::Task<std::pair<bool, std::string>> pending;
        if (c.reconnect) {
            Connect();
            net.mode = Mode::Hold;
            net.Last().Drop();
        } else {
            net.mode = Mode::Hold;
            pending = client->ConnectAsync(URL);
        }
        FakeWebSocket& connecting = net.Last();
        ASSERT_EQ(connecting.state, WebSocketState::Connecting);
        std::size_t eventsBefore = events.size();
        client->Close();
        connecting.FinishConnect(c.succeeds);
        RunFor(10);
        EXPECT_FALSE(client->isConnected());
        EXPECT_TRUE(connecting.aborted);
        if (pending.IsValid()) {
            EXPECT_FALSE(pending.Result().first);
        }
        EXPECT_EQ(std::count(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore), events.end(), "connected"), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "reconnected"), 0);
        EXPECT_EQ(net.sockets.size(), c.reconnect ? 2u : 1u);
        // Sending now goes nowhere.
        client->Send(std::string("x"));
        EXPECT_TRUE(connecting.sent.empty());
    }
}

TEST_F(WebSocketClientTest, SendsAreCopiedAndGoOutOneAtATimeInOrder) {
    client->Send(std::string("dropped"));  // no socket yet
    Connect();
    FakeWebSocket& socket = net.Last();
    EXPECT_TRUE(socket.sent.empty());
    socket.holdSends = true;
    Bytes buffer = {1, 2, 3, 4};
    client->Send(buffer, 1, 2);
    buffer[1] = buffer[2] = 0;  // reused at once by the caller
    client->Send(buffer);
    client->Send(std::string("text"));
    ASSERT_EQ(socket.sent.size(), 1u);  // the others wait for the first to finish
    socket.FinishSend();
    ASSERT_EQ(socket.sent.size(), 2u);
    socket.FinishSend();
    ASSERT_EQ(socket.sent.size(), 3u);
    socket.FinishSend();
    EXPECT_EQ(socket.sent[0].data, (Bytes{2, 3}));
    EXPECT_EQ(socket.sent[0].type, WebSocketMessageType::Binary);
    EXPECT_EQ(socket.sent[1].data, (Bytes{1, 0, 0, 4}));
    EXPECT_EQ(socket.sent[2].data, (Bytes{'t', 'e', 'x', 't'}));
    EXPECT_EQ(socket.sent[2].type, WebSocketMessageType::Text);
    EXPECT_EQ(socket.sentWithEnd, 3);
}

TEST_F(WebSocketClientTest, PushClientDecodesBinaryMessagesAndSendsFrames) {
    ProtobufWebSocketClient push(net.Factory());
    std::vector<std::shared_ptr<IMessage>> received;
    auto pushListener =
        push.OnProtobufMessageReceived.AddListener([&](std::shared_ptr<IMessage> m) { received.push_back(m); });
    auto task = push.ConnectAsync(URL);
    ASSERT_TRUE(task.IsDone() && task.Result().first);
    FakeWebSocket& socket = net.Last();

    Proto::ChatMsg chat;
    chat.msg = "hi";
    auto span = push.EncodeFrame(chat);
    Bytes frame(span.begin(), span.end());
    socket.Push(WebSocketMessageType::Binary, Bytes(frame.begin(), frame.begin() + 3), false);
    socket.Push(WebSocketMessageType::Binary, Bytes(frame.begin() + 3, frame.end()));
    socket.Push(WebSocketMessageType::Binary, {0x89, 0x4F, 0x12, 0x7F});  // length past the end
    socket.Push(WebSocketMessageType::Binary, {0x11, 0x36, 0x08, 0x05});
    ASSERT_EQ(received.size(), 2u);
    auto* got = dynamic_cast<Proto::ChatMsg*>(received[0].get());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->msg, "hi");
    auto* silent = dynamic_cast<Proto::Silent*>(received[1].get());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->silentTimestamp, 5);
    EXPECT_TRUE(log.Contains("dropped"));

    push.Send(chat);
    ASSERT_EQ(socket.sent.size(), 1u);
    EXPECT_EQ(socket.sent[0].data, (Bytes{0x89, 0x4F, 0x0A, 0x00, 0x12, 0x02, 'h', 'i'}));
}
