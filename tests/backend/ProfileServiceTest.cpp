// "fetchGameData" {targetUid}: the profile part of another player's state, never the rest; "admin"
// "ban" and "silent" over another player's state, refused to everybody but an administrator, each
// parameter checked.
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "engine/net/WebSocket.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "tests/backend/EntryServiceFixture.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

namespace json = boost::json;

// Two players are stored for these tests: u1, the caller, and u2, whose state the tests ask for,
// silence or ban. A test normally takes u2's stored text before its calls and compares it
// afterwards, so a refusal that still wrote something would show.
class ProfileServiceTest : public EntryServiceFixture {
protected:
    ProfileServiceTest() : EntryServiceFixture("profile-service") {}
    void SetUp() override {
        Start();
        // The clock stands still at midnight UTC of 24 December 2026, so that the end of a silence
        // can be compared as an exact string.
        entry->SetClock([] { return std::chrono::system_clock::time_point(std::chrono::sys_days{std::chrono::December / 24 / 2026}); });
        entry->SetGameData("u1", R"({"userInfo": {"username": "甲"}, "gold": "10"})");
        // What a profile may show sits next to what it must hide, often in the same object:
        // totalPlayedSeconds beside dailyRecharge, regimentId beside activity. The caller u1 is
        // among the requestIds on purpose, together with u3, so that the filtering of that list
        // can be seen.
        entry->SetGameData("u2", R"({"userInfo": {"username": "乙", "avatar": "Avatar03"}, "commanderLevel": "7",
            "commanderExp": 350, "gold": "999", "mails": [{"uuid": "m"}], "topChapter": 12, "topLevel": 5,
            "currentChapter": 1, "currentLevel": 1, "statData": {"totalPlayedSeconds": 90061, "dailyRecharge": 6},
            "regimentData": {"regimentId": "regiment-local", "activity": 9},
            "friendData": {"requestIds": ["u3", "u1"], "friendIds": ["u3"], "blacklistIds": ["u4"]},
            "characterDatas": [{"uuid": "c1", "id": 1001, "level": 3, "rarity": 4, "career": 101}]})");
    }
    // Posts straight to the function's endpoint and returns the outer envelope, for refusals that
    // come in its own code instead of in the service's reply. The parameters travel as a JSON
    // string under "data", not as a nested object.
    json::object Raw(const std::string& function, const std::string& params) {
        auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/functions/" + function, "Bearer " + token,
                                             "application/json", json::serialize(json::object{{"data", params}}));
        // A refused call is expected to answer HTTP 200 too, since the refusal is told in the
        // body. EXPECT is needed here because GoogleTest's ASSERT macros return void and cannot
        // stand in a function that returns a value.
        EXPECT_EQ(reply.status, 200);
        return json::parse(reply.body).as_object();
    }
    // Folds a reply into one string, so that a table of cases can compare it directly: code 1
    // gives "ok", any other code gives the message. A case that succeeds by mistake then fails
    // with "ok" against the expected refusal.
    static std::string Msg(const json::object& reply) {
        return reply.at("code").as_int64() == 1 ? "ok" : std::string(reply.at("msg").as_string());
    }
};

TEST_F(ProfileServiceTest, AnotherPlayersProfileHoldsOnlyWhatTheProfileReads) {
    const json::object reply = Call("fetchGameData", R"({"targetUid":"u2"})");
    ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
    const json::object& data = reply.at("data").as_object();
    EXPECT_EQ(data.at("_id"), "u2");
    EXPECT_EQ(data.at("userInfo").at("username"), "乙");
    // The stored userInfo of u2 has no uid, so the reply must have filled it in.
    EXPECT_EQ(data.at("userInfo").at("uid"), "u2");
    EXPECT_EQ(data.at("commanderLevel"), "7");
    EXPECT_EQ(data.at("topChapter"), 12);
    EXPECT_EQ(data.at("characterDatas").as_array().size(), 1u);
    // Comparing the serialized object catches a surplus key as well as a missing one: the
    // dailyRecharge of 6 stored beside the seconds would make the text differ.
    EXPECT_EQ(json::serialize(data.at("statData")), R"({"totalPlayedSeconds":90061})");
    EXPECT_EQ(json::serialize(data.at("regimentData")), R"({"regimentId":"regiment-local"})");
    // Of the other's requests only whether the caller's own is there; the other lists stay hidden.
    EXPECT_EQ(json::serialize(data.at("friendData")), R"({"requestIds":["u1"]})");
    // Of these keys SetUp stores gold and mails for u2; the other three must not turn up from
    // elsewhere either, such as from filled-in defaults.
    for (const char* hidden : {"gold", "mails", "snowFoxBadge", "itemDataDict", "flags"})
        EXPECT_FALSE(data.contains(hidden)) << hidden;
    // The caller's own fetch is the whole state, as before.
    EXPECT_EQ(State().at("gold"), "10");
}

TEST_F(ProfileServiceTest, EveryPlayerTheFixturesNameHasAWholeProfile) {
    // The regiments' members, the arena's guards, the race board's racers and a travel player's friends.
    auto read = [](const std::string& file) {
        std::ifstream in(std::string(FIXTURES) + "/" + file);
        // A file that cannot be opened is reported by name here. The parse of the empty text below
        // then throws, which ends the test.
        EXPECT_TRUE(in) << file;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return json::parse(text);
    };
    // An empty name marks a source that gives a uid alone; for those the comparison with the card
    // is left out below. A uid found in several files stays in the list several times.
    std::vector<std::pair<std::string, std::string>> cards;  // uid, the name the card shows
    for (const char* file : {"regiment/regiments.json", "regiment/build.json"}) {
        // The parsed document is kept in a named value because the loops below hold references
        // into it.
        const json::value regiments = read(file);
        for (const json::value& regiment : regiments.as_array())
            for (const json::value& m : regiment.at("members").as_array())
                cards.emplace_back(m.at("uid").as_string(), m.at("userInfo").at("username").as_string());
    }
    const json::value arena = read("arena/opponents.json");
    for (const json::value& g : arena.at("guards").as_array())
        cards.emplace_back(g.at("userInfo").at("uid").as_string(), g.at("userInfo").at("username").as_string());
    const json::value pathfinder = read("fetchGameData/local-pathfinder.json");
    for (const json::value& id : pathfinder.at("friendData").at("friendIds").as_array())
        cards.emplace_back(id.as_string(), "");
    const json::value season = read("formulaSF/season.json");
    for (const json::value& r : season.at("leaderboard").as_array())
        cards.emplace_back(r.at("uid").as_string(), "");
    // A lower bound on the entries gathered, repeated uids included. Without it, fixtures that had
    // lost their lists would let the loop below pass while checking next to nothing.
    ASSERT_GE(cards.size(), 48u);
    for (const auto& [uid, name] : cards) {
        if (uid == "local-comrade") continue;  // the sessions' own player
        SCOPED_TRACE(uid);
        const json::object reply = Call("fetchGameData", json::serialize(json::object{{"targetUid", uid}}));
        ASSERT_TRUE(Succeeded(reply)) << json::serialize(reply);
        const json::object& data = reply.at("data").as_object();
        const std::string username(data.at("userInfo").at("username").as_string());
        // A name built from the uid does not count as a whole profile: uid "abc" answering
        // "player_abc" fails here.
        EXPECT_NE(username, "player_" + uid);
        if (!name.empty()) {
            EXPECT_EQ(username, name) << "the card and the profile name one player";
        }
        const json::value& level = data.at("commanderLevel");
        // The level may be stored as text or as a number, as with u2's "7", so both forms are
        // read. Text that does not start with a number makes std::stoi throw and fails the test.
        EXPECT_GE(level.is_string() ? std::stoi(std::string(level.as_string())) : level.to_number<int>(), 1);
        EXPECT_GE(data.at("topChapter").to_number<int>(), 1);
        ASSERT_GE(data.at("characterDatas").as_array().size(), 3u);
        for (const json::value& c : data.at("characterDatas").as_array())
            EXPECT_GE(c.at("level").as_int64(), 1) << json::serialize(c);
    }
}

TEST_F(ProfileServiceTest, ABadOrUnknownTargetIsRefused) {
    const std::string before = entry->StoredGameData("u2");
    // A well-formed uid that nobody has gets a different message from a malformed one. Empty text,
    // a number and an array all count as malformed, even when the array holds the valid "u2".
    const struct {
        const char* params;
        const char* msg;
    } cases[] = {
        {R"({"targetUid":"nobody"})", "玩家不存在"},
        {R"({"targetUid":""})", "参数错误：targetUid"},
        {R"({"targetUid":7})", "参数错误：targetUid"},
        {R"({"targetUid":["u2"]})", "参数错误：targetUid"},
    };
    for (const auto& c : cases) EXPECT_EQ(Msg(Call("fetchGameData", c.params)), c.msg) << c.params;
    EXPECT_EQ(entry->StoredGameData("u2"), before);
}

TEST_F(ProfileServiceTest, BanAndSilenceAreAnAdministratorsOnly) {
    // SetAdmin is not called in this test, so u1 is an ordinary player. Both parameter sets below
    // are complete and name an existing player, which leaves the missing right as the reason to
    // refuse.
    const std::string before = entry->StoredGameData("u2");
    for (const char* params : {R"({"command":"ban","uid":"u2","reason":"x"})",
                               R"({"command":"silent","uid":"u2","durationSeconds":5400})"})
        EXPECT_EQ(Raw("admin", params).at("code"), "PERMISSION_DENIED") << params;
    EXPECT_EQ(entry->StoredGameData("u2"), before);
}

TEST_F(ProfileServiceTest, ASilenceEndsAfterItsSecondsAndBadOnesChangeNothing) {
    // With the administrator's right granted, the refusals below come from the parameter checks
    // and not from the permission check.
    server->SetAdmin("u1", true);
    const std::string before = entry->StoredGameData("u2");
    // The seconds must be a whole number above zero and not text, so 1.5, "5400", 0, -60 and a
    // missing value all get the same message. A ban needs a textual reason, and an administrator
    // cannot ban itself: u1 is the caller here.
    const struct {
        const char* params;
        const char* msg;
    } bad[] = {
        {R"({"command":"silent","uid":"u2","durationSeconds":1.5})", "参数错误：durationSeconds"},
        {R"({"command":"silent","uid":"u2","durationSeconds":"5400"})", "参数错误：durationSeconds"},
        {R"({"command":"silent","uid":"u2","durationSeconds":0})", "参数错误：durationSeconds"},
        {R"({"command":"silent","uid":"u2","durationSeconds":-60})", "参数错误：durationSeconds"},
        {R"({"command":"silent","uid":"u2"})", "参数错误：durationSeconds"},
        {R"({"command":"silent","durationSeconds":60})", "参数错误：uid"},
        {R"({"command":"silent","uid":"nobody","durationSeconds":60})", "玩家不存在"},
        {R"({"command":"ban","uid":"u2"})", "参数错误：reason"},
        {R"({"command":"ban","uid":"u2","reason":5})", "参数错误：reason"},
        {R"({"command":"ban","uid":"nobody","reason":"x"})", "玩家不存在"},
        {R"({"command":"ban","uid":"u1","reason":"x"})", "不能对自己操作"},
    };
    for (const auto& c : bad) EXPECT_EQ(Msg(Call("admin", c.params)), c.msg) << c.params;
    EXPECT_EQ(entry->StoredGameData("u2"), before);

    // 5400.0 is a floating-point literal with a whole value and is accepted, where 1.5 above was
    // refused: the value counts, not the way it is written.
    const json::object silent = Call("admin", R"({"command":"silent","uid":"u2","durationSeconds":5400.0})");
    ASSERT_TRUE(Succeeded(silent)) << json::serialize(silent);
    EXPECT_EQ(silent.at("msg"), "禁言成功");
    // Midnight plus 5400 seconds, which is 90 minutes, gives 01:30, stored as text with its UTC
    // offset.
    EXPECT_EQ(json::parse(entry->StoredGameData("u2")).at("silentTime"), "2026-12-24T01:30:00+00:00");
}

TEST_F(ProfileServiceTest, ABannedPlayerGetsNoGameData) {
    server->SetAdmin("u1", true);
    const json::object ban = Call("admin", R"({"command":"ban","uid":"u2","reason":"因非法修改游戏数据"})");
    ASSERT_TRUE(Succeeded(ban)) << json::serialize(ban);
    EXPECT_EQ(ban.at("msg"), "封禁成功");
    // The banned player can still sign in and gets a token; the refusal comes only when it asks
    // for its data. Replacing the fixture's token makes the following call u2's instead of the
    // administrator's.
    const auto reply = server->HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                               R"({"ticket":")" + server->IssueTicket(env, "u2") + "\"}");
    token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    // Without a targetUid this is the player's own fetch. The message ends with the reason given
    // at the ban, word for word.
    EXPECT_EQ(Msg(Call("fetchGameData", "{}")), "账号已被封禁：因非法修改游戏数据");
}

// A silence over real push connections: the player gets Silent with its end, and the relay drops the
// player's lines until then.
struct ProfileSilencePlayer {
    engine::net::WebSocket::Ptr socket;
    std::vector<std::string> lines;
    // Ends of silences in milliseconds since the epoch, in the order they arrived.
    std::vector<std::int64_t> silences;
    // Declared last and therefore destroyed first, before the socket it listens on and the lists
    // its callback fills.
    engine::Subscription received;
};

// Runs a backend with real sockets on a clock the test moves by hand. Connect() opens a player's
// push connection and collects what arrives, Say() sends a chat line over it, and raising nowMs
// lets a silence run out without waiting.
class ProfileSilenceRelayTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        entry.emplace(server, "assets/Backend");
        env = entry->Servers().at(0).envId;
        entry->SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs.load())); });
        entry->SetGameData("sa", R"({"userInfo":{"username":"甲"}})");
        entry->SetGameData("sb", R"({"userInfo":{"username":"乙"}})");
        server.SetAdmin("sa", true);
    }
    // The players go first, so that no connection or callback is left when the service is taken
    // down, and the base class's world goes last.
    void TearDown() override {
        players.clear();
        entry.reset();
        WorldTest::TearDown();
    }
    std::string SignIn(const std::string& uid) {
        const auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                                                  R"({"ticket":")" + server.IssueTicket(env, uid) + "\"}");
        return std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
    }
    ProfileSilencePlayer& Connect(const std::string& uid) {
        auto p = std::make_unique<ProfileSilencePlayer>();
        p->socket = engine::net::WebSocket::Create();
        // The listener keeps this plain pointer after p has been moved into players. The object
        // itself stays where it is on the heap, also when the vector grows, so the pointer and the
        // returned reference remain valid while further players connect.
        ProfileSilencePlayer* raw = p.get();
        p->received = p->socket->messageReceived.AddListener([this, raw](const engine::net::WsMessage& m) {
            if (m.data.size() < 2) return;
            // A frame starts with its message id, low byte first: the bytes 0x02 0x01 give 0x0102,
            // which is 258. Frames too short to hold an id were dropped above.
            const std::uint16_t id = static_cast<std::uint16_t>(m.data[0] | (m.data[1] << 8));
            if (id == game::ProtobufWebSocketClient::GetMessageID<game::Proto::Silent>())
                raw->silences.push_back(codec.Decode<game::Proto::Silent>(m.data).silentTimestamp);
            else
                raw->lines.push_back(codec.Decode<game::Proto::ChatMsg>(m.data).msg);
        });
        // The count is taken before connecting and awaited afterwards, because a finished
        // handshake on the client's side does not yet prove that the server counts the connection.
        // Returning earlier could lose a message meant for this player.
        const int before = server.PushClientCount();
        const std::string token = SignIn(uid);
        EXPECT_TRUE(testsupport::Await(p->socket->ConnectAsync("ws://" + server.Endpoint() + "/v1/env/" + env + "/push",
                                                               {.query = {{"uid", uid}, {"token", token}}}))
                        .Ok());
        EXPECT_TRUE(testsupport::StepUntil([&] { return server.PushClientCount() == before + 1; }));
        players.push_back(std::move(p));
        return *players.back();
    }
    void Say(ProfileSilencePlayer& p, const std::string& text) {
        game::Proto::ChatMsg m;
        m.channel = game::Proto::ChatChannel::Local;
        m.msg = text;
        auto frame = codec.EncodeFrame(m);
        p.socket->SendBinary(std::vector<std::uint8_t>(frame.begin(), frame.end()));
    }

    // Read by the backend's thread.
    std::atomic<std::int64_t> nowMs{std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::sys_days{std::chrono::December / 24 / 2026}.time_since_epoch()).count()};
    backend::LocalBackend server{{.fixtureDir = "assets/Backend", .decoder = backend::PlainEnvelopeDecoder()}};
    // Built in SetUp() over the server, hence optional. It stands after the server, so it is also
    // destroyed before it.
    std::optional<backend::EntryService> entry;
    std::string env;
    game::ProtobufWebSocketClient codec;
    std::vector<std::unique_ptr<ProfileSilencePlayer>> players;
};

TEST_F(ProfileSilenceRelayTest, TheSilencedPlayerIsToldItsEndAndItsLinesAreDroppedUntilThen) {
    auto& a = Connect("sa");
    auto& b = Connect("sb");
    const std::string token = SignIn("sa");
    const auto reply = server.HandleInProcess("POST", "/v1/env/" + env + "/functions/admin", "Bearer " + token,
                                              "application/json",
                                              json::serialize(json::object{{"data", R"({"command":"silent","uid":"sb","durationSeconds":60})"}}));
    ASSERT_EQ(json::parse(reply.body).at("data").at("code"), 1) << reply.body;
    // The clock does not move by itself, so the end is exact: now plus 60 seconds of 1000
    // milliseconds.
    const std::int64_t end = nowMs.load() + 60000;
    ASSERT_TRUE(testsupport::StepUntil([&] { return !b.silences.empty(); }));
    EXPECT_EQ(b.silences, std::vector<std::int64_t>{end});
    EXPECT_TRUE(a.silences.empty());

    // The silenced line goes first and a's own line second. The relay sends a its own lines back,
    // so the marker ends the wait, and a list holding nothing but the marker shows that the
    // earlier line was dropped.
    Say(b, "silenced");
    Say(a, "marker-1");
    ASSERT_TRUE(testsupport::StepUntil([&] { return !a.lines.empty() && a.lines.back() == "marker-1"; }));
    EXPECT_EQ(a.lines, std::vector<std::string>{"marker-1"});

    // 61 seconds pass the end of the 60-second silence by one second. b speaks again over the same
    // connection, with no new sign-in and no command to lift the silence.
    nowMs += 61000;
    Say(b, "free again");
    ASSERT_TRUE(testsupport::StepUntil([&] { return !a.lines.empty() && a.lines.back() == "free again"; }));
}

}  // namespace
