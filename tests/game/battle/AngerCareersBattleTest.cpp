/*
 * Plays a whole battle of five career units against six monsters twice and compares the two runs
 * turn by turn. Each run builds a new executer from a seed, sets up both sides with fixed
 * attributes, lets the units act in a sorted order and writes the state of all of them as one text
 * line after every action. Equal lines in both runs show that the battle's course depends on its
 * seed. At the end the log is searched for exceptions and for messages that name a career
 * behaviour.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/AngerCareerFixture.hpp"

using game::BattleUnit;
using game::Career;
using game::SkillType;

namespace {

// The five anger careers, members with their suits, against six monsters of both kinds of weapon.
class AngerCareersBattleTest : public battletest::AngerCareerTest {
protected:
    void SetUp() override {
        // The base has to run first: it prepares the configuration folder, and copy_file creates
        // no missing directories. The source path is relative, so the test depends on its working
        // directory.
        AngerCareerTest::SetUp();
        // The packaged skill rows.
        std::filesystem::copy_file("assets/Configs/SkillConfig.json",
                                   std::filesystem::path(DataPath()) / "Configs" / "SkillConfig.json");
    }

    struct Record {
        std::vector<std::string> turns;  // who acted, then every unit's hp, anger and buffs
        bool blueWon = false;
        bool redWon = false;
        int devices = 0;
        int skills = 0;
    };

    // An empty side also counts as dead, because all_of is true for an empty range.
    static bool AllDead(const std::vector<BattleUnit*>& side) {
        return std::all_of(side.begin(), side.end(), [](BattleUnit* unit) { return unit->isDead(); });
    }

    struct Member {
        Career career;
        SkillType skill;
        int id, suit, rarity;
        bool shooter;
    };

    // Takes two seeds: one for the battle itself and one for the default random source. The test
    // keeps the first and changes the second, so a battle step that drew from the default source
    // could show up as a differing line.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        // One executer exists already, either from the set-up or from the previous fight, and is
        // released before the next is made.
        if (executer) game::BattleExecuter::ReleaseBattleExecuter(executer);
        RunFor(1, 0.05f);
        // Has to come before the executer is created, since the seed is meant for the next one.
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        const Member members[] = {
            {Career::突击兵, SkillType::普通攻击, 10001, -1, 8, false},
            {Career::装甲兵, SkillType::疾绞连环, 41001, 14, 9, false},
            {Career::传令兵, SkillType::梦见, 60001, 5, 10, true},
            {Career::医疗兵, SkillType::普通攻击, 20001, 13, 10, true},
            {Career::工程兵, SkillType::普通攻击, 70001, -1, 8, true},
        };
        for (int slot = 0; slot < 5; ++slot) {
            const Member& m = members[slot];
            BattleUnit* unit =
                Unit(m.career, m.rarity, game::UnitForce::Blue, slot, 1, Wearing(m.id, m.suit), slot % 3, m.skill);
            GiveFigure(unit, m.shooter);
            Stats(unit, 140, 90, 12 + slot);
        }
        // Odd slots are gunners with shooting figures, even slots melee soldiers, so both ways of
        // attacking occur in each fight.
        for (int slot = 0; slot < 6; ++slot) {
            BattleUnit* monster =
                Unit(slot % 2 ? Career::枪炮手 : Career::突击兵, 1, game::UnitForce::Red, slot, slot == 0 ? 10 : 1);
            GiveFigure(monster, slot % 2 == 1);
            Stats(monster, 120, 0, 10 + slot);
        }
        RunFor(2, 0.02f);  // the engineer's deployment
        for (BattleUnit* unit : executer->blueTeam) record.devices += static_cast<int>(unit->battleEntities().size());
        // A sorted copy, made once. The order stays fixed for the whole fight even if a buff
        // changes a speed, and a unit's place in it serves as its name in the record.
        std::vector<BattleUnit*> order = executer->allUnits();
        std::sort(order.begin(), order.end(), [](BattleUnit* a, BattleUnit* b) { return a->CompareTo(*b) < 0; });
        // Restarts at 0 in each fight, so both runs go through the same series of clock values.
        int turn = 0;
        // The limit of 60 rounds ends a fight that neither side can win; both win flags then stay
        // false and the test fails.
        for (int round = 0; round < 60 && !AllDead(executer->blueTeam) && !AllDead(executer->redTeam); ++round) {
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                // Checked again for each actor, because a side can fall in the middle of a round.
                if (unit->isDead() || AllDead(executer->blueTeam) || AllDead(executer->redTeam)) continue;
                // Each attack gets its own identity from the wall clock.
                SetWallClock(WALL_CLOCK + ++turn);
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                // Anger is read before the action, as the action may spend it. A full bar counts
                // as one skill.
                record.skills += runner->anger() >= runner->maxAnger() ? 1 : 0;
                auto action = unit->ExecuteAction();
                const bool done = RunUntil([&] { return action.IsDone(); }, 30, 0.02f);
                EXPECT_TRUE(done && action.IsCompletedSuccessfully()) << "turn " << turn;
                // A turn that hangs ends the fight early with no winner set, instead of running
                // more turns on top of an unfinished one.
                if (!done) return record;
                record.turns.push_back(Line(actor, order));
            }
        }
        record.blueWon = AllDead(executer->redTeam);
        record.redWon = AllDead(executer->blueTeam);
        return record;
    }

    // Overwrites the configured values so that the fight rests on known numbers; damage and speed
    // are what differ between units.
    static void Stats(BattleUnit* unit, std::uint64_t physical, std::uint64_t energy, int speed) {
        game::UnitAttribute& attribute = unit->attribute();
        attribute.physicalDamage = physical;
        attribute.energyDamage = energy;
        attribute.physicalDef = 20;
        attribute.energyDef = 20;
        attribute.speed = speed;
        attribute.cri = 20;
        attribute.criDamage = 150;
        attribute.dodge = 10;
        attribute.hit = 5;
    }

    // Uses positions, not pointers, which would differ between runs. A line for actor 2 could
    // start "2: 500/20/0,7x10": a unit with 500 hp, anger 20, no extra anger and a buff of type 7
    // with value 10.
    static std::string Line(std::size_t actor, const std::vector<BattleUnit*>& order) {
        std::string line = std::to_string(actor) + ":";
        for (BattleUnit* any : order) {
            line += " " + std::to_string(any->hp) + "/" + std::to_string(any->behaviourRunner()->anger()) + "/" +
                    std::to_string(any->behaviourRunner()->extraAnger());
            for (const auto& buff : any->buffs())
                line += "," + std::to_string(static_cast<int>(buff->buffType)) + "x" + std::to_string(buff->value);
        }
        return line;
    }
};

TEST_F(AngerCareersBattleTest, TheFiveCareersFightMonstersToTheEndAndTheSeedReplaysItTurnByTurn) {
    const Record first = Fight(17, 1);
    RunFor(5, 0.05f);  // the first battle's devices, texts and death sequences end
    const Record second = Fight(17, 2);
    // Either side may win; what matters is that the fight was decided before the round limit.
    EXPECT_TRUE(first.blueWon || first.redWon);
    EXPECT_EQ(first.devices, 2);
    EXPECT_GT(first.skills, 0);
    EXPECT_GT(first.turns.size(), 10u);
    // Equal lengths have to be certain before the loop indexes both records with one counter. The
    // loop then stops at the first differing turn, since later ones would only follow from it.
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.blueWon, second.blueWon);
    // No script, career or device failed (the sandbox has no icons, tables or cloud, which log apart).
    for (const auto& entry : log.Entries())
        EXPECT_TRUE(entry.type != engine::LogType::Exception && entry.message.find("BB_") == std::string::npos)
            << entry.message;
}

}  // namespace
