// A whole storm battle of field 7 in the battle sandbox against the local backend's entry service:
// the first player's ten rounds, deterministic by the sandbox's seed, lower the shared hit points,
// and the second player's push channel brings the line and the lower bar to a storm screen.
#include <numeric>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/Await.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::SpaceTimeStormPanel;

struct StormSandboxCall {
    std::string command = "STS";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(StormSandboxCall, (), (command, operation))

class StormSandboxFlowTest : public battletest::RoundLoopFixture {
protected:
    void SetUp() override {
        RoundLoopFixture::SetUp();
        game::TcbUtil::Reset();
        SpaceTimeStormPanel::ResetStatics();
        engine::cloud::Settings settings;
        server.AddEnvironment(settings.accountEnvId);
        server.AddEnvironment("game");
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        first = SignIn("u1");
        second = SignIn("u2");
        game::TcbUtil::SetGameApp(first);
        entry.emplace(server, "assets/Backend", "assets/Configs");
        // The first player's storm team, as the client and the backend keep it.
        Team(BattleFieldType::时空风暴, 2);
        boost::json::array members;
        for (const auto& m : game::GameData::current->characterDatas)
            members.push_back(boost::json::object{{"uuid", m->uuid}, {"id", m->id}, {"career", static_cast<int>(m->career)}});
        boost::json::array team{boost::json::value("member-0"), boost::json::value("member-1"), nullptr, nullptr, nullptr, nullptr};
        entry->SetGameData("u1", boost::json::serialize(boost::json::object{
                                     {"userInfo", boost::json::object{{"username", "先锋"}}},
                                     {"characterDatas", members},
                                     {"battleTeamDict", boost::json::object{{"7", team}}}}));
    }
    void TearDown() override {
        game::ProtobufWebSocketClient::main().Close();
        SpaceTimeStormPanel::ResetStatics();
        game::TcbUtil::Reset();
        engine::cloud::Settings::SetCurrent({});
        RoundLoopFixture::TearDown();
    }
    game::TcbUtil::App SignIn(const std::string& uid) {
        auto app = engine::cloud::CloudApp::Create("game", game::TcbUtil::TIME_OUT);
        EXPECT_TRUE(testsupport::Await(app->SignInWithTicketAsync(server.IssueTicket("game", uid))).Ok());
        return app;
    }
    template <class T>
    game::JsonResponse<T> Storm(const std::string& operation) {
        auto call = game::TcbUtil::CallFunctionAsync<T>("data", StormSandboxCall{.operation = operation}, false, false);
        EXPECT_TRUE(testsupport::StepUntil([&] { return call.IsDone(); }, 10));
        return call.Result();
    }
    // Declared first, so the backend (and its thread) goes before the service its handlers call.
    std::optional<backend::EntryService> entry;
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    game::TcbUtil::App first, second;
};

TEST_F(StormSandboxFlowTest, TheFirstPlayersBattleLowersTheBarOnTheSecondPlayersScreen) {
    // The second player's storm screen and push channel.
    auto& push = game::ProtobufWebSocketClient::main();
    const std::string token = second->AccessToken();
    push.handshakeHeaders = [token] { return engine::net::Headers{{"Authorization", "Bearer " + token}}; };
    auto connect = push.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u2");
    ASSERT_TRUE(testsupport::StepUntil([&] { return connect.IsDone(); }, 10));
    ASSERT_TRUE(connect.Result().first) << connect.Result().second;
    game::TcbUtil::SetGameApp(second);
    ASSERT_TRUE(Storm<game::STSBossInfo>("fetchBossInfo").succeed());  // the second player opened the storm
    engine::GameObject* screenObject = engine::GameObject::CreateUI("SpaceTimeStormPanel", canvas);
    auto* screen = screenObject->AddComponent<SpaceTimeStormPanel>();
    auto listener = push.OnProtobufMessageReceived.AddListener(
        [screen](const std::shared_ptr<game::IMessage>& m) { screen->OnProtobufMessageReceived(m); });

    // The first player's boss state and battle, on the sandbox's tables.
    game::TcbUtil::SetGameApp(first);
    auto boss = Storm<game::STSBossInfo>("fetchBossInfo");
    ASSERT_TRUE(boss.succeed());
    SpaceTimeStormPanel::bossInfo = boss.data;
    LoadWaves(1);
    SpaceTimeStormPanel::bossInfo.spawnConfig = game::MonsterFactory::FindMonsterSpawnConfig(1);
    ASSERT_TRUE(Storm<game::STSData>("startChallenge").succeed());
    RunFor(0.5);  // past the guard against a repeated call
    BattleExecuter* battle = Start(BattleFieldType::时空风暴);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(Ended(battle, 900)) << "round " << battle->roundCount.Value();
    const auto& damages = battle->stsBossDamages();
    const std::uint64_t dealt = std::accumulate(damages.begin(), damages.end(), std::uint64_t{0});
    ASSERT_GT(dealt, 0u);

    // The push lowers the bar the second screen shows, by what the battle dealt.
    ASSERT_TRUE(testsupport::StepUntil([screen] { return screen->messages().size() == 1; }, 10));
    EXPECT_NE(screen->messages()[0].find("先锋"), std::string::npos) << screen->messages()[0];
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.currentHps[0], 1000000u - dealt);
    game::TcbUtil::SetGameApp(second);
    RunFor(0.5);
    auto after = Storm<game::STSBossInfo>("fetchBossInfo");
    ASSERT_TRUE(after.succeed());
    EXPECT_EQ(after.data.currentHps[0], 1000000u - dealt) << "the shared hit points";
}

}  // namespace
