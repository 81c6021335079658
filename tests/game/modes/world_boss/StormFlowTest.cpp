// The storm across two players on the local backend's entry service: the first finishes a storm
// battle through the field-7 battle controller, the second's open storm screen gets the pushed line
// and the lower bar over its push channel.
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::SpaceTimeStormPanel;

struct StormFlowStart {
    std::string command = "STS";
    std::string operation = "startChallenge";
};
BOOST_DESCRIBE_STRUCT(StormFlowStart, (), (command, operation))

std::string StormFlowState(const std::string& uid, const std::string& name) {
    namespace json = boost::json;
    return json::serialize(json::object{
        {"userInfo", json::object{{"username", name}, {"avatar", "Avatar02"}}},
        {"characterDatas", json::array{json::object{{"uuid", uid + "-m"}, {"id", 1001}, {"career", 101}}}},
        {"battleTeamDict", json::object{{"7", json::array{json::value(uid + "-m"), nullptr, nullptr, nullptr, nullptr, nullptr}}}}});
}

// The entry service outlives the world's backend, whose thread may still be answering a call the
// client left running at the end; the next test's set-up replaces it.
std::unique_ptr<backend::EntryService> s_StormFlowEntry;

class StormFlowTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        // The backend keeps the system clock; the client's hand clock starts beside it.
        SetWallClock(static_cast<std::int64_t>(std::time(nullptr)));
        SpaceTimeStormPanel::ResetStatics();
        game::RegisterSpaceTimeStormContent();
        testsupport::AddBareBattleContent();
        canvas = testsupport::MakeCanvas("StormFlowCanvas");
        s_StormFlowEntry = std::make_unique<backend::EntryService>(server, "assets/Backend", "assets/Configs");
        entry = s_StormFlowEntry.get();
        entry->SetGameData("u1", StormFlowState("u1", "先锋"));
        entry->SetGameData("u2", StormFlowState("u2", "后卫"));
        first = game::TcbUtil::gameApp();
        second = engine::cloud::CloudApp::Create("game", game::TcbUtil::TIME_OUT);
        ASSERT_TRUE(testsupport::Await(second->SignInWithTicketAsync(server.IssueTicket("game", "u2"))).Ok());
    }
    void TearDown() override {
        game::ProtobufWebSocketClient::main().Close();
        SpaceTimeStormPanel::ResetStatics();
        ScreenWorldTest::TearDown();
    }

    backend::EntryService* entry = nullptr;
    game::TcbUtil::App first, second;
    engine::GameObject* canvas = nullptr;
};

TEST_F(StormFlowTest, TheFirstPlayersFinishReachesTheSecondPlayersOpenScreen) {
    // The second player's push channel and storm screen.
    auto& push = game::ProtobufWebSocketClient::main();
    const std::string token = second->AccessToken();
    push.handshakeHeaders = [token] { return engine::net::Headers{{"Authorization", "Bearer " + token}}; };
    auto [connected, error] = Finish(push.ConnectAsync("ws://" + server.Endpoint() + "/v1/env/game/push?uid=u2"));
    ASSERT_TRUE(connected) << error;
    ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    game::TcbUtil::SetGameApp(second);
    auto* screen = Open<SpaceTimeStormPanel>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Until([screen] { return screen->isSubscribed(); }));
    EXPECT_EQ(screen->m_HpLabel->GetText(), "100%");
    EXPECT_TRUE(screen->messages().empty());

    // The first player's storm battle: started, the boss hit, finished by the battle controller.
    game::TcbUtil::SetGameApp(first);
    auto start = game::TcbUtil::CallFunctionAsync<game::STSData>("data", StormFlowStart{});
    ASSERT_TRUE(Finish(std::move(start)).succeed());
    EXPECT_EQ(game::GameData::current->STSData.challengeCount, 0) << "a start counts nothing";
    auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::时空风暴, canvas->GetTransform(), nullptr);
    BattleExecuter* battle = Finish(std::move(create));
    ASSERT_NE(battle, nullptr);
    Step(2);
    auto* boss = canvas->AddComponent<game::BattleUnit>();
    boss->SetIndex(0);
    game::DamageInfo hit;
    hit.physicalDamage = 250000;
    battle->OnSTSBossInjured(*boss, hit);
    RunFor(0.5);  // past the guard against a repeated call
    Finish(battle->FinishSTSChallengeAsync());
    EXPECT_EQ(game::GameData::current->STSData.challengeCount, 1);

    // The second screen shows the line and the lower bar without a fetch.
    ASSERT_TRUE(Until([screen] { return screen->messages().size() == 1; }));
    EXPECT_NE(screen->messages()[0].find("先锋"), std::string::npos) << screen->messages()[0];
    EXPECT_EQ(SpaceTimeStormPanel::bossInfo.currentHps[0], 750000u);
    EXPECT_EQ(screen->m_HpLabel->GetText(), "75%");
    const boost::json::value stored = boost::json::parse(entry->StoredGameData("u1"));
    EXPECT_EQ(stored.at("STSData").at("challengeCount").as_int64(), 1);
}

}  // namespace
