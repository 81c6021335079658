// The elite bounty against the local backend's entry service: the bounties fetched as at game entry,
// one tracked on the point the backend names, the two-wave battle of field 11 on the battle sandbox
// (the same turns for the same seed) and its win reported: the bounty done, the week counted, the
// entrance gone.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/GameData.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/Await.hpp"

namespace {

namespace json = boost::json;
using game::BattleExecuter;
using game::BattleFieldType;
using game::EliteBountyPanel;

class EliteBountyFlowTest : public battletest::RoundLoopFixture {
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
        ASSERT_TRUE(testsupport::Await(app->SignInWithTicketAsync(server.IssueTicket("game", "u1"))).Ok());
        game::TcbUtil::SetGameApp(app);
        entry.emplace(server, "assets/Backend", "assets/Configs");
        entry->SetGameData("u1", R"({"currentChapter": 4, "currentLevel": 6, "snowFoxBadge": 0})");
        // Two weak elites of the sandbox's member kind, then the sandbox's monster as the boss.
        Write("EliteMonsterConfig", R"([{"index": "W", "characterId": 3001, "level": 1, "rarity": 1,
            "equipmentIds": [], "equipmentLevel": 1, "equipmentRarity": 1, "equipmentRank": 1}])");
        Write("EliteBountySpawnConfig", R"([{"index": 1, "difficulty": 1, "eliteSpawnConfig":
            {"position1": "W", "position2": "W", "position3": "", "position4": "", "position5": "", "position6": ""}}])");
        LoadWaves(1);
        Team(BattleFieldType::精英悬赏, 6);
    }
    void TearDown() override {
        entry.reset();
        engine::cloud::Settings::SetCurrent({});
        game::TcbUtil::Reset();
        RoundLoopFixture::TearDown();
    }
    // Steps until `done`, the backend answering in real time.
    static bool Settle(const std::function<bool()>& done) { return testsupport::StepUntil(done, 10, 0.05f); }
    template <class T>
    static T Await(engine::Task<T> task) {
        EXPECT_TRUE(Settle([&] { return task.IsDone(); }));
        return task.Result();
    }
    static void Await(engine::Task<void> task) { EXPECT_TRUE(Settle([&] { return task.IsDone(); })); }
    json::object Stored() {
        return json::parse(entry->StoredGameData("u1")).as_object().at("eliteBountyData").as_object();
    }

    // The battle of the tracked bounty, turn by turn: every unit's hit points whenever a turn ends.
    std::vector<std::string> Fight(BattleExecuter*& executer) {
        game::SeedDefaultRandom(static_cast<std::uint32_t>(SEED));
        executer = Start(BattleFieldType::精英悬赏);
        std::vector<std::string> turns;
        if (!executer) return turns;
        bool acting = false;
        int wavesWithEnemies = 0;
        bool hadEnemy = false;
        EXPECT_TRUE(Settle([&] {
            if (executer->hasEnemy && !hadEnemy) ++wavesWithEnemies;
            hadEnemy = executer->hasEnemy;
            if (acting && !executer->m_IsAnyUnitInAction) {
                std::string line = std::to_string(executer->currentWave.Value()) + ":";
                for (game::BattleUnit* unit : executer->allUnits()) line += " " + std::to_string(unit->hp);
                turns.push_back(line);
            }
            acting = executer->m_IsAnyUnitInAction;
            return !executer->IsRunning();
        }));
        EXPECT_EQ(wavesWithEnemies, 2);
        return turns;
    }

    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    std::optional<backend::EntryService> entry;
};

TEST_F(EliteBountyFlowTest, FetchTrackWinAndTheBountyIsDoneAndCounted) {
    Await(EliteBountyPanel::FetchDataAsync());
    game::EliteBountyData& data = game::GameData::current->eliteBountyData;
    ASSERT_EQ(data.eliteSpawnIndexs, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(data.bossIds.front(), 2001);

    RunFor(0.3);  // past the quick-repeat refusal of "battle"
    Await(EliteBountyPanel::TrackBountyAsync(0));
    EXPECT_EQ(data.trackedIndex, 0);
    EXPECT_EQ(data.entrancePosition, 1);  // the fixture's point of the first bounty
    EXPECT_EQ(Stored().at("entrancePosition").as_int64(), 1);
    const auto elites = EliteBountyPanel::trackedElites();
    ASSERT_NE(elites, nullptr);
    EXPECT_NE((*elites)[0], nullptr);
    EXPECT_NE((*elites)[1], nullptr);
    EXPECT_EQ((*elites)[2], nullptr);
    ASSERT_NE(EliteBountyPanel::trackedBossSpawnConfig(), nullptr);
    EXPECT_EQ(EliteBountyPanel::trackedBossSpawnConfig()->position5, 2001);

    BattleExecuter* executer = nullptr;
    const std::vector<std::string> turns = Fight(executer);
    ASSERT_NE(executer, nullptr);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(executer->currentWave.Value(), 2);
    ASSERT_TRUE(Settle([&data] { return data.trackedIndex == -1; }));

    EXPECT_EQ(data.completedIndexs, (std::vector<int>{0}));
    EXPECT_EQ(data.weeklyRewardCount, 1);
    EXPECT_EQ(data.entrancePosition, -1);
    const json::object stored = Stored();
    EXPECT_EQ(json::serialize(stored.at("completedIndexs")), "[0]");
    EXPECT_EQ(stored.at("weeklyRewardCount").as_int64(), 1);
    EXPECT_EQ(stored.at("entrancePosition").as_int64(), -1);
    EXPECT_EQ(EliteBountyPanel::trackedElites(), nullptr);

    // The same bounty fought again from the same seed takes the same turns.
    ReleaseAfterBattle(BattleFieldType::精英悬赏);
    data.trackedIndex = 0;
    BattleExecuter* again = nullptr;
    EXPECT_EQ(Fight(again), turns);
}

}  // namespace
