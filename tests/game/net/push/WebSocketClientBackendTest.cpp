// The client over the engine transport against the local backend's push channel on loopback.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "tests/game/net/push/ClientRecord.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/BackendWorld.hpp"
#include "tests/support/ScriptedHttpServer.hpp"
#include "tests/support/World.hpp"

using namespace game;
using testsupport::Await;
using testsupport::StepUntil;
using Bytes = std::vector<std::uint8_t>;

namespace {
using testsupport::CountingBytes;

// Runs a real client against the in-process backend. The inherited record collects events, texts,
// binary data and errors, and pushes adds the decoded messages. Bytes cross a real socket while
// frame time is stepped by the test, so each check of a remote effect first waits for it with
// StepUntil.
class WebSocketClientBackendTest : public testsupport::BackendWorldTest, protected testsupport::ClientRecord {
protected:
    void SetUp() override {
        BackendWorldTest::SetUp();
        client = std::make_unique<ProtobufWebSocketClient>();
        Attach(*client);
        listeners.push_back(client->OnProtobufMessageReceived.AddListener(
            [this](std::shared_ptr<IMessage> m) { pushes.push_back(m); }));
    }
    // The client goes first, so its connection ends while the backend is still there.
    void TearDown() override {
        client.reset();
        BackendWorldTest::TearDown();
    }
    // The token is part of the address, which is why tests also check that the log does not
    // contain it.
    std::string Url() const { return PushUrl() + "?uid=u1&token=" + app->AccessToken(); }
    // Waits for both ends: the client's task may finish before the server has counted the
    // connection, and a push sent in between could miss it. A failed ASSERT returns only from this
    // helper, not from the calling test.
    void Connect() {
        auto task = client->ConnectAsync(Url());
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
        ASSERT_TRUE(task.Result().first) << task.Result().second;
        ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 1; }));
    }

    std::unique_ptr<ProtobufWebSocketClient> client;
    std::vector<std::shared_ptr<IMessage>> pushes;
};
}  // namespace

TEST_F(WebSocketClientBackendTest, MessagesBothWaysAndKeepAlive) {
    Connect();
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    // The three fragments hold 10, 20 and 30 bytes counting on from 0, 10 and 30, so a correct
    // join equals 60 bytes counting from 0. The last argument selects a binary or a text message.
    server.PushFragmented("u1", {CountingBytes(10, 0), CountingBytes(20, 10), CountingBytes(30, 30)}, true);
    server.PushFragmented("u1", {{'a', 'b'}, {'c'}}, false);
    server.PushToUser("u1", {1, 2});
    // Text and binary messages land in separate lists, so the wait has to cover both.
    ASSERT_TRUE(StepUntil([&] { return data.size() == 2 && texts.size() == 1; }));
    EXPECT_EQ(data[0], CountingBytes(60, 0));
    EXPECT_EQ(data[1], (Bytes{1, 2}));
    EXPECT_EQ(texts[0], "abc");

    client->Send(std::string("hello"));
    client->Send(Bytes{0x11, 0x36});
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedFromClients().size() == 2; }));
    auto got = server.ReceivedFromClients();
    EXPECT_FALSE(got[0].binary);
    EXPECT_EQ(std::string(got[0].data.begin(), got[0].data.end()), "hello");
    EXPECT_TRUE(got[1].binary);
    EXPECT_EQ(got[1].data, (Bytes{0x11, 0x36}));

    // The connection answers the server's keep-alive pings.
    server.PingClients("k");
    ASSERT_TRUE(StepUntil([&] { return server.PongsReceived() == 1; }));
    EXPECT_TRUE(client->isConnected());
    // The binary payloads above are not valid push frames: their ids are 0x0100 and 0x0201, which
    // the table lacks. An unknown id is logged but raises no error event, so this list stays
    // empty.
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(log.Contains(app->AccessToken()));
}

TEST_F(WebSocketClientBackendTest, ProtobufPushIsRaisedAsItsMessage) {
    Connect();
    Proto::ChatMsg chat;
    chat.user.uid = "u2";
    chat.user.username = "Ann";
    chat.msg = "hello";
    chat.channel = Proto::ChatChannel::Private;
    chat.timestamp = 1700000000123;
    chat.targetUid = "u1";
    auto frame = client->EncodeFrame(chat);
    // 0x7F announces 127 bytes where none follow. The bad frame goes first on the same connection,
    // so the arrival of the good one shows that reading went on after it.
    server.PushToUser("u1", {0x89, 0x4F, 0x12, 0x7F});  // body length past the end: dropped
    // Copied out because the frame lies in the client's encode stream, which the later Send of
    // another message reuses.
    server.PushToUser("u1", Bytes(frame.begin(), frame.end()));
    ASSERT_TRUE(StepUntil([&] { return pushes.size() == 1; }));
    auto* got = dynamic_cast<Proto::ChatMsg*>(pushes[0].get());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->user.uid, "u2");
    EXPECT_EQ(got->user.username, "Ann");
    EXPECT_EQ(got->msg, "hello");
    EXPECT_EQ(got->channel, Proto::ChatChannel::Private);
    EXPECT_EQ(got->timestamp, 1700000000123);
    EXPECT_EQ(got->targetUid, "u1");
    EXPECT_TRUE(log.Contains("dropped"));
    EXPECT_TRUE(client->isConnected());

    Proto::Silent silent;
    silent.silentTimestamp = 5;
    client->Send(silent);
    ASSERT_TRUE(StepUntil([&] { return server.ReceivedFromClients().size() == 1; }));
    // After the id comes field 1 as a varint (0x08) with the value 5.
    EXPECT_EQ(server.ReceivedFromClients()[0].data, (Bytes{0x11, 0x36, 0x08, 0x05}));
}

TEST_F(WebSocketClientBackendTest, DropReconnectsAtOnceAndServerCloseDoesNot) {
    Connect();
    server.DropPushClients();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 4; }));
    // The reconnect starts before the close is reported, but its handshake needs a network round
    // trip, so "closed 1" comes ahead of "reconnected".
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "reconnecting", "closed 1", "reconnected"}));
    // The new connection must be known to the server before it can be pushed to.
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 1; }));
    server.PushToUser("u1", {3});
    ASSERT_TRUE(StepUntil([&] { return data.size() == 1; }));

    server.ClosePushClients(4001, "maintenance");
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    // Frame time runs faster than the bytes travel; wait until the client has seen the close.
    ASSERT_TRUE(StepUntil([&] { return !client->isConnected(); }));
    // Longer than the 3 s between attempts, so a reconnect scheduled by mistake would add a fifth
    // event.
    RunFor(5);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FALSE(client->isConnected());
}

TEST_F(WebSocketClientBackendTest, FailedReconnectsStopAtTheBound) {
    client->maxAutoReconnectTimes = 2;
    Connect();
    // Must come before the drop: the first reconnect starts at once and could otherwise still get
    // in with a valid token.
    server.ExpireAccessTokens();  // every further connect is refused
    server.DropPushClients();
    ASSERT_TRUE(StepUntil([&] { return events.size() >= 4; }));
    // One of the two allowed attempts is used up here. The second adds three more events, ending
    // in "gave up", for seven in all.
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "reconnecting", "closed 1", "reconnect failed"}));
    // The second attempt waits 3 s of frame time.
    ASSERT_TRUE(StepUntil([&] { return events.size() >= 7; }, 10));
    EXPECT_EQ(std::vector<std::string>(events.begin() + 4, events.end()),
              (std::vector<std::string>{"reconnecting", "reconnect failed", "gave up"}));
    // Room for three more attempts at 3 s spacing, none of which may start.
    RunFor(10);
    EXPECT_EQ(events.size(), 7u);
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(log.Contains(app->AccessToken()));
}

TEST_F(WebSocketClientBackendTest, CloseDuringConnectAndNormalClose) {
    auto task = client->ConnectAsync(Url());
    // No frame has been stepped since the connect began, so the close meets a connect that is
    // still pending. The task then reports failure, and neither "connected" nor "closed" is
    // raised.
    client->Close();
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
    EXPECT_FALSE(task.Result().first);
    // Gives a handshake that finishes late the time to show up before the checks that nothing
    // stayed open.
    RunFor(1);
    EXPECT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    EXPECT_FALSE(client->isConnected());
    EXPECT_TRUE(events.empty());

    Connect();
    client->Close();
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    // 0 marks a close the client asked for, while a dropped connection is recorded as 1.
    EXPECT_EQ(events[1], "closed 0");
    ASSERT_TRUE(StepUntil([&] { return server.PushClientCount() == 0; }));
    RunFor(5);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WebSocketClientBackendTest, OversizedMessageEndsTheConnectionWithAnError) {
    Connect();
    // One byte more than the receive buffer holds, 65537 in all. No part of such a message is
    // delivered.
    server.PushToUser("u1", Bytes(WebSocketClient::DEFAULT_BUFFER_SIZE + 1, 7));
    ASSERT_TRUE(StepUntil([&] { return errors.size() == 1; }));
    EXPECT_NE(errors[0].find("larger than 65536"), std::string::npos);
    EXPECT_TRUE(data.empty());
    // The broken connection is replaced at once and works.
    ASSERT_TRUE(StepUntil([&] { return client->isConnected() && server.PushClientCount() == 1; }));
    server.PushToUser("u1", {4});
    ASSERT_TRUE(StepUntil([&] { return data.size() == 1; }));
    EXPECT_EQ(data[0], (Bytes{4}));
}

namespace {
// A server that ends every connection right after the handshake: with a drop, or with a close frame.
class EndAfterHandshakeTest : public testsupport::WorldTest, protected testsupport::ClientRecord {
protected:
    static constexpr float FRAME = 1e-4f;  // small frames: waiting on loopback passes little frame time

    // Queues one script per expected connection: accept the upgrade, send the given bytes, then
    // end the connection. Empty bytes make a plain drop; the bytes of a close frame make a server
    // close.
    void Serve(const std::string& afterHandshake, int connections) {
        for (int i = 0; i < connections; ++i)
            scripted.Script({{.bytes = afterHandshake, .closeAfter = true, .acceptUpgrade = true}});
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(scripted.Port()) + "/push"; }
    bool WaitFor(const std::function<bool()>& done) { return StepUntil(done, 5, FRAME); }
    std::size_t Count(const std::string& event) const {
        return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
    }

    // Declared before the client, so the client is destroyed first, while its server still exists.
    testsupport::ScriptedHttpServer scripted;
    WebSocketClient client;
};
}  // namespace

// The drop is reported at once, long before the open time-out; the reconnected connections that
// drop as soon as they open count as failed attempts, 3 s apart, up to the bound.
TEST_F(EndAfterHandshakeTest, ADropRightAfterTheHandshakeIsReportedAtOnceAndReconnectsBackOff) {
    // Three connections: the first, the reconnect made at once, and the one made 3 s later. The
    // last two break as soon as they open and use up the bound of 2.
    Serve("", 3);
    Attach(client);
    client.maxAutoReconnectTimes = 2;
    const double start = engine::Time::UnscaledTime();
    auto task = client.ConnectAsync(Url());
    ASSERT_TRUE(WaitFor([&] { return task.IsDone() && Count("closed 1") == 2; }));
    EXPECT_LT(engine::Time::UnscaledTime() - start, WebSocketClient::OPEN_TIMEOUT_SECONDS);
    // The connect itself still counts as a success, since the handshake was completed before the
    // drop.
    EXPECT_EQ(task.Result(), (std::pair<bool, std::string>{true, ""}));
    // The first break reconnects at once; the quick break of the reconnected one waits 3 s.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"connected", "reconnecting", "closed 1", "reconnected"}));
    EXPECT_EQ(Count("reconnecting"), 1u);
    // 2.9 s and then 0.2 s step across the 3 s mark, which pins the wait from both sides.
    RunFor(2.9);
    EXPECT_EQ(Count("reconnecting"), 1u);
    RunFor(0.2);
    EXPECT_EQ(Count("reconnecting"), 2u);
    ASSERT_TRUE(WaitFor([&] { return Count("gave up") == 1; }));
    RunFor(30);
    EXPECT_EQ(Count("reconnecting"), 2u);
    EXPECT_EQ(scripted.Connections(), 3);
    EXPECT_FALSE(client.isConnected());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(log.Contains("not open after connect"));
}

// A close frame right after the handshake ends receiving as any server close: no reconnect.
TEST_F(EndAfterHandshakeTest, ACloseRightAfterTheHandshakeIsReportedAtOnce) {
    // A final close frame (0x88) with a two-byte payload, high byte first: 0x0F * 256 + 0xA0 =
    // 4000.
    Serve(std::string("\x88\x02\x0F\xA0", 4), 1);  // close 4000
    std::vector<std::int32_t> closes;
    // Added before the connect, as the close may arrive while the connect is still being finished.
    auto listener =
        client.OnServerClose.AddListener([&](std::int32_t code, const std::string&) { closes.push_back(code); });
    Attach(client);
    auto task = client.ConnectAsync(Url());
    ASSERT_TRUE(WaitFor([&] { return task.IsDone() && !closes.empty(); }));
    EXPECT_TRUE(task.Result().first);
    EXPECT_EQ(closes, std::vector<std::int32_t>{4000});
    RunFor(10);
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    EXPECT_EQ(scripted.Connections(), 1);
    EXPECT_FALSE(client.isConnected());
}
