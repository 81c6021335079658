/*
 * Tests two melee skills that strike all living enemies: 高级旋风斩 with its repeated spins, and 裁剪
 * with a bonus and a heal that depend on hp. The fixture class supplies the skill table and the
 * effects to count, and the tests then cast through the fixture and read the log of hits, which is
 * in the order they landed. Damage turns a percentage into the amount expected from the user's
 * attack. Loops reuse one battle, so each case first clears the log and kills or restores the
 * enemies of the one before.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/skills/Scissors.hpp"
#include "game/battle/skills/WhirlwindSlash.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::SkillType;
using game::StringExtensions;
using game::UnitForce;

namespace {

class SpinAndCutTest : public battletest::MeleeSkillsTest {
protected:
    // 高级旋风斩 3 spins of 150 % (200 % at level 1, 220 % at level 2); 裁剪 100 % with a heal rate of
    // 30 and a rate of 20 (110 % and 22 at level 1, 130 % and 25 at level 2).
    std::string Rows() const override {
        // The additions build on each other: 150 + 50 is 200 at level 1, and 20 more is 220 at
        // level 2. For 裁剪 the first added number goes to the percentage, 100 + 10 + 20 = 130, and
        // the second to the rate, 20 + 2 + 3 = 25; the heal rate of 30 has no addition.
        return R"([{"skillType": 64, "damageType": 1, "values": [150, 3],
                    "addition1": {"keys": ["a"], "values": [50]}, "addition2": {"keys": ["a"], "values": [20]}},
                   {"skillType": 70, "damageType": 1, "values": [100, 30, 20],
                    "addition1": {"keys": ["a", "b"], "values": [10, 2]},
                    "addition2": {"keys": ["a", "b"], "values": [20, 3]}}])";
    }
    std::vector<const char*> SpiedEffects() const override {
        return {game::旋风斩::WHIRLWIND_FX, game::裁剪::SCISSORS_ATTACK_FX};
    }

    // The enemies of earlier cases out of the way, the hit log empty.
    void KillTheEnemies() {
        // The dead stay in the list, which is why a later case can put new enemies into the same
        // slots and have only those struck.
        for (BattleUnit* unit : executer->redTeam) unit->ChangeHp(0, true);
        hits.clear();
    }
    // A unit at `hp` of 20,000.
    BattleUnit* AtHp(UnitForce force, int slot, std::uint64_t hp, SkillType skill = SkillType::普通攻击) {
        BattleUnit* unit = Unit(force, slot, skill);
        // Raised first, so that the hp set next lies within the maximum.
        unit->maxHp = 20000;
        unit->ChangeHp(hp, true);
        return unit;
    }
};

// ---- 高级旋风斩 ----

TEST_F(SpinAndCutTest, ThreeSpinsAtFourEnemiesMakeTwelveHitsAndAnEmptiedEnemyDiesOnlyWithTheThird) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级旋风斩);
    std::vector<BattleUnit*> enemies;
    for (int slot : {0, 1, 2, 3}) enemies.push_back(Unit(UnitForce::Red, slot));
    BattleUnit* weak = enemies[2];
    // Ten hp are gone with the first spin, so this enemy shows what happens to one that is emptied
    // early.
    weak->ChangeHp(10, true);
    auto cast = game::SkillFactory::FindSkill(SkillType::高级旋风斩)->Execute(user, false);
    // One that comes in once the cast is running is not struck.
    BattleUnit* newcomer = Unit(UnitForce::Red, 4);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 20, 0.01f));
    ASSERT_EQ(hits.size(), 12u);
    EXPECT_TRUE(HitsOn(newcomer).empty());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(i);
        // Each spin goes through the four in slot order: hit i belongs to spin i / 4 and enemy i %
        // 4, so hit 6 is the second spin on the weak one.
        EXPECT_EQ(hits[i].unit, enemies[i % 4]);
        // The flag is set for the first two spins, hits 0 to 7, which keeps an emptied enemy in
        // place for the rest. Hits 8 to 11 go without it, and there it may die.
        EXPECT_EQ(hits[i].damage.skipDead, i < 8);
        EXPECT_EQ(hits[i].damage.energyDamage, Damage(150));
        // One uuid joins all twelve hits into a single cast.
        EXPECT_EQ(hits[i].damage.uuid, hits[0].damage.uuid);
    }
    EXPECT_TRUE(weak->isDead());
    EXPECT_EQ(Spawns(game::旋风斩::WHIRLWIND_FX), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(SpinAndCutTest, SurplusAngerRaisesTheSpinForThatCastOnly) {
    Describing("技能说明-高级旋风斩", "{0}");
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级旋风斩);
    Unit(UnitForce::Red, 0);
    struct Case {
        // percent is what the hits must use, with the anger bonus; configured is the table's
        // figure for the level, which the description shows.
        int rarity, extraAnger, percent, configured;
    };
    // 6 × 200 / 20 = 60; 3 × 150 / 20 = 22, the fraction dropped.
    const Case cases[] = {{7, 6, 260, 200}, {1, 3, 172, 150}, {1, 0, 150, 150}, {9, 0, 220, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        hits.clear();
        user->rarity = c.rarity;
        user->behaviourRunner()->SetExtraAnger(c.extraAnger);
        ASSERT_TRUE(Cast(user, SkillType::高级旋风斩));
        ASSERT_EQ(hits.size(), 3u);
        for (const Hit& hit : hits) EXPECT_EQ(hit.damage.energyDamage, Damage(static_cast<float>(c.percent)));
        // Read, not spent; the description shows the configured percentage.
        EXPECT_EQ(user->behaviourRunner()->extraAnger(), c.extraAnger);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::高级旋风斩)->GetDescription(),
                  Colored(c.configured, game::ColorDefine::ENERGY_DAMAGE_COLOR));
        // The same enemy is struck in the next case, so its hp is filled up again.
        for (BattleUnit* unit : executer->redTeam) unit->ChangeHp(ACTING_UNIT_HP, true);
    }
}

// ---- 裁剪 ----

TEST_F(SpinAndCutTest, CutsHitWeakerEnemiesHarderUpToTheRateAndStrongerOnesFeedTheHeal) {
    BattleUnit* user = AtHp(UnitForce::Blue, 0, 10000, SkillType::裁剪);
    BattleUnit* near = AtHp(UnitForce::Red, 0, 9500);
    BattleUnit* weak = AtHp(UnitForce::Red, 1, 3000);
    BattleUnit* equal = AtHp(UnitForce::Red, 2, 10000);
    BattleUnit* strong = AtHp(UnitForce::Red, 3, 15000);
    ASSERT_TRUE(Cast(user, SkillType::裁剪));
    ASSERT_EQ(HitUnits(), (std::vector<BattleUnit*>{near, weak, equal, strong}));
    // The hp difference, at most 20 % of the user's 10,000 hp.
    EXPECT_EQ(hits[0].damage.energyDamage, 100u + 500u);
    // This one is 7,000 below the user, so the limit of 2,000 applies; the first, 500 below, gets
    // its whole difference.
    EXPECT_EQ(hits[1].damage.energyDamage, 100u + 2000u);
    // Equal hp counts as neither weaker nor stronger: no bonus here, and no share in the heal.
    EXPECT_EQ(hits[2].damage.energyDamage, 100u);
    EXPECT_EQ(hits[3].damage.energyDamage, 100u);
    // 30 % of the 100 hp the stronger enemy lost.
    EXPECT_EQ(user->hp, 10030u);
    EXPECT_EQ(Spawns(game::裁剪::SCISSORS_ATTACK_FX), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(SpinAndCutTest, TheHealIsCappedAtTheRateAndNeedsAStrongerEnemy) {
    struct Case {
        std::vector<std::uint64_t> enemies;
        float energyDamage;
        std::uint64_t healed;
    };
    // 30 % of 10,000 lost is 3,000, capped at 20 % of 10,000; equal or weaker enemies give nothing.
    const Case cases[] = {{{15000}, 10000, 2000}, {{15000}, 100, 30}, {{10000}, 100, 0}, {{9500, 3000}, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.healed);
        KillTheEnemies();
        BattleUnit* user = AtHp(UnitForce::Blue, 0, 10000, SkillType::裁剪);
        // At 100 % this is also what each enemy loses, so 10,000 leaves the one at 15,000 alive
        // and asks for a heal above the limit.
        user->attribute().energyDamage = c.energyDamage;
        for (std::size_t i = 0; i < c.enemies.size(); ++i) AtHp(UnitForce::Red, static_cast<int>(i), c.enemies[i]);
        ASSERT_TRUE(Cast(user, SkillType::裁剪));
        // Gives the heal time to arrive before the hp is read.
        RunFor(0.5, 0.01f);
        EXPECT_EQ(user->hp, 10000u + c.healed);
    }
}

TEST_F(SpinAndCutTest, TheCutsRateGrowsWithTheLevelAndTheExclusiveValueButNotTheHealRate) {
    struct Case {
        int rarity;
        float exclusive;
        int percent, rate;
    };
    const Case cases[] = {{1, 0, 100, 20}, {7, 0, 110, 22}, {9, 0, 130, 25}, {1, 10, 100, 20}};
    Describing("技能说明-裁剪", "{0} {1} {2}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        KillTheEnemies();
        BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::裁剪, c.rarity, c.exclusive > 0 ? Exclusive(c.exclusive) : nullptr);
        user->maxHp = 20000;
        user->ChangeHp(10000, true);
        // At 9,000 below the user, the difference is beyond every limit in the table (3,000 at
        // most), so the bonus equals the limit itself: 1 % of 10,000 is 100, and a rate of 22
        // gives 2,200.
        BattleUnit* weak = AtHp(UnitForce::Red, 0, 1000);
        ASSERT_TRUE(Cast(user, SkillType::裁剪));
        ASSERT_EQ(HitsOn(weak).size(), 1u);
        // The exclusive value adds to the rate in the fight, 20 + 10 = 30, while the description
        // goes on showing 20.
        const float rate = static_cast<float>(c.rate) + c.exclusive;
        EXPECT_EQ(HitsOn(weak)[0].energyDamage,
                  Damage(static_cast<float>(c.percent)) + static_cast<std::uint64_t>(100 * rate));
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::裁剪)->GetDescription(),
                  Colored(c.percent, game::ColorDefine::MIX_DAMAGE_COLOR) + " " +
                      Colored(30, game::ColorDefine::HEAL_COLOR) + " " + Colored(c.rate, game::ColorDefine::SKILL_COLOR));
    }
}

TEST_F(SpinAndCutTest, TheWeakerBonusIsWorkedInSinglePrecisionAndTruncated) {
    struct Case {
        std::uint64_t user, target;
        float rate;
        std::uint64_t bonus;
    };
    // In the fourth row the target has more hp than the user, where an unsigned subtraction would
    // wrap to a huge number; the bonus must be 0.
    const Case cases[] = {
        {10000, 9500, 20, 500}, {10000, 3000, 20, 2000}, {10000, 10000, 20, 0}, {10000, 15000, 20, 0},
        // 0.01f × 333 × 10 = 33.3: truncated.
        {333, 1, 10, 33},
        // Past 2^24 the float hp is rounded: 16,777,217 reads as 16,777,216.
        {16777217, 0, 100, 16777216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(game::裁剪::WeakerBonus(c.user, c.target, c.rate), c.bonus);
    }
}

TEST_F(SpinAndCutTest, WithoutALivingEnemyNeitherSpinNorCutPlaysAnything) {
    ExpectIdleWithoutEnemies({SkillType::高级旋风斩, SkillType::裁剪});
}

}  // namespace
