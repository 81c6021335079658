// A configured test battle of the console in the battle sandbox: both teams of the test field built
// from the test enemy table, fought to a win or a loss, the same way for one seed.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/debug/BattleTestEnemyConfig.hpp"
#include "game/debug/DebugConsoleCommands.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"
#include "tests/support/BattleSandbox.hpp"

namespace {

using game::BattleFieldType;
using game::DebugConsoleCommands;

// Drives the debug console's own team generator and the real battle executer. The teams pass
// through the console's static fields, so each fight clears and refills them, and TearDown resets
// them.
class DebugBattleTest : public testsupport::BattleSandbox {
protected:
    // The order matters: the base class provides the data folder, the tables are written into it,
    // and the character preload runs last because it needs them. A fatal assertion here keeps the
    // test body from running.
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        // Growth is 1.0 at level 1 and 2.0 at level 200, while rarity growth is flat and both
        // characters share one career. The level is thus what sets the strong entry apart from the
        // weak one.
        Table("LevelGrowth", R"([{"level": 1, "growth": 1.0}, {"level": 200, "growth": 2.0}])");
        Table("RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 5, "growth": 1.0}, {"rarity": 15, "growth": 1.0}])");
        Table("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
                                   "baseAttribute": {"hp": 1000, "speed": 80, "physicalDamage": 120, "physicalDef": 20}}])");
        Table("CharacterConfig", R"([
            {"id": 3001, "name": "Scout", "rarity": 5, "career": 101, "personality": 0, "images": [1]},
            {"id": 3002, "name": "Medic", "rarity": 5, "career": 101, "personality": 0, "images": [1]}])");
        Table("PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 0}])");
        Table("BattleTestEnemyConfig", R"([
            {"index": "strong", "characterId": 3001, "level": 200, "rarity": 5, "equipmentIds": [], "equipmentLevel": 1,
             "equipmentRarity": 1, "equipmentRank": 1, "exclusiveEquiped": false},
            {"index": "weak", "characterId": 3002, "level": 1, "rarity": 5, "equipmentIds": [], "equipmentLevel": 1,
             "equipmentRarity": 1, "equipmentRank": 1, "exclusiveEquiped": false}])");
        RegisterMemberFigure();
        auto members = game::CharacterFactory::PreloadAsync();
        // The preload is asynchronous, so the world has to be stepped until it finishes;
        // completion and success are separate checks, since a failed task is also done.
        ASSERT_TRUE(RunUntil([&] { return members.IsDone(); }, 5));
        ASSERT_TRUE(members.IsCompletedSuccessfully());
    }
    // Both resets act on static state that would otherwise carry over into later tests, and they
    // run while the sandbox still exists.
    void TearDown() override {
        DebugConsoleCommands::Reset();
        game::CharacterData::EndOverrideAttribute();
        BattleSandbox::TearDown();
    }
    void Table(const std::string& table, const std::string& json) { battletest::WriteConfigTable(DataPath(), table, json); }

    // Both flags stay false when neither side has been wiped out or when both have, so a win is
    // never reported for an undecided fight.
    struct Outcome {
        std::vector<std::string> turns;
        bool blueWon = false, redWon = false;
        std::size_t blue = 0, red = 0;
    };
    // The teams of "battleTest <blue> <red>", set up and fought on the test field.
    Outcome Fight(const std::string& blue, const std::string& red, std::uint32_t seed) {
        Outcome outcome;
        auto loaded = game::ConfigLoader::Load<game::BattleTestEnemyConfig>();
        EXPECT_TRUE(loaded.has_value());
        // If loading fails, the console gets an empty table in place of one left by an earlier
        // fight.
        DebugConsoleCommands::s_BattleTestEnemyConfigs = loaded ? *loaded : game::ConfigList<game::BattleTestEnemyConfig>{};
        DebugConsoleCommands::isBlueTeamConfigured = true;
        // A test may fight several times, so members of the previous battle are dropped before the
        // new teams are generated.
        DebugConsoleCommands::allies = {};
        DebugConsoleCommands::enemies = {};
        DebugConsoleCommands::GenerateBattleTeam(blue, DebugConsoleCommands::allies);
        DebugConsoleCommands::GenerateBattleTeam(red, DebugConsoleCommands::enemies);
        // The sandbox's figures fight with a rifle at their shoot point.
        for (auto* team : {&DebugConsoleCommands::allies, &DebugConsoleCommands::enemies})
            for (auto& member : *team)
                if (member) {
                    // Each member gets a rifle object of its own, so no two units share equipment.
                    auto rifle = std::make_shared<game::WeaponData>();
                    rifle->weaponType = game::WeaponType::步枪;
                    rifle->skeletonPoint = game::BattleUnit::SHOOT_POINT_NAME;
                    member->equipments[0] = rifle;
                }
        game::BattleExecuter* executer = Executer(BattleFieldType::测试场景);
        EXPECT_NE(executer, nullptr);
        if (!executer) return outcome;
        executer->timeScale = 1;
        executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        auto setUp = executer->InitBattle();
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 5));
        EXPECT_TRUE(setUp.IsCompletedSuccessfully());
        outcome.blue = executer->blueTeam.size();
        outcome.red = executer->redTeam.size();
        if (executer->blueTeam.empty() || executer->redTeam.empty()) return outcome;
        // Seeding comes after the setup and right before the first round, so random draws made
        // while the teams were built can't shift the sequence of the fight.
        game::SeedDefaultRandom(seed);
        battletest::PlayRounds(*executer, battletest::ActingOrder(*executer), 60, outcome.turns);
        outcome.blueWon = battletest::AllDead(executer->redTeam) && !battletest::AllDead(executer->blueTeam);
        outcome.redWon = battletest::AllDead(executer->blueTeam) && !battletest::AllDead(executer->redTeam);
        // The executer is given back before returning, since the same test asks for another one in
        // its next fight. The results needed from it have been copied into the outcome by then.
        game::BattleExecuter::ReleaseBattleExecuter(executer);
        return outcome;
    }
};

// The first two fights have the same teams and seed, so their turn logs must match entry by entry.
// The third swaps the sides, which shows that the stronger table entry wins and not simply the
// blue team.
TEST_F(DebugBattleTest, AConfiguredTestBattleFightsBothTableTeamsToAnEndTheSameWayForOneSeed) {
    const Outcome first = Fight("strong,strong", "weak,,weak", 7);
    EXPECT_EQ(first.blue, 2u);
    EXPECT_EQ(first.red, 2u) << "the empty position stays empty";
    EXPECT_GT(first.turns.size(), 2u);
    EXPECT_TRUE(first.blueWon) << "level 200 against level 1";
    const Outcome again = Fight("strong,strong", "weak,,weak", 7);
    EXPECT_EQ(again.turns, first.turns);
    EXPECT_EQ(again.blueWon, first.blueWon);
    const Outcome reversed = Fight("weak", "strong,strong", 7);
    EXPECT_EQ(reversed.blue, 1u);
    EXPECT_TRUE(reversed.redWon) << "the table's strong enemies win";
}

}  // namespace
