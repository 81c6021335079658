// The chat relay of the entry service with real push connections: who gets which line, what
// "chat_history" keeps, and the rules of "chat_history" and "report".
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/net/WebSocket.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

using game::Proto::ChatChannel;
using game::Proto::ChatMsg;
using testsupport::Await;
using testsupport::StepUntil;

// One connected player and the lines its socket has received. The listener keeps a plain pointer
// to this object, so it must stay at one address while connected. The subscription is the last
// member and is therefore released first, before the lines it writes to.
struct ChatRelayPlayer {
    std::string uid, token;
    engine::net::WebSocket::Ptr socket;
    std::vector<ChatMsg> lines;
    engine::Subscription received;
};

// Runs the relay with one real push connection per player. Connect opens a player, Say sends a
// line, and Flush or StepUntil waits until the relay has dealt with it, because sending returns
// before anyone has received anything. Texts and History then show who got what and what was kept.
class ChatRelayTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The entry service works on the server held by this fixture, so it is created after the
        // server and dropped before it.
        entry.emplace(server, "assets/Backend");
        env = entry->Servers().at(0).envId;
    }
    void TearDown() override {
        // The sockets go first, while the entry service, the server and the base fixture are still
        // there. Clearing the players also ends the listeners, which use the codec of this object.
        players.clear();
        entry.reset();
        WorldTest::TearDown();
    }
    std::string SignIn(const std::string& uid) {
        // Issues a new ticket on each call, so a user can be signed in again without a connection,
        // as the late reader and the collection rules do.
        const auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                  R"({"ticket":")" + server.IssueTicket(env, uid) + "\"}");
        return std::string(boost::json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    ChatRelayPlayer& Connect(const std::string& uid) {
        // Allocated on its own so that the reference handed out and the listener's pointer stay
        // valid when the vector of players grows.
        auto p = std::make_unique<ChatRelayPlayer>();
        p->uid = uid;
        p->token = SignIn(uid);
        p->socket = engine::net::WebSocket::Create();
        ChatRelayPlayer* raw = p.get();
        // The listener is attached before the connection is opened, so a line pushed right after
        // the connect cannot be missed.
        p->received = p->socket->messageReceived.AddListener([this, raw](const engine::net::WsMessage& m) {
            raw->lines.push_back(codec.Decode<ChatMsg>(m.data));
        });
        // Counted before connecting. The client may see its connection as open before the server
        // has listed it, and a line sent in between would not reach this player, hence the wait
        // for one more client below.
        const int before = server.PushClientCount();
        EXPECT_TRUE(Await(p->socket->ConnectAsync("ws://" + server.Endpoint() + "/v1/env/" + env + "/push",
                                                  {.query = {{"uid", uid}, {"token", p->token}}}))
                        .Ok());
        EXPECT_TRUE(StepUntil([&] { return server.PushClientCount() == before + 1; }));
        players.push_back(std::move(p));
        return *players.back();
    }
    void Say(ChatRelayPlayer& p, ChatChannel channel, const std::string& text, const std::string& target = {},
             const std::string& claimedUid = {}) {
        ChatMsg m;
        // By default the sender names itself correctly; a test can pass another uid to show that
        // the claim is not used. The username is always a false one for the same reason.
        m.user.uid = claimedUid.empty() ? p.uid : claimedUid;
        m.user.username = "claimed";
        m.channel = channel;
        m.msg = text;
        m.targetUid = target;
        auto frame = codec.EncodeFrame(m);
        p.socket->SendBinary(std::vector<std::uint8_t>(frame.begin(), frame.end()));
    }
    // Database route of the signed-in player.
    boost::json::object Db(const std::string& token, const std::string& route, const std::string& body) {
        auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/database/" + route, "Bearer " + token,
                                            "application/json", body);
        return boost::json::parse(reply.body).as_object();
    }
    // Reads the kept lines as a signed-in player does. Each document holds the encoded line as
    // Base64 text under msgData, so it is decoded twice, once to bytes and once to a chat line.
    std::vector<ChatMsg> History(const std::string& token, const std::string& query = "{}") {
        auto reply = Db(token, "chat_history/query", query);
        EXPECT_EQ(reply.at("code").as_string(), "") << boost::json::serialize(reply);
        std::vector<ChatMsg> out;
        for (const auto& d : reply.at("data").as_array()) {
            const auto& text = d.at("msgData").as_string();
            auto bytes = engine::crypto::Base64::Decode(std::string_view(text.data(), text.size()));
            EXPECT_TRUE(bytes.has_value());
            // A text that is not Base64 is reported by the check above and skipped here, so the
            // remaining lines can still be compared.
            if (bytes) out.push_back(codec.Decode<ChatMsg>(*bytes));
        }
        return out;
    }
    // A marker line from `p`: once it has arrived, every earlier line of `p` has been handled.
    bool Flush(ChatRelayPlayer& p) {
        // The marker is a private line to the sender itself, so no other player sees it and the
        // history does not keep it. It does count towards the sender's rate limit. It proves
        // nothing about lines still on their way to other players; those need a wait of their own.
        Say(p, ChatChannel::Private, "flush-" + p.uid, p.uid);
        return StepUntil([&] { return !p.lines.empty() && p.lines.back().msg == "flush-" + p.uid; });
    }
    static std::vector<std::string> Texts(const ChatRelayPlayer& p) {
        std::vector<std::string> t;
        // Markers are left out by their prefix. System notices are kept, so an empty result also
        // means that the relay sent no notice.
        for (const auto& l : p.lines)
            if (l.msg.rfind("flush-", 0) != 0) t.push_back(l.msg);
        return t;
    }

    backend::LocalBackend server{{.fixtureDir = "assets/Backend", .decoder = backend::PlainEnvelopeDecoder()}};
    std::optional<backend::EntryService> entry;
    std::string env;
    // Used for both directions: to build the frames that are sent and to decode received and kept
    // lines.
    game::ProtobufWebSocketClient codec;
    // The last member, so it is destroyed before the codec and the server even if TearDown did not
    // clear it.
    std::vector<std::unique_ptr<ChatRelayPlayer>> players;
};

TEST_F(ChatRelayTest, LocalReachesAllPrivateOnlyItsTwoAndHistoryKeepsThePublicLine) {
    auto& a = Connect("chatA");
    auto& b = Connect("chatB");
    auto& c = Connect("chatC");
    // The last argument claims another sender, which the relay has to replace with the uid of the
    // connection.
    Say(a, ChatChannel::Local, "hello all", "", "someoneElse");
    Say(a, ChatChannel::Private, "just for b", "chatB");
    ASSERT_TRUE(Flush(a));
    // The first player's marker only shows that its lines were handled. The other sockets receive
    // in their own time, so each one is waited for.
    ASSERT_TRUE(StepUntil([&] { return b.lines.size() >= 2; }));
    ASSERT_TRUE(StepUntil([&] { return !c.lines.empty(); }));
    // The third player's own marker comes after anything the relay had sent it earlier. If the
    // private line had been sent here by mistake, it would be in the list by now.
    ASSERT_TRUE(Flush(c));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"hello all", "just for b"}));
    EXPECT_EQ(Texts(b), (std::vector<std::string>{"hello all", "just for b"}));
    EXPECT_EQ(Texts(c), (std::vector<std::string>{"hello all"}));
    // Stamped by the relay: the signed-in sender, never the claimed one, and a time. A state without a
    // stored name goes out under the name its fetched game data shows.
    EXPECT_EQ(b.lines[0].user.uid, "chatA");
    EXPECT_EQ(b.lines[0].user.username, "player_chatA");
    EXPECT_EQ(a.lines[0].user.username, "player_chatA");
    EXPECT_GT(b.lines[0].timestamp, 0);
    // A public line carries no target, while the private one below keeps the uid it was addressed
    // to.
    EXPECT_TRUE(b.lines[0].targetUid.empty());
    EXPECT_EQ(b.lines[1].targetUid, "chatB");

    // A player signing in later reads the public line only.
    const std::string late = SignIn("chatD");
    // The history is read over the database route by someone who never connected, so this shows
    // what was stored and not what was pushed.
    const auto history = History(late);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].msg, "hello all");
    EXPECT_EQ(history[0].user.uid, "chatA");
    EXPECT_EQ(history[0].user.username, "player_chatA");
    EXPECT_EQ(history[0].channel, ChatChannel::Local);
}

TEST_F(ChatRelayTest, DroppedLines) {
    auto& a = Connect("chatA");
    auto& b = Connect("chatB");
    // Silenced sender.
    entry->SetGameData("chatS", R"({"_id":"chatS","silentTime":{"$date":253402300799000}})");
    auto& s = Connect("chatS");
    // A silenced player can still connect; it is the line that must not reach the others or the
    // history.
    Say(s, ChatChannel::Local, "silenced line");
    // A System line of a player, a Regiment line without the regiment, and bytes that are no chat line.
    Say(a, ChatChannel::System, "fake notice");
    // The sender has no regiment in its stored data, so naming one as the target is not enough.
    Say(a, ChatChannel::Regiment, "no regiment", "r1");
    // The marker that follows uses the same socket, so it also shows that undecodable bytes do not
    // end the connection.
    a.socket->SendBinary(std::vector<std::uint8_t>{0x01, 0x02, 0xFF, 0xFF});
    ASSERT_TRUE(Flush(a));
    ASSERT_TRUE(Flush(b));
    // Since Texts keeps System lines, an empty list shows that these drops are silent, unlike the
    // limits on size and rate, which are answered with a notice.
    EXPECT_TRUE(Texts(a).empty());
    EXPECT_TRUE(Texts(b).empty());
    EXPECT_TRUE(History(a.token).empty());
}

TEST_F(ChatRelayTest, RegimentLineReachesItsMembersOnly) {
    // Membership comes from the stored game data and is set before the players connect. Two share
    // r1 and the third is in r2.
    entry->SetGameData("chatA", R"({"_id":"chatA","regimentData":{"regimentId":"r1"}})");
    entry->SetGameData("chatB", R"({"_id":"chatB","regimentData":{"regimentId":"r1"}})");
    entry->SetGameData("chatC", R"({"_id":"chatC","regimentData":{"regimentId":"r2"}})");
    auto& a = Connect("chatA");
    auto& b = Connect("chatB");
    auto& c = Connect("chatC");
    Say(a, ChatChannel::Regiment, "to r1", "r1");
    Say(a, ChatChannel::Regiment, "to r2", "r2");  // not the sender's regiment
    ASSERT_TRUE(Flush(a));
    // Wait for the one line that must arrive, then flush the two other sockets, so that a line
    // delivered by mistake would be seen before the lists are compared.
    ASSERT_TRUE(StepUntil([&] { return !b.lines.empty(); }));
    ASSERT_TRUE(Flush(b));
    ASSERT_TRUE(Flush(c));
    EXPECT_EQ(Texts(a), (std::vector<std::string>{"to r1"}));
    EXPECT_EQ(Texts(b), (std::vector<std::string>{"to r1"}));
    EXPECT_TRUE(Texts(c).empty());
    EXPECT_TRUE(History(a.token).empty()) << "regiment lines are not kept";
}

TEST_F(ChatRelayTest, CollectionRules) {
    const std::string token = SignIn("chatA");
    struct Row {
        const char* route;
        const char* body;
        const char* code;
    };
    // The two collections are opposites for a player: the history may be read but not written,
    // reports may be written but not read. The empty code in the last row means success.
    for (const Row& r : {Row{"chat_history/add", R"({"document":{"msgData":"AAAA"}})", "PERMISSION_DENIED"},
                         Row{"report/query", "{}", "PERMISSION_DENIED"},
                         Row{"report/add", R"({"document":{"senderUID":"chatA","targetUID":"x","reportReason":"广告","chatMsg":null,"extraInfo":null}})", ""}}) {
        EXPECT_EQ(Db(token, r.route, r.body).at("code").as_string(), r.code) << r.route;
    }
    // AllDocuments looks past the access rules, which is the only way to see the report here. It
    // shows that the refused add left nothing and the accepted one was stored.
    EXPECT_EQ(boost::json::parse(server.AllDocuments(env, "chat_history")).as_array().size(), 0u);
    EXPECT_EQ(boost::json::parse(server.AllDocuments(env, "report")).as_array().size(), 1u);
}

}  // namespace

namespace {

// An accepted identification is kept with the account: the next account read carries it, so the
// chat's real-name rule holds after a restart; a refused or other call keeps nothing.
TEST(ChatIdentificationTest, AcceptedIdentificationIsKeptForTheAccountRead) {
    // Built without the relay fixture, since nothing is pushed and calls are handled in the
    // process.
    backend::LocalBackend server{{.fixtureDir = "assets/Backend", .decoder = backend::PlainEnvelopeDecoder()}};
    backend::EntryService entry(server, "assets/Backend");
    const std::string env = entry.Servers().at(0).envId;
    auto token = [&](const std::string& uid) {
        const auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                  R"({"ticket":")" + server.IssueTicket(env, uid) + "\"}");
        return std::string(boost::json::parse(reply.body).at("data").at("accessToken").as_string());
    };
    // Wraps the parameters as a text under "data" and returns the function's own reply, so results
    // are read with a further "data".
    auto call = [&](const std::string& t, const std::string& function, const std::string& params) {
        auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function, "Bearer " + t,
                                            "application/json",
                                            boost::json::serialize(boost::json::object{{"data", params}}));
        return boost::json::parse(reply.body).at("data").as_object();
    };
    const std::string a = token("idA"), b = token("idB");
    // The starting point: an account without an identification has an empty pi, which makes the
    // value read later meaningful.
    EXPECT_EQ(call(a, "fetchUserData", "{}").at("data").at("aaData").at("pi").as_string(), "");
    call(a, "antiAddiction", R"({"funcType":0,"data":{"realName":"张三","idCard":"11010519491231002X"}})");
    // A different function type, sent by another account. It must leave that account as it was.
    call(b, "antiAddiction", R"({"funcType":2,"data":{}})");
    const auto aa = call(a, "fetchUserData", "{}").at("data").at("aaData");
    EXPECT_EQ(aa.at("pi").as_string(), "pi-local-verified");
    EXPECT_EQ(aa.at("idCard").as_string(), "11010519491231002X");
    EXPECT_EQ(call(b, "fetchUserData", "{}").at("data").at("aaData").at("pi").as_string(), "") << "a holiday query identifies nobody";
}

}  // namespace

namespace {

// A line too long, one of invalid UTF-8 and one past the sender's rate are answered to the sender
// alone as a System line and neither relayed nor kept; the history keeps its newest lines only.
TEST_F(ChatRelayTest, RateSizeAndTextAreBoundedAndTheHistoryKeepsTheNewest) {
    // The service's clock is replaced by a number that moves only when the test adds to it, so the
    // rate windows do not depend on how fast the test runs. It is atomic because the service may
    // read it from another thread.
    std::atomic<std::int64_t> ms{1'800'000'000'000};
    entry->SetClock([&ms] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms.load())); });
    auto& a = Connect("chatA");
    auto& b = Connect("chatB");
    // Collects only the System lines the sender received, in order of arrival, so the answers can
    // be told apart from relayed chat.
    auto notices = [&a] {
        std::vector<std::string> out;
        for (const ChatMsg& l : a.lines)
            if (l.channel == ChatChannel::System) out.push_back(l.msg);
        return out;
    };
    Say(a, ChatChannel::Local, std::string(5000, 'x'));
    // The bytes FF and FE never occur in valid UTF-8.
    Say(a, ChatChannel::Local, "bad \xff\xfe text");
    // Built by hand because Say cannot set extraData. The text itself is short, so the third
    // notice can only come from the size of the attachment.
    ChatMsg attached;
    attached.user.uid = a.uid;
    attached.channel = ChatChannel::Local;
    attached.msg = "with a large attachment";
    attached.extraData = std::string(5000, '{');
    auto frame = codec.EncodeFrame(attached);
    a.socket->SendBinary(std::vector<std::uint8_t>(frame.begin(), frame.end()));
    ASSERT_TRUE(Flush(a));
    // One notice per refused line, in the order sent. These three do not use up the rate: one
    // marker and 19 lines still fit into the 20 that follow.
    EXPECT_EQ(notices(), (std::vector<std::string>{"消息过长", "消息包含无效字符", "消息过长"}));
    // 20 lines within ten seconds (the flush was the first), then the next is refused.
    for (int i = 0; i < 19; ++i) Say(a, ChatChannel::Local, "line " + std::to_string(i));
    // The clock has not moved, so this is the 21st counted line in the same window.
    Say(a, ChatChannel::Local, "one too many");
    ASSERT_TRUE(StepUntil([&] { return notices().size() == 4; }));
    EXPECT_EQ(notices().back(), "发言过于频繁，请稍后再试");
    // One millisecond more than ten seconds, after which the earlier lines no longer count and the
    // marker of this sender gets through.
    ms += 10'001;
    ASSERT_TRUE(Flush(b));
    ASSERT_TRUE(Flush(a));
    const std::vector<ChatMsg> history = History(a.token);
    // Just the 19 accepted public lines: neither the refused ones nor the private markers are
    // kept.
    ASSERT_EQ(history.size(), 19u);
    EXPECT_EQ(history.front().msg, "line 0");
    EXPECT_EQ(history.back().msg, "line 18");
    // The other player saw no notice and no refused line, since "one too many" would fail the
    // prefix check.
    for (const std::string& text : Texts(b)) EXPECT_TRUE(text.rfind("line ", 0) == 0) << text;

    // Past 500 lines the oldest go.
    // In windows of 20, each relayed before the clock moves on.
    for (int i = 0; i < 500; ++i) {
        // Runs at i = 0 too, because the last marker already took one place in the current window.
        // The 500 lines then fill 25 full windows of 20.
        if (i % 20 == 0) ms += 10'001;
        const std::string text = "later " + std::to_string(i);
        Say(a, ChatChannel::Local, text);
        // Waiting for the last line of a window keeps the clock from moving while lines of that
        // window are still being handled.
        if (i % 20 == 19) {
            ASSERT_TRUE(StepUntil([&] { return !a.lines.empty() && a.lines.back().msg == text; })) << text;
        }
    }
    // Still the four notices from before, so none of the 500 lines was refused and the count below
    // is not short for that reason.
    EXPECT_EQ(notices().size(), 4u);
    // Asks for more than can be there, so that the cut to 500 comes from the store and not from
    // the query. In all 19 + 500 = 519 public lines were accepted; the 19 oldest are gone and
    // "later 0" is now the first.
    const std::vector<ChatMsg> kept = History(a.token, R"({"limit":1000})");
    ASSERT_EQ(kept.size(), 500u);
    EXPECT_EQ(kept.front().msg, "later 0");
    EXPECT_EQ(kept.back().msg, "later 499");
}

}  // namespace
