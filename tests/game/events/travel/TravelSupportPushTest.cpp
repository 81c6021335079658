// Friend support end to end over the local backend: a second signed-in player supports the first,
// the backend records it and pushes "support" to the first, whose client counts 好友获力.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/travel/TA04TravelFriendCell.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// Both players live in one process, so the client's global state belongs to one of them at a time.
// The first player is the default; the second acts only inside SupportAsSecondPlayer, which swaps
// the game app and the current uid and puts both back.
class TravelSupportPushTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        entry.emplace(server, "assets/Backend");
        // The wide window keeps the activity open whatever date the test runs on.
        entry->SetActivityDuration("ta04", "2000-01-01T00:00:00+08:00", "2099-12-31T23:59:59+08:00");
        // The two records name each other as friends, and the client's own data below repeats the
        // first player's side.
        entry->SetGameData("u1", R"({"userInfo": {"uid": "u1", "username": "甲"}, "friendData": {"friendIds": ["u2"]}})");
        entry->SetGameData("u2", R"({"userInfo": {"uid": "u2", "username": "乙"}, "friendData": {"friendIds": ["u1"]}})");
        game::GameData::current->uid = "u1";
        game::GameData::current->friendData.friendIds = {"u2"};
        game::TA04Panel::OnStartup();
        game::ProtobufWebSocketClient& client = game::ProtobufWebSocketClient::main();
        // The address carries u1 and the token of the app that is current now, so the push
        // connection belongs to the first player. It must be opened before any swap of the game
        // app.
        auto connect = client.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u1&token=" +
                                           game::TcbUtil::gameApp()->AccessToken());
        ASSERT_TRUE(Until([&] { return connect.IsDone(); }));
        ASSERT_TRUE(connect.Result().first) << connect.Result().second;
        // A finished connect on the client does not show that the server has listed it yet; a
        // support sent before that could find nobody to push to.
        ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
        m_FirstApp = game::TcbUtil::gameApp();
        // A second app with its own sign-in leaves the first player's session untouched.
        auto second = engine::cloud::CloudApp::Create("game", game::TcbUtil::TIME_OUT);
        ASSERT_TRUE(testsupport::Await(second->SignInWithTicketAsync(server.IssueTicket("game", "u2"))).Ok());
        m_SecondApp = second;
    }
    // The push client is a process-wide object, so it is closed here, while the server still runs.
    // The entry service was built on the base fixture's server and has to go before the base tears
    // down.
    void TearDown() override {
        game::ProtobufWebSocketClient::main().Close();
        game::TcbUtil::SetGameApp(m_FirstApp);
        entry.reset();
        ScreenWorldTest::TearDown();
    }
    // A cell of the second player's friend view showing the first player, its support sent as that player.
    void SupportAsSecondPlayer() {
        game::TcbUtil::SetGameApp(m_SecondApp);
        engine::GameObject* go = engine::GameObject::CreateUI("Cell", nullptr);
        auto* cell = go->AddComponent<game::TA04TravelFriendCell>();
        auto data = std::make_shared<game::TA04TravelFriendCellData>();
        data->userInfo.uid = "u1";
        cell->SetData(data);
        const std::string ownUid = game::GameData::current->uid;
        game::GameData::current->uid = "u2";  // the supporter's own id, as its client holds it
        Finish(cell->Support());
        game::GameData::current->uid = ownUid;
        game::TcbUtil::SetGameApp(m_FirstApp);
        // The data object is new on each call, so its list holds u2 only if this very support was
        // accepted. A refused one leaves the flag false.
        m_SupportShown = data->TA04Data.receivedSupportIds == std::vector<std::string>{"u2"};
        engine::Object::Destroy(go);
    }
    static int ReceivedCount() {
        return game::GameData::current->TA04Data.progressDict[game::TA04MissionConfig::CalculateKey(
            game::TA04MissionType::好友获力, -1, false)];
    }

    std::optional<backend::EntryService> entry;
    game::TcbUtil::App m_FirstApp, m_SecondApp;
    bool m_SupportShown = false;
};

TEST_F(TravelSupportPushTest, ASupportOfTheSecondPlayerReachesTheFirstAndCounts) {
    SupportAsSecondPlayer();
    EXPECT_TRUE(m_SupportShown);
    // The push arrives on its own time after the support call has returned, hence the wait.
    ASSERT_TRUE(Until([] { return !game::GameData::current->TA04Data.receivedSupportIds.empty(); }));
    EXPECT_EQ(game::GameData::current->TA04Data.receivedSupportIds, std::vector<std::string>{"u2"});
    EXPECT_EQ(ReceivedCount(), 1);
    const boost::json::value stored = boost::json::parse(entry->StoredGameData("u1"));
    EXPECT_EQ(boost::json::serialize(stored.at("TA04Data").at("receivedSupportIds")), R"(["u2"])");

    SupportAsSecondPlayer();  // refused by the backend: already supported
    EXPECT_FALSE(m_SupportShown);
    // Leaves time for a second push to arrive; checked at once, the count would still be 1 even if
    // one were on its way.
    RunFor(0.5);
    EXPECT_EQ(ReceivedCount(), 1);
}

}  // namespace
