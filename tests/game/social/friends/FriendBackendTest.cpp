// Two players against the local backend's entry service: a request of one reaches the other as a
// push, the answer changes both stored records, and the client agrees with them.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/social/FriendPanel.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using Ids = std::vector<std::string>;

// The client plays "u1" over a real push socket. "u2" has no client and acts through direct calls
// to the server with its own token.
class FriendBackendTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        entry.emplace(server, "assets/Backend", "assets/Configs");
        // Both records start without friends, so whatever the lists hold later came from the calls
        // in the test.
        entry->SetGameData("u1", R"({"userInfo":{"username":"甲"},"friendData":{"friendIds":[]}})");
        entry->SetGameData("u2", R"({"userInfo":{"username":"乙"},"friendData":{"friendIds":[]}})");
        // Runs before the socket opens, so no push can arrive ahead of the panel's start-up.
        game::FriendPanel::OnStartup();
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
        ASSERT_TRUE(connect.Result().first) << connect.Result().second;
        // The client may see the connection as done before the server has listed it. A request
        // sent in between would find no one to push to.
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
        // Signs in with a ticket issued for u2, because the client's own token would make the call
        // count as u1.
        const auto signIn = server.HandleInProcess("POST", "/v1/env/game/auth/signin", "", "application/json",
                                                   R"({"ticket":")" + server.IssueTicket("game", "u2") + "\"}");
        otherToken = std::string(boost::json::parse(signIn.body).at("data").at("accessToken").as_string());
    }
    void TearDown() override {
        // The socket closes first, then the entry service goes, and the base class comes last
        // because the service was built on its server.
        game::ProtobufWebSocketClient::main().Close();
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // A "data" call of the other player, "u2".
    void CallAsOther(const std::string& params) {
        // Wrapped by the same helpers the game uses, so the backend gets a body of the usual form.
        const std::string body = game::TcbUtil::FunctionParam(game::TcbUtil::BuildEnvelope(params));
        const auto reply = server.HandleInProcess("POST", "/v1/env/game/functions/data", "Bearer " + otherToken,
                                                  "application/json", body);
        EXPECT_EQ(reply.status, 200) << reply.body;
    }
    // Reads what the backend stored, not the client's copy. at() throws when the list is missing,
    // so a missing list cannot pass as an empty one.
    Ids StoredList(const std::string& uid, const char* list) {
        const boost::json::value state = boost::json::parse(entry->StoredGameData(uid));
        Ids ids;
        for (const auto& v : state.at("friendData").at(list).as_array()) ids.emplace_back(v.as_string());
        return ids;
    }

    // Optional because it needs the server, which is ready only after the base SetUp.
    std::optional<backend::EntryService> entry;
    std::string otherToken;
};

TEST_F(FriendBackendTest, ARequestReachesTheOtherAsAPushAndTheAcceptChangesBothRecords) {
    game::FriendData& data = game::GameData::current->friendData;
    CallAsOther(R"({"command":"friend","operation":"sendRequest","playerIds":["u1"]})");
    // The push arrives on its own time, so the client's list is polled, while the stored list can
    // be read directly afterwards.
    ASSERT_TRUE(Until([&] { return data.requestIds == Ids{"u2"}; }));
    EXPECT_EQ(StoredList("u1", "requestIds"), Ids{"u2"});

    Finish(game::FriendPanel::AcceptRequest("u2"));
    EXPECT_EQ(data.friendIds, Ids{"u2"});
    EXPECT_TRUE(data.requestIds.empty());
    EXPECT_EQ(StoredList("u1", "friendIds"), data.friendIds);
    EXPECT_TRUE(StoredList("u1", "requestIds").empty());
    // The accept of u1 must also write the record of u2, who made no call for it.
    EXPECT_EQ(StoredList("u2", "friendIds"), Ids{"u1"});

    CallAsOther(R"({"command":"friend","operation":"sendFP","friendIds":["u1"]})");
    // Sent after the accept, when the two are friends. The point waits in the receiver's list and
    // is not yet received.
    ASSERT_TRUE(Until([&] { return data.FPToReceiveIds == Ids{"u2"}; }));
    EXPECT_EQ(StoredList("u1", "FPToReceiveIds"), data.FPToReceiveIds);
}

}  // namespace
