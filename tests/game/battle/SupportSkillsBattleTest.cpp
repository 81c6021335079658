/*
 * Plays whole battles of five against five and checks that the same battle seed gives the same
 * course. Fight builds a new executer, places both teams, lets the units act one after another and
 * writes a line of text on the state after each turn. The test runs it twice and compares the two
 * records line by line. Seeds have to be set before the executer is made, and the first battle's
 * leftovers must run out before the second begins.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/AirRaid.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/SupportSkillsFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"

using game::BattleUnit;
using game::Career;
using game::SkillType;
using game::UnitForce;
using battletest::AllDead;

namespace {

// Anger careers on both sides casting the heal, protection, spread, purge and covert skills from the
// packaged table, turn by turn in speed order.
class SupportSkillsBattleTest : public battletest::SupportSkillsTest {
protected:
    // The base set-up writes its own short skill rows first, so the packaged table has to be
    // copied after it and must be allowed to overwrite.
    void SetUp() override {
        SupportSkillsTest::SetUp();
        std::filesystem::copy_file("assets/Configs/SkillConfig.json",
                                   std::filesystem::path(DataPath()) / "Configs" / "SkillConfig.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // What two runs are compared by. Both winner flags stay false when a battle stops early or
    // reaches the round limit.
    struct Record {
        std::vector<std::string> turns;  // who acted, then every unit's hp, anger and buffs
        std::set<SkillType> cast;
        bool blueWon = false;
        bool redWon = false;
    };

    struct Fighter {
        Career career;
        SkillType skill;
        int member;  // 0: a monster
        bool shooter;
        bool machine;
    };

    // Member 0 gives a unit without character data. Only slot 1 gets exclusive gear, and as the
    // red side consists of monsters, that is the blue caster of 守护 alone.
    BattleUnit* Place(const Fighter& f, UnitForce force, int slot) {
        BattleUnit* unit = SpawnActingUnit(executer, force, slot, f.career, f.skill, 1,
                                           f.member ? Holder(f.member, slot == 1 ? 6.0f : 0.0f) : nullptr);
        // Slots 0 to 4 get rarities 7, 8, 9, 7 and 8, so all three occur on each side. The runner
        // is initialised again afterwards and so sees the final rarity.
        unit->rarity = 7 + slot % 3;
        unit->behaviourRunner()->Clear();
        unit->behaviourRunner()->Init(unit);
        GiveFigure(unit, f.shooter);
        unit->attackAnimation = f.shooter ? game::AnimationType::Shoot : game::AnimationType::Attack;
        unit->unitConfig()->raceType = f.machine ? game::RaceType::机械 : game::RaceType::生物;
        game::UnitAttribute& attribute = unit->attribute();
        attribute.physicalDamage = 120;
        attribute.energyDamage = 110;
        attribute.physicalDef = 20;
        attribute.energyDef = 20;
        // Blue speeds run from 10 to 14 and red ones from 13 to 17, so the sides overlap at 13 and
        // 14 and the acting order has ties to settle.
        attribute.speed = 10 + slot + (force == UnitForce::Red ? 3 : 0);
        attribute.cri = 20;
        attribute.criDamage = 150;
        attribute.dodge = 10;
        attribute.hit = 5;
        executer->AddUnit(unit);
        return unit;
    }

    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        // The old executer goes before the new one is made, and a few frames run in between.
        if (executer) game::BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(1, 0.05f);
        // The battle seed applies to the next executer created, so it must be set before the call
        // below. The game seed feeds the default random source, which the test varies on purpose.
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        executer = ExecuterOnPhoneScale();
        // A fatal assertion returns without a value and cannot stand in a function that returns a
        // Record, so the check is followed by an explicit return.
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        const Fighter blue[] = {
            {Career::突击兵, SkillType::汲能治疗, 10001, false, false},
            {Career::装甲兵, SkillType::守护, 41002, false, false},
            {Career::传令兵, SkillType::爆能护盾, 60002, true, false},
            {Career::突击兵, SkillType::电流骇入, 10003, false, false},
            {Career::传令兵, SkillType::潜袭, game::空袭::SNEAK_MEMBER_ID, true, false},
        };
        const Fighter red[] = {
            {Career::传令兵, SkillType::散弹, 0, true, true},
            {Career::传令兵, SkillType::净化射击, 0, true, false},
            {Career::医疗兵, SkillType::安抚, 0, true, true},
            {Career::传令兵, SkillType::制裁, 0, true, false},
            {Career::装甲兵, SkillType::电流骇入, 0, false, true},
        };
        for (int slot = 0; slot < 5; ++slot) Place(blue[slot], UnitForce::Blue, slot);
        for (int slot = 0; slot < 5; ++slot) Place(red[slot], UnitForce::Red, slot);
        // The order is taken once and kept for the whole battle. Dead units stay in it and are
        // skipped, so an index means the same unit in each line.
        const std::vector<BattleUnit*> order = battletest::ActingOrder(*executer);
        int turn = 0;
        for (int round = 0; round < 60 && !AllDead(executer->blueTeam) && !AllDead(executer->redTeam); ++round) {
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                if (unit->isDead() || AllDead(executer->blueTeam) || AllDead(executer->redTeam)) continue;
                SetWallClock(WALL_CLOCK + ++turn);  // each attack its own identity
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                // This is read before the action, while the anger still has its value from the
                // start of the turn. A unit with full anger that is able to act counts as casting
                // its skill.
                if (runner->anger() >= runner->maxAnger() && unit->CheckAction())
                    record.cast.insert(unit->unitConfig()->skill);
                auto action = unit->ExecuteAction();
                const bool done = RunUntil([&] { return action.IsDone(); }, 40, 0.02f);
                EXPECT_TRUE(done && action.IsCompletedSuccessfully()) << "turn " << turn;
                // A turn that does not end within the limit gives up the battle. The record then
                // has no winner, which the test reports as well.
                if (!done) return record;
                // The buffs are updated before the line is written, so the line shows the rounds
                // left after this turn.
                unit->UpdateBuffs();
                record.turns.push_back(Line(actor, order));
            }
        }
        record.blueWon = AllDead(executer->redTeam);
        record.redWon = AllDead(executer->blueTeam);
        return record;
    }

    // Writes the actor's index, then hp/anger for each unit, with type, value and rounds for each
    // of its buffs. No addresses go in, so lines from two separate battles can be compared.
    static std::string Line(std::size_t actor, const std::vector<BattleUnit*>& order) {
        std::string line = std::to_string(actor) + ":";
        for (BattleUnit* any : order) {
            line += " " + std::to_string(any->hp) + "/" + std::to_string(any->behaviourRunner()->anger());
            for (const auto& buff : any->buffs())
                line += "," + std::to_string(static_cast<int>(buff->buffType)) + "x" + std::to_string(buff->value) +
                        "r" + std::to_string(buff->leftRound);
        }
        return line;
    }
};

// Both fights use battle seed 23 but different game seeds, 1 and 2. A battle decision drawn from
// the default random source instead of the battle's own would therefore make the records drift
// apart.
TEST_F(SupportSkillsBattleTest, BothSidesCastTheseSkillsToTheEndAndTheSeedReplaysTheBattleTurnByTurn) {
    const Record first = Fight(23, 1);
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    const Record second = Fight(23, 2);
    EXPECT_TRUE(first.blueWon || first.redWon);
    EXPECT_GT(first.turns.size(), 10u);
    // Ten fighters carry nine different skills, since 电流骇入 stands on both sides.
    EXPECT_EQ(first.cast.size(), 9u);  // every one of the nine skills
    // Equal lengths are required first because the loop indexes both lists. The loop then stops at
    // the first differing turn, as one difference tends to spread through all later ones.
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.blueWon, second.blueWon);
    EXPECT_EQ(first.cast, second.cast);
    // Exceptions that were only written to the log also fail the test.
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.type, engine::LogType::Exception) << entry.message;
}

}  // namespace
