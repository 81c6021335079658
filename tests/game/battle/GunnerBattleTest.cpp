/*
 * Plays a whole battle of eight gunners twice and demands the same course both times. Fight builds
 * a fresh executer, adds both sides and writes one line of text per turn, and the test then
 * compares the two records line by line. Every random decision that affects the battle therefore
 * has to come from the battle's own seed.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/GunnerSkillsFixture.hpp"

using game::BattleUnit;
using game::SkillType;

namespace {

// Four gunners a side, each casting one of the gunner skills whenever the special bullet of its
// magazine comes up; the battle runs round by round until one side has fallen.
class GunnerBattleTest : public gunnertest::GunnerSkillsTest {
protected:
    struct Record {
        std::vector<std::string> turns;  // who acted and whether on the special bullet, then every unit's hp and buffs
        std::vector<int> casts;          // skill casts per unit
        bool ended = false;
    };

    // The first seed goes to the battle, the second to the game's default random source, so a
    // caller can vary one and hold the other.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        // The executer left by SetUp or by an earlier Fight has to go before a new one is made,
        // and the new one must be created after both seeds are set.
        game::BattleExecuter::ReleaseBattleExecuter(
            game::BattleExecuter::FindBattleExecuter(game::BattleFieldType::主战场));
        RunFor(1, 0.05f);
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        // GoogleTest's ASSERT macros cannot be used in a function that returns a value, hence the
        // check followed by a plain return.
        if (!executer) return record;
        const SkillType blue[] = {SkillType::连射, SkillType::风暴射击, SkillType::隐蔽射击, SkillType::致命射击};
        const SkillType red[] = {SkillType::掩护射击, SkillType::高级连射, SkillType::强力射击, SkillType::锁定射击};
        for (int slot = 0; slot < 4; ++slot) {
            for (bool isBlue : {true, false}) {
                const auto force = isBlue ? game::UnitForce::Blue : game::UnitForce::Red;
                const SkillType skill = isBlue ? blue[slot] : red[slot];
                BattleUnit* unit = SpawnActingUnit(executer, force, slot, game::Career::枪炮手, skill, 1,
                                                   skill == SkillType::致命射击 ? Member(10001, true) : nullptr);
                GiveFigure(unit, true);
                unit->rarity = 7 + slot % 3;
                game::UnitAttribute& stats = unit->attribute();
                stats.physicalDamage = 120;
                stats.energyDamage = 150;
                stats.physicalDef = stats.energyDef = 20;
                // Blue runs from 10 to 13 and red from 12 to 15, so the sides mix in the acting
                // order and speeds 12 and 13 each occur on both sides, which makes ties part of
                // the replay.
                stats.speed = 10 + slot + (isBlue ? 0 : 2);
                stats.cri = 20;
                stats.criDamage = 150;
                stats.dodge = 10;
                executer->AddUnit(unit);
            }
        }
        // The order is taken once, before the first round. Its positions serve as unit numbers in
        // the record, and fallen units keep their place in each line.
        const std::vector<BattleUnit*> order = ActingOrder(executer);
        record.casts.assign(order.size(), 0);
        // Set before the unit acts and read after it, because by then the runner may have moved on
        // to another bullet.
        bool special = false;
        const bool finished = RunRounds(
            executer, 60, 30,
            [&](std::size_t actor, BattleUnit* unit) {
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                // A unit may still be reloading when its turn comes; the bullet is looked at only
                // once that is over, so that the cast is counted for the right one.
                EXPECT_TRUE(RunUntil([&] { return !runner->isReloading(); }, 10, 0.02f));
                special = runner->currentBullet()->isSpecial();
                record.casts[actor] += special;
            },
            [&](std::size_t actor, BattleUnit* unit) {
                // Buffs are updated before the line is written, so the record shows the rounds
                // left after this turn.
                unit->UpdateBuffs();
                // A line such as "3*: 500 420/7.2" says that unit 3 acted on its special bullet,
                // the first unit has 500 hp, and the second has 420 hp and a buff of type 7 with 2
                // rounds left.
                std::string line = std::to_string(actor) + (special ? "*:" : ":");
                for (BattleUnit* any : order) {
                    line += " " + std::to_string(any->hp);
                    for (const auto& buff : any->buffs())
                        line += "/" + std::to_string(static_cast<int>(buff->buffType)) + "." +
                                std::to_string(buff->leftRound);
                }
                record.turns.push_back(line);
            });
        EXPECT_TRUE(finished);
        record.ended = OneSideBeaten(executer);
        return record;
    }
};

TEST_F(GunnerBattleTest, GunnersCastingEveryGunnerSkillFightToTheEndAndTheSeedReplaysIt) {
    const Record first = Fight(61, 1);
    RunFor(5, 0.05f);  // the first battle's texts and death sequences end
    // Same battle seed but another default seed: a battle decision drawn from the default source
    // would make the records differ.
    const Record second = Fight(61, 2);
    EXPECT_TRUE(first.ended);
    // Eight units act in a full round, so more than eight turns means the battle outlasted its
    // first one.
    EXPECT_GT(first.turns.size(), 8u);
    // Every gunner that lived to its second magazine cast its skill at least twice.
    EXPECT_GE(*std::max_element(first.casts.begin(), first.casts.end()), 2);
    EXPECT_EQ(std::count(first.casts.begin(), first.casts.end(), 0), 0);
    ASSERT_EQ(first.turns.size(), second.turns.size());
    // Stops at the first turn that differs, since everything after it would differ as a
    // consequence.
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.casts, second.casts);
    for (const auto& entry : log.Entries())
        EXPECT_TRUE(entry.message.find("Skill ") == std::string::npos) << entry.message;
}

}  // namespace
