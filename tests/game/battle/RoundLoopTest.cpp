/*
 * Plays whole battles through BattleExecuter's round loop and checks how they progress, end and
 * resume. Most tests follow one path: write and preload the tables, put members on a field, store
 * the progress, start the run, then step frames until a condition on the executer or a panel
 * holds. Nothing advances between those steps, so state read right after a wait belongs to the
 * frame that satisfied it. Tables, bossInfo, the regiment's spawn configs and similar shared state
 * have to be filled before the run starts. The later suites replay a level against a local backend
 * and drive a battle from the console.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/console/Console.hpp"
#include "engine/media/Audio.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/screen/Display.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/GameData.hpp"
#include "game/debug/BattleConsoleCommands.hpp"
#include "game/modes/arena/ArenaBattleResultPanel.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/battle_end/LosePanel.hpp"
#include "game/progression/spacetime/TransmigrationPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/battle_end/WinPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"
#include "tests/support/ScreenWorld.hpp"
#include "tests/support/UiBuilder.hpp"

using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleUnit;
using game::GameData;

namespace {

// Adds shortcuts for stored progress, starting wave and the auto-continue lock to the battle
// fixture. The defeat and joint-training suites build on it too.
class RoundLoopTest : public battletest::RoundLoopFixture {
protected:
    // Nobody hits anybody: every unit of both sides dodges every attack.
    static void NobodyHits(BattleExecuter* executer) {
        // Reaches only the units that are in the battle at the moment of the call, so call it once
        // the wave is in. Monsters of a later wave would keep their own dodge.
        for (BattleUnit* unit : executer->allUnits()) unit->attribute().dodge = 1000;
    }
    // Also true for an empty team, so a caller that means "survived" has to know that the team has
    // units.
    static bool AllAlive(const std::vector<BattleUnit*>& team) {
        return std::none_of(team.begin(), team.end(), [](BattleUnit* unit) { return unit->isDead(); });
    }
    // Stores the same chapter and level as both the current and the top progress. Call it before
    // Start: the tests expect the executer to begin at the level stored here.
    void StoreProgress(int chapter, int level) {
        GameData::current->currentChapter = chapter;
        GameData::current->currentLevel = level;
        GameData::current->topChapter = chapter;
        GameData::current->topLevel = level;
    }
    // Levels start at their tenth wave (the initial-wave row skips nine).
    void StartAtLastWave(int chapter, int level) {
        // The row names a single chapter and level, so it shifts no other one: after 1-7 is won
        // from wave 10, level 1-8 still begins at wave 1.
        Write("InitWaveConfig", R"([{"chapter": )" + std::to_string(chapter) + R"(, "level": )" +
                                    std::to_string(level) + R"(, "initWave": 1}])");
    }
    // Continuous battles stay locked until a level far ahead is finished.
    static void LockAutoContinue() { game::UnlockManager::SetUnlockConfigs({{game::UnlockType::连续战斗, 90, 1}}); }
};

// Fights the same level twice within one test and compares the hit points turn by turn, so state
// carried over from the first fight would show up as a difference in the second.
TEST_F(RoundLoopTest, AWholeLevelOfSixMembersAgainstTenWavesIsTheSameBattleForTheSameSeed) {
    LoadWaves(3);
    Team(BattleFieldType::主战场, 6);
    // With continuous battles locked the run ends after the win. Unlocked, the loop would stay
    // alive and wait for the win panel to close, and the wait in fight would not see it stop.
    LockAutoContinue();
    // Turn by turn: every unit's hit points after each turn, until the level's win panel.
    auto fight = [this] {
        // Winning moves the stored level on to 2, so each fight has to put it back to 1-1 or the
        // second would play another level.
        StoreProgress(1, 1);
        game::SeedDefaultRandom(SEED);
        BattleExecuter* executer = Start(BattleFieldType::主战场);
        std::vector<std::string> turns;
        if (!executer) return turns;
        bool acting = false;
        const bool ended = Until(
            [&] {
                // A turn counts as over when a unit was acting at the previous check and none is
                // now. The flag is therefore updated only after this comparison. An entry reads
                // like "3: 950 1000 400": the wave, then the hit points in the order of allUnits.
                if (acting && !executer->m_IsAnyUnitInAction) {
                    std::string line = std::to_string(executer->currentWave.Value()) + ":";
                    for (BattleUnit* unit : executer->allUnits()) line += " " + std::to_string(unit->hp);
                    turns.push_back(line);
                }
                acting = executer->m_IsAnyUnitInAction;
                return !executer->IsRunning();
            },
            3000);
        EXPECT_TRUE(ended);
        EXPECT_EQ(executer->currentWave.Value(), 10);
        EXPECT_TRUE(executer->battleUI()->winPanel->isShow());
        // The second fight needs an executer of its own, so this one is released and a second of
        // game time passes before the next Start. The pointer must not be used after this.
        BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(1, 0.05f);
        return turns;
    };
    const std::vector<std::string> first = fight();
    EXPECT_EQ(GameData::current->currentLevel, 2);
    BattleExecuter::SetNextSeed(SEED);
    const std::vector<std::string> second = fight();
    // Two empty lists would compare equal, for instance if no executer could be created. The lower
    // bound makes sure that a real battle was recorded.
    EXPECT_GT(first.size(), 30u);
    ASSERT_EQ(first.size(), second.size());
    // Stops at the first turn that differs, since the turns after it would differ as a consequence
    // and hide where the fights parted.
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "turn " << i;
}

TEST_F(RoundLoopTest, AnEmptyRedWaveIsWonAfterTheFirstTurn) {
    LoadWaves(0);
    Team(BattleFieldType::主战场, 2);
    StoreProgress(1, 1);
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    EXPECT_EQ(executer->currentWave.Value(), 1);
    EXPECT_TRUE(executer->redTeam.empty());
    const std::pair<std::string, std::string> counted{"Battle_Times", ""};
    // The battle is counted once in the analytics events by the time its first wave is up.
    EXPECT_EQ(std::count(game::AnalyticsAgent::events().begin(), game::AnalyticsAgent::events().end(), counted), 1);
    int roundsOfWaveOne = 0;
    // Rounds are noted only while wave 1 is current, so the round count of wave 2 cannot raise the
    // maximum. The returned subscription is held in a local for the rest of the test.
    auto rounds = executer->roundCount.Subscribe([&](const int& round) {
        if (executer->currentWave.Value() == 1) roundsOfWaveOne = std::max(roundsOfWaveOne, round);
    });
    ASSERT_TRUE(Until([&] { return executer->currentWave.Value() == 2; }));
    EXPECT_EQ(roundsOfWaveOne, 1);  // won inside the first round
    EXPECT_EQ(executer->currentFloor.Value(), 2);
    EXPECT_TRUE(executer->IsRunning());
    EXPECT_TRUE(Until([&] { return executer->hasEnemy; }));  // the next wave came in
}

TEST_F(RoundLoopTest, RunRefusesASecondLoopOfTheSameExecuter) {
    LoadWaves(0);
    Team(BattleFieldType::主战场, 1);
    StoreProgress(1, 1);
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    // The refusal is a false return and a log line. It must leave the first loop untouched, which
    // is why IsRunning is checked again afterwards.
    EXPECT_FALSE(executer->Run());
    EXPECT_TRUE(log.Contains("still running"));
    EXPECT_TRUE(executer->IsRunning());
}

TEST_F(RoundLoopTest, AFailingRunIsLoggedAndQuitsTheBattle) {
    // No spawn table is loaded: the first wave cannot be set up.
    Team(BattleFieldType::主战场, 1);
    StoreProgress(1, 1);
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    // Start has already seen Run return true: a failure inside the loop does not show in that
    // result, only in the log and in the run ending.
    ASSERT_TRUE(Ended(executer));
    EXPECT_TRUE(log.Contains("BattleExecuter::RunAsync"));
    // The run stops before the quit is complete, so the flags and the unit list are read only
    // after isQuitting has dropped.
    EXPECT_TRUE(Until([&] { return !executer->isQuitting(); }));
    EXPECT_FALSE(executer->isInBattle);
    EXPECT_TRUE(executer->allUnits().empty());
}

TEST_F(RoundLoopTest, StormBossGrowsEachRoundAndTheStormEndsAfterTenRounds) {
    LoadWaves(1);
    Team(BattleFieldType::时空风暴, 2);
    // The row is looked up in the loaded spawn table, so LoadWaves has to come first. It holds one
    // monster, matched by one entry in each of the two hit point lists below.
    game::SpaceTimeStormPanel::bossInfo.spawnConfig = game::MonsterFactory::FindMonsterSpawnConfig(1);
    game::SpaceTimeStormPanel::bossInfo.maxHps = {1000000};
    game::SpaceTimeStormPanel::bossInfo.currentHps = {1000000};
    BattleExecuter* executer = Start(BattleFieldType::时空风暴);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    ASSERT_EQ(executer->redTeam.size(), 1u);
    EXPECT_EQ(executer->maxRound, 10);
    NobodyHits(executer);
    BattleUnit* boss = executer->redTeam[0];
    // Round starting values make the growth readable, and they have to be set during round 1,
    // before the first growth. The damage reduction starts at 0 so that the 8 expected later is
    // the growth of two rounds alone.
    boss->attribute().physicalDamage = 1000;
    boss->attribute().physicalDef = 1000;
    boss->attribute().physicalDamageReduce = 0;
    // Read once the next round has begun: the growth follows the round's end.
    auto roundBegun = [&](int round) {
        return Until([&] { return executer->roundCount.Value() == round && !executer->isRoundEnded(); });
    };
    ASSERT_TRUE(roundBegun(2));
    // 1000 grows by 160 to 1160. The next step is 16% of 1160, which is 185.6, and its whole part
    // gives the 1345 below.
    EXPECT_EQ(boss->attribute().physicalDamage, 1160u);
    ASSERT_TRUE(roundBegun(3));
    EXPECT_EQ(boss->attribute().physicalDamage, 1345u);
    EXPECT_EQ(boss->attribute().physicalDef, 1254u);  // 1000 + 120, then 1120 + 134
    EXPECT_FLOAT_EQ(boss->attribute().physicalDamageReduce, 8);
    ASSERT_TRUE(Ended(executer, 600)) << "round " << executer->roundCount.Value();
    EXPECT_EQ(executer->roundCount.Value(), 10);
    // Both sides are still alive, so it was the round limit that ended the run and not a defeat.
    EXPECT_TRUE(AllAlive(executer->blueTeam));
    EXPECT_TRUE(AllAlive(executer->redTeam));
    EXPECT_TRUE(executer->isInBattle);  // the result panel quits, not the loop
}

TEST_F(RoundLoopTest, TheBattleLineFinishesAtWaveTwenty) {
    LoadWaves(0);
    Team(BattleFieldType::战线推进, 1);
    // No regiment: no monster, so empty waves, each won after one turn.
    game::RegimentBattlelinePanel::spawnConfigs().assign(20, game::MonsterSpawnConfig{.attrRate = 1, .level = 1});
    BattleExecuter* executer = Start(BattleFieldType::战线推进);
    ASSERT_NE(executer, nullptr);
    std::vector<int> waves;
    // Records each wave change, so the checks below can tell that wave 20 was entered once and was
    // the last one, which the final value alone would not show.
    auto subscription = executer->currentWave.Subscribe([&](const int& wave) { waves.push_back(wave); });
    ASSERT_TRUE(Ended(executer, 600));
    EXPECT_EQ(executer->currentWave.Value(), 20);
    // Calling back() on an empty vector is undefined, so the test stops here if no wave was
    // recorded.
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(waves.back(), 20);
    EXPECT_EQ(std::count(waves.begin(), waves.end(), 20), 1);
}

TEST_F(RoundLoopTest, TheEliteBountyFightsTwoWaves) {
    LoadWaves(0);
    Team(BattleFieldType::精英悬赏, 1);
    GameData::current->eliteBountyData.trackedIndex = 0;
    // The dictionary has to be created with emplace before it can be dereferenced and filled. Both
    // entries are filed under 0, the same number as trackedIndex above.
    game::EliteBountyPanel::m_EliteTeamDict.emplace();
    (*game::EliteBountyPanel::m_EliteTeamDict)[0] = std::make_shared<game::CharacterTeam>();
    game::EliteBountyPanel::m_BossSpawnConfigDict.emplace();
    (*game::EliteBountyPanel::m_BossSpawnConfigDict)[0] = std::make_shared<game::MonsterSpawnConfig>();
    BattleExecuter* executer = Start(BattleFieldType::精英悬赏);
    ASSERT_NE(executer, nullptr);
    int wavesStarted = 0;
    bool hadEnemy = false;
    ASSERT_TRUE(Until([&] {
        // Counts the moments when hasEnemy turns from false to true, not the frames in which it is
        // true: false, true, true, false, true makes two waves. The previous value is updated
        // after the comparison.
        if (executer->hasEnemy && !hadEnemy) ++wavesStarted;
        hadEnemy = executer->hasEnemy;
        return !executer->IsRunning();
    }));
    EXPECT_EQ(wavesStarted, 2);
    EXPECT_EQ(executer->currentWave.Value(), 2);
}

TEST_F(RoundLoopTest, WinningTheLastWaveOfLevelSevenStoresLevelEightAndEndsAfterTheWinPanel) {
    LoadWaves(0);
    StartAtLastWave(1, 7);
    Team(BattleFieldType::主战场, 1);
    StoreProgress(1, 7);
    LockAutoContinue();
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    EXPECT_EQ(executer->currentWave.Value(), 10);
    // The run ends while the win panel is still open: with continuous battles locked, the loop
    // does not wait for it to close.
    ASSERT_TRUE(Ended(executer));
    EXPECT_EQ(GameData::current->currentChapter, 1);
    EXPECT_EQ(GameData::current->currentLevel, 8);
    EXPECT_EQ(GameData::current->topLevel, 7);  // the level just passed
    EXPECT_TRUE(executer->battleUI()->winPanel->isShow());
    EXPECT_FALSE(executer->battleUI()->transmigrationPanel->isShow());
    EXPECT_EQ(executer->currentLevel.Value(), 7);  // the executer goes on only with auto-continue
}

TEST_F(RoundLoopTest, WithAutoContinueTheFightGoesOnAtTheNextLevelOnceTheWinPanelCloses) {
    LoadWaves(0);
    StartAtLastWave(1, 7);
    Team(BattleFieldType::主战场, 1);
    StoreProgress(1, 7);
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    game::WinPanel* win = executer->battleUI()->winPanel.Get();
    ASSERT_TRUE(Until([&] { return win->isShow(); }));
    // A second of game time with the panel open shows that the executer really holds at level 7.
    // Without it, the check could pass merely because the next level had not started yet.
    RunFor(1);
    EXPECT_EQ(executer->currentLevel.Value(), 7);  // waits for the panel
    win->Hide();
    // Waits for the enemy as well as the level, so that the wave and floor read next belong to a
    // wave that has come in.
    ASSERT_TRUE(Until([&] { return executer->currentLevel.Value() == 8 && executer->hasEnemy; }));
    EXPECT_EQ(executer->currentWave.Value(), 1);
    EXPECT_EQ(executer->currentFloor.Value(), BattleExecuter::GetFloor(1, 8, 1));
    EXPECT_EQ(GameData::current->currentLevel, 8);
}

// Level 100-20 has no successor, so the stored progress returns to 1-1 and the timeline level
// rises. The transmigration panel takes the place of the win panel, and closing it lets the loop
// go on.
TEST_F(RoundLoopTest, TheLastBossOfChapterHundredWrapsTheTimelineOnceAndOpensTransmigration) {
    LoadWaves(0);
    StartAtLastWave(100, 20);
    Team(BattleFieldType::主战场, 1);
    StoreProgress(100, 20);
    BattleExecuter* executer = Start(BattleFieldType::主战场);
    ASSERT_NE(executer, nullptr);
    game::TransmigrationPanel* transmigration = executer->battleUI()->transmigrationPanel.Get();
    ASSERT_TRUE(Until([&] { return transmigration->isShow(); }));
    EXPECT_FALSE(executer->battleUI()->winPanel->isShow());
    EXPECT_EQ(GameData::current->currentChapter, 1);
    EXPECT_EQ(GameData::current->currentLevel, 1);
    EXPECT_EQ(GameData::current->currentTimelineLevel(), 1);
    transmigration->Hide();
    // The stored progress was already 1-1 while the panel was open. The executer's own chapter
    // follows only after the panel closes, so this waits on the executer. The timeline is then
    // read a second time to show that resuming did not raise it again.
    ASSERT_TRUE(Until([&] { return executer->currentChapter.Value() == 1 && executer->hasEnemy; }));
    EXPECT_EQ(executer->currentLevel.Value(), 1);
    EXPECT_EQ(GameData::current->currentTimelineLevel(), 1);  // raised once
    EXPECT_EQ(GameData::current->currentChapter, 1);
}

// One outcome at the round limit: which sides lose hit points beforehand and whether blue should
// win.
struct JointTrainingCase {
    bool blueHurt;
    bool redHurt;
    bool blueWins;
};

class JointTrainingLimitTest : public RoundLoopTest, public testing::WithParamInterface<JointTrainingCase> {};

// Both teams have two equal members and nobody can be hit, so the hit points set up at the start
// still stand at round 15 and alone decide the winner.
TEST_P(JointTrainingLimitTest, AtTheRoundLimitTheSideWithMoreHitPointsLeftWinsAndATieGoesToBlue) {
    const JointTrainingCase& c = GetParam();
    // Nobody hits anybody, from the first turn on.
    Write("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
                               "baseAttribute": {"hp": 1000, "physicalDamage": 120, "speed": 80, "dodge": 1000}}])");
    // Preloading reads the tables, so the career row with the dodge has to be written before this
    // call. It replaces the row that SetUp registered.
    LoadWaves(0);
    Team(BattleFieldType::联合训练, 2);
    game::ArenaPlayerData opponent;
    for (int slot = 0; slot < 2; ++slot)
        opponent.team[static_cast<std::size_t>(slot)] = NewMember("opponent-" + std::to_string(slot));
    GameData::current->jointTrainingData.opponents = {opponent};
    game::JointTrainingPanel::opponentIndex = 0;
    BattleExecuter* executer = Start(BattleFieldType::联合训练);
    ASSERT_NE(executer, nullptr);
    ASSERT_TRUE(InWave(executer));
    EXPECT_EQ(executer->maxRound, 15);
    ASSERT_EQ(executer->redTeam.size(), 2u);
    // The pairs hold pointers, so the hits land on the executer's own teams. Half of one member's
    // hit points is a quarter of a side of two: a hurt side is left with 75% against 100%, and the
    // hurt member stays alive.
    for (auto [team, hurt] : {std::pair{&executer->blueTeam, c.blueHurt}, std::pair{&executer->redTeam, c.redHurt}})
        if (hurt) (*team)[0]->ChangeHp((*team)[0]->maxHp / 2, true);
    game::ArenaBattleResultPanel* result = executer->battleUI()->arenaBattleResultPanel.Get();
    ASSERT_TRUE(Until([&] { return result->isShow(); }, 900)) << "round " << executer->roundCount.Value();
    EXPECT_EQ(executer->roundCount.Value(), 15);
    EXPECT_EQ(result->isWin(), c.blueWins);
    EXPECT_TRUE(Ended(executer, 5));
}

// The first case is the tie. The other two hurt one side each, so a result that always favoured
// one side would fail.
INSTANTIATE_TEST_SUITE_P(Ratios, JointTrainingLimitTest,
                         testing::Values(JointTrainingCase{false, false, true}, JointTrainingCase{false, true, true},
                                         JointTrainingCase{true, false, false}));

// Brings a battle to the open lose panel, where the loop waits for the player's choice. Each test
// sets isRevived, isRetry or neither and then hides the panel. The flag has to be set first,
// because hiding is what lets the loop go on.
class RoundLoopDefeatTest : public RoundLoopTest {
protected:
    // One weak member against three strong monsters: the member falls in the first round.
    BattleExecuter* LosingBattle() {
        // The monsters get an attribute rate of 50 where the other tests use 1, so the two members
        // lose quickly.
        LoadWaves(3, 50);
        Team(BattleFieldType::主战场, 2);
        StoreProgress(1, 1);
        BattleExecuter* executer = Start(BattleFieldType::主战场);
        if (!executer || !InWave(executer)) return nullptr;
        for (BattleUnit* unit : executer->blueTeam) unit->attribute().dodge = 0;
        losePanel = executer->battleUI()->losePanel.Get();
        // Returns the executer only with the panel showing. Null means that the battle did not get
        // that far, so the tests check it before touching losePanel.
        return Until([&] { return losePanel->isShow(); }, 300) ? executer : nullptr;
    }
    // Null until LosingBattle has reached the first wave. The panel belongs to the executer's
    // battle UI.
    game::LosePanel* losePanel = nullptr;
};

TEST_F(RoundLoopDefeatTest, ARevivalBringsTheTeamBackAtFullHitPointsAndTheRoundGoesOn) {
    BattleExecuter* executer = LosingBattle();
    ASSERT_NE(executer, nullptr);
    const int round = executer->roundCount.Value();
    EXPECT_TRUE(executer->canRevive);
    losePanel->isRevived = true;
    losePanel->Hide();
    // The dropped canRevive is the sign that the revival has been carried out, and also that it
    // can be used only once in this battle.
    ASSERT_TRUE(Until([&] { return !executer->canRevive; }, 10));
    EXPECT_TRUE(AllAlive(executer->blueTeam));
    for (BattleUnit* unit : executer->blueTeam) EXPECT_EQ(unit->hp, unit->maxHp);
    EXPECT_FALSE(executer->canRevive);
    EXPECT_EQ(executer->roundCount.Value(), round);
    EXPECT_TRUE(executer->IsRunning());
    EXPECT_EQ(executer->currentWave.Value(), 1);
}

TEST_F(RoundLoopDefeatTest, ARetryResetsTheBlueTeamAndStartsTheLevelAgain) {
    BattleExecuter* executer = LosingBattle();
    ASSERT_NE(executer, nullptr);
    // A copy of the pointers, taken before the retry, to show afterwards that the same unit
    // objects are used again.
    const std::vector<BattleUnit*> blue = executer->blueTeam;
    losePanel->isRetry = true;
    losePanel->Hide();
    // The lost wave still has its enemies, so waiting for hasEnemy alone would succeed at once. It
    // has to drop first and then rise again.
    ASSERT_TRUE(Until([&] { return !executer->hasEnemy; }, 10));  // the level starts again
    ASSERT_TRUE(Until([&] { return executer->hasEnemy; }, 10));
    EXPECT_EQ(executer->blueTeam, blue);  // the same units, reset
    for (BattleUnit* unit : executer->blueTeam) {
        EXPECT_FALSE(unit->isDead());
        EXPECT_EQ(unit->hp, unit->maxHp);
        EXPECT_TRUE(unit->buffs().empty());
    }
    // A retry does not use up the revival, unlike the choice in the test above.
    EXPECT_TRUE(executer->canRevive);
    EXPECT_EQ(executer->currentWave.Value(), 1);
}

TEST_F(RoundLoopDefeatTest, GivingUpEndsTheRun) {
    BattleExecuter* executer = LosingBattle();
    ASSERT_NE(executer, nullptr);
    losePanel->Hide();
    EXPECT_TRUE(Ended(executer, 5));
}

}  // namespace

namespace {

// The round loop against the local backend: the battle's cloud calls in the order they are made.
class RoundLoopBackendTest : public testsupport::ScreenWorldTest {
protected:
    // Sets up through the static functions of RoundLoopContent, because this suite derives from
    // ScreenWorldTest and not from the battle fixture. Tables, pools, seeds and backend answers
    // are all in place before a test creates its executer.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        battletest::RoundLoopContent::Register(DataPath());
        battletest::RoundLoopContent::WriteSpawnTable(DataPath(), 2);
        ASSERT_TRUE(battletest::RoundLoopContent::Preload());
        game::RegisterBattleExecuterContent();
        for (const char* playlist : {"Battle", "Main"}) engine::Audio::AddPlaylist({playlist, {{playlist, 0}}});
        Finish(game::BattleUnitShell::EnsurePoolsAsync());
        game::SeedDefaultRandom(SEED);
        BattleExecuter::SetNextSeed(SEED);
        canvas = testsupport::MakeCanvas("BattleCanvas");
        for (const char* command : {"uploadBattleTeam", "uploadLevelInfo"})
            Answer("battle", command, [](const backend::CallContext&) { return Ok("\"\""); });
        Answer("data", "reachRecordTime", [](const backend::CallContext&) { return Ok("\"2026-01-01T00:00:00+00:00\""); });
        Answer("battle", "calculateRewards", [](const backend::CallContext&) {
            return Ok(R"([{"rewardType": 0, "count": 50, "itemId": 0, "rarity": 0}])");
        });
    }
    // Plays the level of chapter 1 to its end in frames of `frame` seconds; after each frame the
    // battle's cloud calls are answered before it goes on, so the calls of one frame reach the backend
    // before those of the next. The calls of one frame are concurrent requests: they are compared in
    // name order.
    void PlayWholeLevel(float frame) {
        GameData::current->currentChapter = 1;
        GameData::current->currentLevel = 1;
        game::UnlockManager::SetUnlockConfigs({{game::UnlockType::连续战斗, 90, 1}});
        battletest::RoundLoopContent::Team(BattleFieldType::主战场, 6);
        BattleExecuter* executer = Finish(
            BattleExecuter::GetOrCreateBattleExecuterAsync(BattleFieldType::主战场, canvas->GetTransform(), nullptr));
        ASSERT_NE(executer, nullptr);
        ASSERT_TRUE(executer->Run());
        bool ended = false;
        std::vector<std::string> order;
        // Appends the calls that are new since the last frame and sorts only those. order always
        // holds as many entries as were taken before, so its size marks where the new ones begin:
        // with 12 taken and 14 made, entries 12 and 13 are added. The iterator returned by insert
        // is used because growing the vector invalidates older ones. With nothing new, the sort
        // covers an empty range.
        const auto takeFrame = [&] {
            const std::vector<std::string> all = CallOrder();
            const auto fresh = all.begin() + static_cast<std::ptrdiff_t>(order.size());
            const auto first = order.insert(order.end(), fresh, all.end());
            std::sort(first, order.end());
        };
        // Caps the battle at about 1000 seconds of game time whatever the frame length, which is
        // some 20000 frames at 1/20 s.
        const int frames = static_cast<int>(1000.0f / frame);
        for (int i = 0; i < frames && !ended; ++i) {
            Step(1, frame);
            ASSERT_TRUE(RepliesIn()) << game::BattleStatusLine(*executer);
            // Comes before the check for the end, so the calls of the last frame are collected
            // too.
            takeFrame();
            ended = !executer->IsRunning();
        }
        ASSERT_TRUE(ended) << game::BattleStatusLine(*executer);
        EXPECT_EQ(executer->currentWave.Value(), 10);
        EXPECT_EQ(GameData::current->currentLevel, 2);
        // Calls triggered by a reply are made while RepliesIn steps, so they fall into the same
        // batch as the call that was answered. That is why the eleventh calculateRewards can stand
        // ahead of uploadLevelInfo here although it is sent later. The list has 14 entries: 1 + 11
        // + 2.
        std::vector<std::string> expected{"uploadBattleTeam"};
        // Ten waves, then the new top level's first pass, sent once its upload is answered.
        expected.insert(expected.end(), 11, "calculateRewards");
        expected.push_back("reachRecordTime");  // the new top level's time
        expected.push_back("uploadLevelInfo");
        EXPECT_EQ(order, expected);
        // The backend's own list is counted again to show that no call was left out of order.
        EXPECT_EQ(CallOrder().size(), expected.size());
        const std::string team = Calls("uploadBattleTeam").at(0);
        EXPECT_NE(team.find("\"battleFieldType\":0"), std::string::npos) << team;
        // The sixth and last member is looked for, since names run from member-0 to member-5.
        EXPECT_NE(team.find("\"member-5\""), std::string::npos) << team;
        ASSERT_EQ(Calls("uploadLevelInfo").size(), 1u);
        EXPECT_NE(Calls("uploadLevelInfo").at(0).find("\"currentLevel\":2"), std::string::npos);
        EXPECT_FALSE(executer->totalRewards.empty());  // the waves' gold, claimed when the player leaves
    }

    // Frames of no game time until every request sent has its reply delivered: the battle stands still.
    static bool RepliesIn() {
        return testsupport::StepUntil([] { return engine::net::HttpClient::InFlight() == 0; }, 5, 0.0f);
    }
    static constexpr std::uint64_t SEED = 20260101;
    engine::GameObject* canvas = nullptr;
};

// At frames of 1/60 s as on a phone, and the long frames of a fast-forward.
TEST_F(RoundLoopBackendTest, AWholeLevelTalksToTheBackendInOrder) { PlayWholeLevel(1.0f / 60.0f); }
// The same list of calls is expected at each frame length, so the order must not depend on how
// much game time a frame covers.
TEST_F(RoundLoopBackendTest, AWholeLevelEndsAtLongFrames) { PlayWholeLevel(1.0f / 20.0f); }
TEST_F(RoundLoopBackendTest, AWholeLevelEndsAtFramesOfAThirtiethSecond) { PlayWholeLevel(1.0f / 30.0f); }

}  // namespace

namespace {

class BattleConsoleTest : public battletest::RoundLoopFixture {};

TEST_F(BattleConsoleTest, TheConsoleStartsABattleOnTheMainScreenAndShowsItRoundByRound) {
    engine::Console console;
    game::RegisterBattleCommands(console);
    engine::RegisterScreenCommands(console);
    EXPECT_FALSE(console.Execute("battle").ok);  // no Main screen yet
    testsupport::MakeCanvas("Main");
    LoadWaves(2);
    Team(BattleFieldType::主战场, 3);
    GameData::current->currentChapter = 2;
    GameData::current->currentLevel = 5;
    const engine::CommandResult started = console.Execute("battle");
    ASSERT_TRUE(started.ok) << started.output;
    BattleExecuter* executer = nullptr;
    // The command returns before the battle is up, so the executer is looked up anew in each frame
    // and tested for null before its fields are read.
    ASSERT_TRUE(Until([&] {
        executer = BattleExecuter::FindBattleExecuter(BattleFieldType::主战场);
        return executer && executer->isInBattle && executer->hasEnemy;
    }));
    EXPECT_FALSE(console.Execute("battle").ok);  // one battle at a time
    // Emptied so that the lines collected below come from the watch and not from the start of the
    // battle.
    log.Clear();
    EXPECT_TRUE(console.Execute("battle watch").ok);
    ASSERT_TRUE(Until([&] { return executer->roundCount.Value() == 2; }));
    // One line as the watch begins, then one a round.
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the very start, so this picks the messages that
    // begin with the prefix and not those that merely contain it.
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("battle: ", 0) == 0) lines.push_back(entry.message);
    ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
    EXPECT_NE(lines[1].find("battle: 主战场 2-5 wave 1 round 2 in battle"), std::string::npos) << lines[1];
    const engine::CommandResult status = console.Execute("battle status");
    EXPECT_NE(status.output.find("主战场 2-5 wave 1 round 2"), std::string::npos) << status.output;
    // The path shows that the battle hangs under the Main canvas, the one that had to exist before
    // the command was accepted.
    const std::string picture = console.Execute("screen").output;
    EXPECT_NE(picture.find("Main/BattleStage/BattleExecuter-主战场/BattleUI"), std::string::npos) << picture;
}

}  // namespace
