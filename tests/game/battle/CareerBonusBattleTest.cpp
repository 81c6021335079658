// Career stars and addition levels in a battle: three assault members of a player at star 5 and
// addition level 10 fight the same members of a player without either, round by round.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::Career;

namespace {

// Members on each side, so a battle has six units and an actor's index stays a single digit, which
// the turn comparison at the end relies on.
constexpr int TEAM = 3;

class CareerBonusBattleTest : public testsupport::BattleSandbox {
protected:
    // The order matters: the config folder is chosen first, then all tables are written, then the
    // preload reads them, and only after that does the current player get star 5 and addition
    // level 10.
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        // Growth factors of 1.0 leave the base attributes unscaled, so a member without bonuses
        // has exactly the 1000 hit points of its career.
        Write("LevelGrowth", R"([{"level": 1, "growth": 1.0}])");
        Write("RarityGrowth", R"([{"rarity": 1, "growth": 1.0}])");
        Write("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
            "baseAttribute": {"hp": 1000, "physicalDamage": 120, "physicalDef": 20, "speed": 80}}])");
        Write("CharacterConfig", R"([{"id": 3001, "name": "Scout", "rarity": 1, "career": 101, "images": [1]}])");
        Write("CommanderSkillConfig", "[]");
        // Star 5 gives 10 % hit points; addition level 10 is within the table.
        Write("CareerRarityConfig", R"([{"level":1,"hpAddition":5},{"level":2,"hpAddition":5},
            {"level":3,"hpAddition":10},{"level":4,"hpAddition":10},{"level":5,"hpAddition":10}])");
        std::string levels = "[";
        // Builds ten rows, levels 0 to 9, with a comma before each row but the first.
        for (int i = 0; i < 10; ++i) levels += std::string(i ? "," : "") + R"({"level":)" + std::to_string(i) + "}";
        Write("CareerAdditionLevelUpConfig", levels + "]");
        RegisterMemberFigure();
        auto preload = game::CharacterFactory::PreloadAsync();
        ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }, 2));
        game::GameData::current->careerRarityDict = {{Career::突击兵, 5}};
        game::GameData::current->careerAdditionDict = {{Career::突击兵, 10}};
    }
    void Write(const std::string& table, const std::string& json) {
        battletest::WriteConfigTable(DataPath(), table, json);
    }

    // Each call makes its own member and rifle, so no two units share data that one of them could
    // change.
    static std::shared_ptr<game::CharacterData> Scout(const std::string& uuid) {
        auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(3001));
        member->uuid = uuid;
        auto rifle = std::make_shared<game::WeaponData>();
        rifle->weaponType = game::WeaponType::步枪;
        rifle->skeletonPoint = BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = rifle;
        return member;
    }
    BattleUnit* SetUpMember(game::BattleExecuter* executer, game::UnitForce force, int slot) {
        BattleUnit* unit = SpawnUnit(executer, force, slot);
        // The set-up is awaited inside this helper. The red side depends on that: its members must
        // be finished while the override scope in Fight is still open. Slots 0 to 2 give the
        // identifiers b0 to b2 and r0 to r2.
        auto setUp = unit->InitCharacterAsync(
            executer, Scout((force == game::UnitForce::Blue ? "b" : "r") + std::to_string(slot)), slot, force);
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 2));
        EXPECT_TRUE(setUp.IsCompletedSuccessfully());
        unit->behaviourRunner()->Init(unit);
        executer->AddUnit(unit);
        return unit;
    }

    // The turns are plain text and can be compared after the battle is over. The unit pointers
    // belong to one battle, so the test reads the first record's units before it starts the
    // second.
    struct Record {
        std::vector<std::string> turns;  // who acted, then every unit's hit points
        std::vector<BattleUnit*> blue, red;
    };
    // The player's team on the blue side; the red side is set up under the other player's levels.
    Record Fight(std::uint64_t seed) {
        Record record;
        game::BattleExecuter::ReleaseBattleExecuter(
            game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
        RunFor(1, 0.05f);
        // The seed is for the next executer, so it has to be set before one is made. The default
        // generator is reset to the same number in every Fight, so draws outside the battle's own
        // seed repeat too.
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(7);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        // ASSERT can't be used in a function that returns a value, so a missing executer ends the
        // fight with an empty record.
        if (!executer) return record;
        for (int slot = 0; slot < TEAM; ++slot)
            record.blue.push_back(SetUpMember(executer, game::UnitForce::Blue, slot));
        // Declared outside the block so that it outlives the scope that points to it. Its empty
        // dictionaries stand for a player without stars or addition levels.
        game::GameData nobody;
        {
            game::CharacterData::AttributeOverrideScope scope(&nobody, game::BattleFieldType::主战场);
            for (int slot = 0; slot < TEAM; ++slot)
                record.red.push_back(SetUpMember(executer, game::UnitForce::Red, slot));
        }
        // Taken once before the first turn, so every line lists the units in the same columns
        // however the fight goes.
        const std::vector<BattleUnit*> order = ActingOrder(executer);
        EXPECT_TRUE(RunRounds(executer, 40, 30, nullptr, [&](std::size_t actor, BattleUnit*) {
            std::string line = std::to_string(actor) + ":";
            for (BattleUnit* any : order) line += " " + std::to_string(any->hp);
            record.turns.push_back(line);
        }));
        return record;
    }
};

TEST_F(CareerBonusBattleTest, TheBonusesReachTheUnitsAndTheSeedReplaysTheBattle) {
    const Record first = Fight(78);
    ASSERT_EQ(first.blue.size(), static_cast<std::size_t>(TEAM));
    ASSERT_EQ(first.red.size(), static_cast<std::size_t>(TEAM));
    const BattleUnit* blue = first.blue[0];
    const BattleUnit* red = first.red[0];
    // Star 5 reaches the unit as passive level 2, while a member without a star has 0.
    EXPECT_EQ(blue->careerRarityPassiveLevel, 2);
    EXPECT_EQ(red->careerRarityPassiveLevel, 0);
    // Addition level 10 adds 1 % (1000 to 1010), then star 5 adds 10 % of that.
    EXPECT_EQ(red->maxHp, 1000u);
    // The steps multiply: 1000 x 1.01 = 1010, then x 1.10 = 1111, where adding the percentages
    // would give 1110. Only the row of star 5 counts, not the sum of all five rows.
    EXPECT_EQ(blue->maxHp, 1111u);
    const game::UnitAttribute& b = blue->attribute();
    const game::UnitAttribute& r = red->attribute();
    // Subtracting the red member's value cancels what both have by default and leaves the bonuses
    // alone.
    EXPECT_FLOAT_EQ(b.physicalDamageReduce - r.physicalDamageReduce, 1.0f + 6.0f);
    EXPECT_FLOAT_EQ(b.energyDamageReduce - r.energyDamageReduce, 1.0f + 6.0f);
    EXPECT_FLOAT_EQ(b.physicalDamageAddition - r.physicalDamageAddition, 1.0f);
    EXPECT_FLOAT_EQ(b.dodge - r.dodge, 0.3f);
    // Six units with one turn each make six lines, so more than six means that somebody acted
    // again.
    EXPECT_GT(first.turns.size(), static_cast<std::size_t>(2 * TEAM));
    // substr(2) cuts off the actor's digit and the colon, so a change of actor alone doesn't count
    // as a difference.
    EXPECT_NE(first.turns.front().substr(2), first.turns.back().substr(2)) << "hits were taken";
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end

    const Record second = Fight(78);
    ASSERT_EQ(first.turns.size(), second.turns.size());
    // Stops at the first turn that differs, since the later ones would only repeat the same
    // divergence.
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
}

}  // namespace
