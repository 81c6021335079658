/*
 * Plays a whole three-against-three battle twice from one battle seed and compares the two runs
 * turn by turn. Fight creates the executer, gives three slots a blue device deployer and a red
 * shooter apiece, plays rounds until a side is dead, and writes one text line per turn into a
 * Record. The seed is set before the executer is fetched, and the first battle is released before
 * the second begins. The two fights get different game seeds, so equal records show that the
 * outcome depends on the battle seed alone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/BattleEntityBase.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::SkillType;

namespace {

constexpr const char* DEVICE_BATTLE_SKILL_ROWS = R"([
    {"skillType": 39, "damageType": 0, "values": [60, 3]},
    {"skillType": 42, "damageType": 1, "values": [30, 2]},
    {"skillType": 1005, "damageType": 0, "values": [40, 2, 30, 1]}])";

// The blue side deploys the three kinds of devices; the red side shoots back with normal attacks.
class DeviceBattleTest : public testsupport::BattleSandbox {
protected:
    // The config folder is chosen first, then the table is written into it. Both must happen
    // before Fight, whose turns cast the skills configured here.
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", DEVICE_BATTLE_SKILL_ROWS);
    }

    struct Record {
        std::vector<std::string> turns;  // who acted, then every unit's hp and its devices' rounds
        int devicesDeployed = 0;
        bool ended = false;
    };
    testsupport::LogCapture logs;

    // An empty side counts as dead, because all_of is true for an empty range. Fight therefore
    // adds its units before it first asks.
    static bool AllDead(const std::vector<BattleUnit*>& side) {
        return std::all_of(side.begin(), side.end(), [](BattleUnit* unit) { return unit->isDead(); });
    }

    static std::vector<int> Rounds(const BattleUnit* unit) {
        std::vector<int> rounds;
        for (const auto& device : unit->battleEntities())
            if (device) rounds.push_back(device->roundRemain());
        return rounds;
    }

    // Of the three deployers, the one with 小美一号 is backed by a member; the other two get a null
    // character.
    BattleUnit* Deployer(game::BattleExecuter* executer, int slot, SkillType skill) {
        BattleUnit* unit = SpawnActingUnit(executer, game::UnitForce::Blue, slot, game::Career::突击兵, skill, 1,
                                           skill == SkillType::小美一号 ? Member(10001, true) : nullptr);
        unit->rarity = 9;
        return unit;
    }

    // The game's own random source is seeded apart: a battle draws only from the battle's.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        // Both sources are seeded before the executer is fetched, so that setting up the battle
        // already draws from the chosen seeds.
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        const SkillType skills[] = {SkillType::攻击装置, SkillType::治疗装置, SkillType::小美一号};
        for (int slot = 0; slot < 3; ++slot) {
            BattleUnit* blue = Deployer(executer, slot, skills[slot]);
            BattleUnit* red = SpawnActingUnit(executer, game::UnitForce::Red, slot, game::Career::枪炮手,
                                              SkillType::普通攻击, 1);
            for (BattleUnit* unit : {blue, red}) {
                GiveFigure(unit, true);
                game::UnitAttribute& attribute = unit->attribute();
                attribute.physicalDamage = unit == blue ? 120 : 240;
                attribute.energyDamage = 150;
                attribute.physicalDef = 20;
                // The speeds are 10, 11 and 12 for blue and 13, 14 and 15 for red, so no two units
                // tie on speed.
                attribute.speed = 10 + slot + (unit == blue ? 0 : 3);
                attribute.cri = 20;
                attribute.criDamage = 150;
                attribute.dodge = 10;
                executer->AddUnit(unit);
            }
        }
        // The order is sorted once and kept for the whole battle. The actor numbers in the turn
        // lines are positions in it, so they stay comparable between two fights.
        std::vector<BattleUnit*> order = executer->allUnits();
        std::sort(order.begin(), order.end(), [](BattleUnit* a, BattleUnit* b) { return a->CompareTo(*b) < 0; });
        // The cap of 40 rounds ends a battle that nobody wins; ended then stays false and the test
        // fails instead of running on.
        for (int round = 0; round < 40 && !AllDead(executer->blueTeam) && !AllDead(executer->redTeam); ++round) {
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                if (unit->isDead() || AllDead(executer->blueTeam) || AllDead(executer->redTeam)) continue;
                // The careers' own anger gains are not part of this battle: the gauge fills every third round.
                if (unit->unitForce() == game::UnitForce::Blue && round % 3 == 0)
                    unit->behaviourRunner()->SetAnger(unit->behaviourRunner()->maxAnger());
                // The list size is compared before and after the turn, so a turn adds at most one
                // to the count, and a device that leaves in the same turn offsets one that
                // arrives.
                const std::size_t before = unit->battleEntities().size();
                auto turn = unit->ExecuteAction();
                const bool done = RunUntil([&] { return turn.IsDone(); }, 20, 0.02f);
                EXPECT_TRUE(done && turn.IsCompletedSuccessfully());
                // An unfinished turn ends the fight early. The record then keeps ended as false
                // and holds the turns played so far.
                if (!done) return record;
                record.devicesDeployed += unit->battleEntities().size() > before;
                // With two units at 500 hp, the first owning a device with 2 rounds left, a turn
                // of actor 0 reads "0: 500/2 500".
                std::string line = std::to_string(actor) + ":";
                for (BattleUnit* any : order) {
                    line += " " + std::to_string(any->hp);
                    for (int left : Rounds(any)) line += "/" + std::to_string(left);
                }
                record.turns.push_back(line);
            }
        }
        record.ended = AllDead(executer->blueTeam) || AllDead(executer->redTeam);
        return record;
    }
};

TEST_F(DeviceBattleTest, UnitsDeployingAllThreeDevicesFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    const Record first = Fight(11, 1);
    RunFor(5, 0.05f);  // the first battle's devices, texts and death sequences end
    game::BattleExecuter::ReleaseBattleExecuter(game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
    RunFor(1, 0.05f);
    const Record second = Fight(11, 2);
    EXPECT_TRUE(first.ended);
    // There are six units, so more than six turns means that at least one of them acted twice.
    EXPECT_GT(first.turns.size(), 6u);
    EXPECT_GE(first.devicesDeployed, 3);
    // The sizes must match before the loop, which indexes the second record by the length of the
    // first.
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.devicesDeployed, second.devicesDeployed);
    for (const auto& entry : logs.Entries())
        EXPECT_TRUE(entry.message.find("BE_") == std::string::npos) << entry.message;
}

}  // namespace
