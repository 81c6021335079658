/*
 * Plays a full battle of four against four and replays it with the same battle seed, expecting the
 * same state after each turn. Fight sets the seeds, enlists both sides, and lets the living units
 * act in a fixed order until one side is beaten. After a unit's turn its buffs are updated and its
 * reload is waited for, and then State writes down all eight units in one line. Those lines, the
 * number of skill turns and the outcome make up the Record by which the two fights are compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

constexpr const char* RELOAD_BATTLE_SKILL_ROWS = R"([
    {"skillType": 9, "damageType": 1, "values": [150, 20, 2],
     "addition1": {"keys": ["a", "b"], "values": [10, 5]}, "addition2": {"keys": ["a", "b"], "values": [10, 5]}},
    {"skillType": 12, "damageType": 1, "values": [200, 40],
     "addition1": {"keys": ["a"], "values": [30]}, "addition2": {"keys": ["a"], "values": [40]}},
    {"skillType": 68, "damageType": 1, "values": [130, 50, 20],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
    {"skillType": 1008, "damageType": 0, "values": [90, 40, 2, 3, 10],
     "addition1": {"keys": ["a", "b"], "values": [15, 10]}, "addition2": {"keys": ["a", "b"], "values": [20, 5]}},
    {"skillType": 1009, "damageType": 1, "values": [40],
     "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [10]}}])";

// Both sides field the four reload careers, each firing one of the skills they carry.
class ReloadBattleTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        // The folder set here and the one written to below are the same, so the battle reads the
        // rows of this test.
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", RELOAD_BATTLE_SKILL_ROWS);
    }

    struct Fighter {
        int slot;
        Career career;
        SkillType skill;
        int rarity;
        int passive;
        int memberId;  // 0: a monster
    };
    // The defaults describe a fight that broke off: `ended` stays false when Fight returns early,
    // so the test fails on it.
    struct Record {
        std::vector<std::string> turns;  // who acted, then each unit's hp, bullet and buffs
        int skillTurns = 0;
        bool ended = false;
    };
    // A member of the fixture, so it gathers the messages of both fights and the test can search
    // them together at the end.
    testsupport::LogCapture logs;

    // Hp and bullet index come first, then type, value and rounds left of the buffs in the order
    // the unit holds them. A unit with 950 hp on bullet 2 and a buff of type 7, value 30, 1 round
    // left gives "950#2/7:30:1". Two fights that hold the same buffs in a different order
    // therefore count as different.
    static std::string State(const BattleUnit* unit) {
        std::string state = std::to_string(unit->hp) + "#" + std::to_string(unit->behaviourRunner()->currentBulletIndex);
        for (const auto& buff : unit->buffs())
            state += "/" + std::to_string(static_cast<int>(buff->buffType)) + ":" + std::to_string(buff->value) + ":" +
                     std::to_string(buff->leftRound);
        return state;
    }

    BattleUnit* Enlist(game::BattleExecuter* executer, UnitForce force, const Fighter& f) {
        BattleUnit* unit = SpawnActingUnit(executer, force, f.slot, f.career, f.skill, 1,
                                           f.memberId ? Member(f.memberId, false) : nullptr);
        GiveFigure(unit, true);
        unit->rarity = f.rarity;
        unit->careerRarityPassiveLevel = f.passive;
        game::UnitAttribute& attribute = unit->attribute();
        const bool blue = force == UnitForce::Blue;
        attribute.physicalDamage = blue ? 110 : 130;
        attribute.energyDamage = blue ? 140 : 120;
        attribute.physicalDef = 30;
        attribute.energyDef = 40;
        // Blue speeds run from 10 to 13 and red ones from 12 to 16, with ties at 12 (blue slot 2,
        // red slot 0) and 13 (blue slot 3, red slot 1). A replay matches only if such ties are
        // settled the same way again.
        attribute.speed = 10 + f.slot + (blue ? 0 : 2);
        attribute.cri = 25;
        attribute.criDamage = 150;
        attribute.dodge = 10;
        executer->AddUnit(unit);
        // Set up again: the careers read the rarity, passive level and defences as they begin.
        unit->behaviourRunner()->Clear();
        unit->behaviourRunner()->Init(unit);
        return unit;
    }

    // The game's own random source is seeded apart: a battle draws only from the battle's.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        // Must come before the executer is made, since the seed is meant for the next one created.
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // Record, so a failed check is followed by an explicit return.
        if (!executer) return record;
        executer->GetTransform()->SetPosition({0, 0, 0});  // the battle's centre at the world's origin
        const Fighter blue[] = {{0, Career::枪炮手, SkillType::狙击, 10, 5, 0},
                                {1, Career::导弹兵, SkillType::弱点射击, 8, 2, 0},
                                {3, Career::仿生人, SkillType::前方危险, 10, 3, 0},
                                {2, Career::飞行兵, SkillType::汲能火矛, 10, 5, 91001}};
        const Fighter red[] = {{0, Career::飞行兵, SkillType::狩猎时刻, 8, 1, 0},
                               {1, Career::枪炮手, SkillType::汲能火矛, 6, 0, 0},
                               {2, Career::仿生人, SkillType::狙击, 1, 0, 0},
                               {4, Career::导弹兵, SkillType::弱点射击, 10, 4, 0}};
        for (const Fighter& f : blue) Enlist(executer, UnitForce::Blue, f);
        for (const Fighter& f : red) Enlist(executer, UnitForce::Red, f);
        // Taken once and kept for the whole fight. Dead units stay in the list and are skipped, so
        // an actor's number means the same unit in each line and the lines keep eight entries.
        const std::vector<BattleUnit*> order = ActingOrder(executer);
        // The limit of 40 rounds stops a battle that neither side can win; it then reports `ended`
        // as false.
        for (int round = 0; round < 40 && !OneSideBeaten(executer); ++round) {
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                // Asked again before each turn, because an earlier actor of the same round may
                // have killed this unit or decided the battle.
                if (unit->isDead() || OneSideBeaten(executer)) continue;
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                RunUntil([&] { return !runner->isReloading(); }, 2, 0.02f);
                // Read before the action, which uses up the current bullet; afterwards the index
                // may already point to another one. The bool adds 1 for a special bullet and 0
                // otherwise.
                record.skillTurns += runner->currentBullet()->isSpecial();
                auto turn = unit->ExecuteAction();
                const bool done = RunUntil([&] { return turn.IsDone(); }, 30, 0.02f);
                EXPECT_TRUE(done && turn.IsCompletedSuccessfully());
                // A turn that hangs for 30 seconds ends the fight here, as the next unit must not
                // act while this one is still busy.
                if (!done) return record;
                unit->UpdateBuffs();
                // A reload runs on after the turn on the game's clock: the magazine is read once it is full.
                RunUntil([&] { return !runner->isReloading(); }, 2, 0.02f);
                std::string line = std::to_string(actor) + ":";
                // Writes down the whole field and not just the actor, so damage or buffs that
                // differ on another unit show up in the turn that caused them.
                for (BattleUnit* any : order) line += " " + State(any);
                record.turns.push_back(line);
            }
        }
        record.ended = OneSideBeaten(executer);
        return record;
    }
};

// Both fights use battle seed 7 but different game seeds, 1 and 2. Equal records thus also show
// that no draw of the battle comes from the game's own source.
TEST_F(ReloadBattleTest, TheFourReloadCareersFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    const Record first = Fight(7, 1);
    ReleaseAfterBattle();
    const Record second = Fight(7, 2);
    EXPECT_TRUE(first.ended);
    // Eight units fight, so more than 8 turns means that the battle went beyond its first round.
    EXPECT_GT(first.turns.size(), 8u);
    EXPECT_GE(first.skillTurns, 8) << "each unit opens its magazine with its skill";
    // The loop below indexes the second record with the first one's length, so different lengths
    // have to stop the test here.
    ASSERT_EQ(first.turns.size(), second.turns.size());
    // Stops at the first differing turn, since later ones build on it and would only repeat the
    // difference.
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.skillTurns, second.skillTurns);
    // rfind with position 0 tests whether the message begins with "Skill ". An entry that does, or
    // that contains " turn: ", fails the test and is printed.
    for (const auto& entry : logs.Entries())
        EXPECT_TRUE(entry.message.rfind("Skill ", 0) != 0 && entry.message.find(" turn: ") == std::string::npos)
            << entry.message;
}

}  // namespace
