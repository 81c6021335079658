// A whole joint-training challenge of field 3 in the battle sandbox against the local backend's
// entry service: the opponents fetched, the challenge entered and paid, the battle run to its end
// on the sandbox's seed, the finish reported with its rewards, the result with its deltas, the
// automatic refresh, and the stored state agreeing with the client's.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Time.hpp"
#include "game/account/ServerConfig.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/MaterialData.hpp"
#include "game/modes/arena/ArenaBattleResultPanel.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/Await.hpp"

namespace {

using game::BattleExecuter;
using game::BattleFieldType;
using game::JointTrainingPanel;

class ArenaSandboxFlowTest : public battletest::RoundLoopFixture {
protected:
    void SetUp() override {
        RoundLoopFixture::SetUp();
        game::TcbUtil::Reset();
        engine::cloud::Settings settings;
        server.AddEnvironment(settings.accountEnvId);
        server.AddEnvironment("game");
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        auto app = engine::cloud::CloudApp::Create("game", game::TcbUtil::TIME_OUT);
        EXPECT_TRUE(testsupport::Await(app->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
        game::TcbUtil::SetGameApp(app);
        // The backend's fixtures with guards of the sandbox's one member kind.
        const std::filesystem::path fixtures = std::filesystem::path(DataPath()) / "Backend";
        std::filesystem::copy("assets/Backend", fixtures, std::filesystem::copy_options::recursive);
        std::ofstream(fixtures / "arena" / "opponents.json", std::ios::trunc) << R"({"opponentCount": 2, "guards": [
            {"userInfo": {"uid": "guard-a", "username": "竞技守卫", "avatar": "Avatar02"}, "arenaExp": 5, "point": 1100,
             "team": [{"uuid": "ga", "id": 3001, "level": 1, "rarity": 1, "career": 101}, null, null, null, null, null]},
            {"userInfo": {"uid": "guard-b", "username": "竞技守卫", "avatar": "Avatar03"}, "arenaExp": 0, "point": 900,
             "team": [{"uuid": "gb", "id": 3001, "level": 1, "rarity": 1, "career": 101}, null, null, null, null, null]}]})";
        entry.emplace(server, fixtures.string(), "assets/Configs");
        // Both sides count the double experience from the fixture's opening time on the sandbox's clock.
        entry->SetClock([] { return engine::Clock::UtcNow(); });
        game::ServerConfig config;
        config.openingTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(1704067200000));
        game::ServerConfig::LoadCurrent(config);
        Write("MaterialData", R"([{"id": 409013, "name": "竞技币", "rarity": 3}, {"id": 409014, "name": "联合训练券", "rarity": 3}])");
        LoadWaves(0);
        Team(BattleFieldType::联合训练, 2);
        entry->SetGameData("u1", R"({"userInfo":{"uid":"u1","username":"先锋"},"snowFoxBadge":0,)"
                                 R"("characterDatas":[{"uuid":"member-0","id":3001,"career":101},{"uuid":"member-1","id":3001,"career":101}],)"
                                 R"("battleTeamDict":{"3":["member-0","member-1",null,null,null,null]}})");
    }
    void TearDown() override {
        game::ServerConfig::Reset();
        game::TcbUtil::Reset();
        engine::cloud::Settings::SetCurrent({});
        RoundLoopFixture::TearDown();
    }
    template <class T>
    T Done(engine::Task<T> task) {
        EXPECT_TRUE(testsupport::StepUntil([&] { return task.IsDone(); }, 10));
        return task.Result();
    }
    void Done(engine::Task<void> task) { EXPECT_TRUE(testsupport::StepUntil([&] { return task.IsDone(); }, 10)); }
    static game::JointTrainingData& Data() { return game::GameData::current->jointTrainingData; }

    // Declared first, so the backend (and its thread) goes before the service its handlers call.
    std::optional<backend::EntryService> entry;
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
};

TEST_F(ArenaSandboxFlowTest, AChallengeIsFoughtReportedShownAndStoredAsTheClientKeepsIt) {
    JointTrainingPanel::Refresh();
    Done(JointTrainingPanel::RefreshOpponentsAsync(true));
    ASSERT_EQ(Data().opponents.size(), 2u);
    EXPECT_EQ(Data().opponents[0].userInfo.uid, "guard-a");
    ASSERT_NE(Data().opponents[0].team[0], nullptr);
    RunFor(0.5);

    Done(JointTrainingPanel::ChallengeAsync(1));
    EXPECT_EQ(Data().challengeCount, 1);
    EXPECT_EQ(JointTrainingPanel::opponentIndex, 1);
    RunFor(0.5);
    const int expBefore = game::DataBridge::arenaExp.Value();
    const int expReward = JointTrainingPanel::challengeRewards[0].count;
    BattleExecuter* battle = Start(BattleFieldType::联合训练);
    ASSERT_NE(battle, nullptr);
    game::ArenaBattleResultPanel* result = battle->battleUI()->arenaBattleResultPanel.Get();
    ASSERT_TRUE(Until([result] { return result->isShow(); }, 900)) << "round " << battle->roundCount.Value();
    ASSERT_TRUE(Until([] { return game::DataBridge::GetWarehouseItemCountById(game::MaterialData::ARENA_CURRENCY_ID) == 100; }, 30));

    // The result: the point moved by the fixture's 20 or 12, the level from the experience.
    const bool won = result->isWin();
    const int point = won ? 1020 : 988;
    EXPECT_EQ(Data().point, point);
    EXPECT_EQ(JointTrainingPanel::previousSelfPlayerData.point, 1000);
    EXPECT_NE(result->m_PointLabel->GetText().find(std::to_string(point) + "("), std::string::npos)
        << result->m_PointLabel->GetText();
    EXPECT_NE(result->m_PointLabel->GetText().find(won ? "+20" : "-12"), std::string::npos);
    EXPECT_EQ(game::DataBridge::arenaExp.Value(), expBefore + expReward);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 10);
    // The automatic refresh after the battle: a second list dealt.
    const auto dealt = [this] {
        return boost::json::parse(entry->StoredGameData("u1")).at("arenaOpponentDeals").to_number<int>();
    };
    ASSERT_TRUE(Until([&dealt] { return dealt() == 2; }, 30));
    RunFor(0.5);
    EXPECT_EQ(Data().opponents.size(), 2u);

    // The stored state a new fetchGameData reads agrees with the client's.
    const boost::json::value state = boost::json::parse(entry->StoredGameData("u1"));
    const auto& joint = state.at("jointTrainingData");
    EXPECT_EQ(joint.at("point").to_number<int>(), Data().point);
    EXPECT_EQ(joint.at("challengeCount").to_number<int>(), Data().challengeCount);
    EXPECT_EQ(state.at("arenaExp").to_number<int>(), game::DataBridge::arenaExp.Value());
    EXPECT_EQ(state.at("snowFoxBadge").to_number<int>(), game::DataBridge::snowFoxBadge.Value());
    const auto& records = joint.at("challengeRecords").as_array();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at("isWin").as_bool(), won);
    EXPECT_EQ(records[0].at("userInfo").at("uid").as_string(), "guard-b");
}

}  // namespace
