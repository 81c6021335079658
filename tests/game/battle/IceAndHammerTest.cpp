/*
 * Runs casts of 高级碎冰击 and 重锤出击 on units placed in slots, then compares recorded hits, effect
 * spawns and buffs with figures worked out from a small JSON row set. A test places the units, may
 * weaken, stun or equip some of them, casts, and then reads what was recorded. The fixtures differ
 * only in the shard count and stun chance they put into the rows, which turns a random outcome
 * into a fixed one or selects a branch. Tests that cast more than once have to clear the recorded
 * hits in between, because the assertions count them per cast.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/Format.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/buffs/DeepFreeze.hpp"
#include "game/battle/skills/AdvancedIceCrushStrike.hpp"
#include "game/battle/skills/IceCrushStrike.hpp"
#include "game/ui/ColorDefine.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

// 高级碎冰击 200 % and `shards` shards of 60 % (the row says energy damage, the skill deals physical);
// 重锤出击 3 blows of 50 % with a stun chance of `stun` for 2 rounds, level 1 adding 10 % and 5, level 2
// two blows.
std::string IceAndHammerRows(int shards, int stun) {
    // Additions stack level on level. The ice percentages go 200, then 200 + 10 = 210, then 210 +
    // 20 = 230; the shards go 60, 65, 72. The shard count in between has no addition and keeps the
    // value passed in.
    return R"([{"skillType": 54, "damageType": 1, "values": [200, )" + std::to_string(shards) + R"(, 60],
                "addition1": {"keys": ["a", "b"], "values": [10, 5]},
                "addition2": {"keys": ["a", "b"], "values": [20, 7]}},
               {"skillType": 1001, "damageType": 0, "values": [50, 3, )" +
           std::to_string(stun) + R"(, 2],
                "addition1": {"keys": ["a", "b"], "values": [10, 5]},
                "addition2": {"keys": ["c"], "values": [2]}}])";
}

class IceAndHammerTest : public battletest::MeleeSkillsTest {
protected:
    // A chance of 40 leaves the stun to luck, so tests on this fixture that cast the hammer must
    // not assert whether the target is stunned; the derived fixtures with 100 or 0 do that.
    std::string Rows() const override { return IceAndHammerRows(3, 40); }
    std::vector<const char*> SpiedEffects() const override {
        return {game::碎冰击::ICE_CRASH_FX, game::碎冰击::ICE_BREAK_FX, game::碎冰击::ICE_BREAK_HIT_FX, "MultiAttackFX"};
    }
    // The unit's one chill, bound to its source; null without one.
    static const game::极寒* Chill(const BattleUnit* unit) {
        // Two or more chills also give null, so a non-null result proves that the unit was frozen
        // exactly once.
        const auto chills = Buffs(unit, BuffType::极寒);
        return chills.size() == 1 ? dynamic_cast<const game::极寒*>(chills[0]) : nullptr;
    }
    static bool Stunned(const BattleUnit* unit) { return unit->HasBuff(BuffType::眩晕, false); }
};

// ---- 高级碎冰击 ----

TEST_F(IceAndHammerTest, AdvancedIceCrushGrowsBothPercentagesAndDealsPhysicalDamage) {
    Describing("技能说明-高级碎冰击", "{0} then {1}");
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Four bystanders for three shards: one of them stays unhit, and the test leaves open which,
    // since it checks only the count and the damage of the later hits.
    for (int slot : {1, 2, 3, 4}) Unit(UnitForce::Red, slot);
    struct Case {
        int rarity, first, shard;
    };
    // Rarity 1 shows the plain row, 7 the first addition and 9 both additions together.
    for (const Case& c : {Case{1, 200, 60}, Case{7, 210, 65}, Case{9, 230, 72}}) {
        SCOPED_TRACE(c.rarity);
        // The count of four below is for a single cast, so hits kept from the previous rarity
        // would break it.
        Restore();
        user->rarity = c.rarity;
        ASSERT_TRUE(Cast(user, SkillType::高级碎冰击));
        // Three shards at three of the four others.
        ASSERT_EQ(hits.size(), 4u);
        EXPECT_EQ(hits[0].unit, target);
        EXPECT_EQ(hits[0].damage.physicalDamage, Damage(static_cast<float>(c.first)));
        // Damage type and element are separate: the shards, like the first hit, carry the ice
        // property while their energy part stays 0.
        for (const Hit& hit : hits) {
            EXPECT_EQ(hit.damage.damageType, game::DamageType::物理);
            EXPECT_EQ(hit.damage.energyDamage, 0u);
            EXPECT_EQ(hit.damage.damageEffect, game::DamageProperty::冰);
        }
        for (std::size_t i = 1; i < hits.size(); ++i)
            EXPECT_EQ(hits[i].damage.physicalDamage, Damage(static_cast<float>(c.shard)));
        const engine::Color color = game::ColorDefine::PHYSICAL_DAMAGE_COLOR;
        // No rarity is passed here, so the text shows the level that the cast above left in the
        // skill. Reading it before the cast would test another level.
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::高级碎冰击)->GetDescription(),
                  Colored(c.first, color) + " then " + Colored(c.shard, color));
    }
}

TEST_F(IceAndHammerTest, SurplusAngerRaisesOnlyTheFirstHit) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 1);
    user->behaviourRunner()->SetExtraAnger(6);
    ASSERT_TRUE(Cast(user, SkillType::高级碎冰击));
    // One enemy besides the target takes one shard although the row grants three: 1 first hit + 1
    // shard = 2.
    ASSERT_EQ(hits.size(), 2u);
    // 6 × 200 / 20 = 60 more on the first hit; the shard keeps its 60 %.
    EXPECT_EQ(HitsOn(target).at(0).physicalDamage, Damage(260));
    EXPECT_EQ(HitsOn(other).at(0).physicalDamage, Damage(60));
    // The cast reads the surplus without spending it.
    EXPECT_EQ(user->behaviourRunner()->extraAnger(), 6);
}

TEST_F(IceAndHammerTest, MoreShardsThanOthersStrikeEachOnceInListOrderAndEveryLandedHitFreezes) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Slot 4 is filled before slot 2 on purpose: the expected order target, second, third is then
    // the order of placing and would fail if shards went by slot number.
    BattleUnit* second = Unit(UnitForce::Red, 4);
    BattleUnit* third = Unit(UnitForce::Red, 2);
    ASSERT_TRUE(Cast(user, SkillType::高级碎冰击));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{target, second, third}));
    for (BattleUnit* unit : {target, second, third}) {
        const game::极寒* chill = Chill(unit);
        ASSERT_NE(chill, nullptr);
        // The chill lasts three rounds whether it comes from the first hit or from a shard, and it
        // names the caster as its source.
        EXPECT_EQ(chill->leftRound, 3);
        EXPECT_EQ(chill->source, user);
    }
}

TEST_F(IceAndHammerTest, AMissedFirstHitFreezesNothingAndTheShardsFlyFromItsHitPosition) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 1);
    // A dodged blow leaves no entry in the recorded hits, which is why the target's list is
    // expected to be empty while the shard's hit is still there.
    Dodging(target);
    const engine::Vector3 hitPosition = target->GetHitPosition();
    ASSERT_TRUE(Cast(user, SkillType::高级碎冰击));
    EXPECT_TRUE(HitsOn(target).empty());
    EXPECT_EQ(Chill(target), nullptr);
    ASSERT_EQ(HitsOn(other).size(), 1u);
    EXPECT_NE(Chill(other), nullptr);
    const auto* shard = FirstSpawn(game::碎冰击::ICE_BREAK_FX);
    // Both the spawn and its position must exist before the distance check dereferences them; the
    // assertion ends the test otherwise.
    ASSERT_TRUE(shard && shard->position);
    // Read a frame after the spawn, the shard has just begun its flight from the hit position.
    EXPECT_LT(engine::Vector3::Distance(*shard->position, hitPosition), 0.2f);
}

TEST_F(IceAndHammerTest, AHitThatKillsFreezesNobody) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 1);
    // Ten HP is less than either hit takes, so the 200 % hit and the 60 % shard both kill. Leaving
    // more HP than the shard deals would let the second unit live and freeze.
    target->ChangeHp(10, true);
    other->ChangeHp(10, true);
    ASSERT_TRUE(Cast(user, SkillType::高级碎冰击));
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_TRUE(target->isDead());
    EXPECT_TRUE(other->isDead());
    EXPECT_EQ(Chill(target), nullptr);
    EXPECT_EQ(Chill(other), nullptr);
    // A fatal shard still shows its hit effect; just the freeze is withheld. The first hit adds
    // nothing to this count.
    EXPECT_EQ(Spawns(game::碎冰击::ICE_BREAK_HIT_FX), 1);
}

class NoShardTest : public IceAndHammerTest {
protected:
    // Zero shards selects the path where nothing flies after the first hit, even with a second
    // enemy standing by.
    std::string Rows() const override { return IceAndHammerRows(0, 40); }
};

TEST_F(NoShardTest, WithoutShardsTheFirstHitFreezesThenTheUserReturnsAndWaits200ms) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 1);
    // Started directly instead of through Cast, so the test can step time itself and look at the
    // unfinished cast.
    auto cast = game::SkillFactory::FindSkill(SkillType::高级碎冰击)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 20, 0.01f));
    // The hit has to be awaited first: the user also stands on its slot before it sets out, so
    // this condition alone would hold at once.
    ASSERT_TRUE(RunUntil([&] { return AwayFromSlot(user) == 0; }, 20, 0.01f));
    // Still running 0.17 s after the return and done at most 0.1 s later, so the end falls between
    // about 0.17 and 0.27 s, which brackets the 200 ms wait.
    RunFor(0.17, 0.01f);
    EXPECT_FALSE(cast.IsDone());
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 0.1, 0.01f));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{target}));
    EXPECT_NE(Chill(target), nullptr);
    EXPECT_EQ(Chill(other), nullptr);
    EXPECT_EQ(Spawns(game::碎冰击::ICE_BREAK_FX), 0);
}

// ---- 重锤出击 ----

TEST_F(IceAndHammerTest, HammerLevelOneRaisesPercentageAndStunChanceLevelTwoOnlyTheBlows) {
    Describing("技能说明-重锤出击", "{0} {1} {2}");
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重锤出击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    Unit(UnitForce::Red, 1);
    struct Case {
        int rarity, blows, percent, stun;
    };
    // Level 1 gives 50 + 10 = 60 % and 40 + 5 = 45; level 2 has one addition, which goes to the
    // blows, 3 + 2 = 5, and leaves the other two as they were.
    for (const Case& c : {Case{1, 3, 50, 40}, Case{7, 3, 60, 45}, Case{9, 5, 60, 45}}) {
        SCOPED_TRACE(c.rarity);
        hits.clear();
        effects.clear();
        target->ClearBuffs();
        // Refilled for every rarity, as is the buff list cleared, so damage or a lucky stun from
        // one case cannot influence the next.
        target->ChangeHp(ACTING_UNIT_HP, true);
        user->rarity = c.rarity;
        ASSERT_TRUE(Cast(user, SkillType::重锤出击));
        // Without exclusive gear every blow stays on the first target.
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(c.blows));
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].unit, target);
            EXPECT_EQ(hits[i].damage.physicalDamage, Damage(static_cast<float>(c.percent)));
            // All blows but the last carry skipDead; for three blows that is true, true, false. A
            // target at 0 HP therefore stays up until the final blow settles its death.
            EXPECT_EQ(hits[i].damage.skipDead, i + 1 < hits.size());
        }
        EXPECT_EQ(Spawns("MultiAttackFX"), c.blows);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::重锤出击)->GetDescription(),
                  std::to_string(c.blows) + " " + Colored(c.percent, game::ColorDefine::PHYSICAL_DAMAGE_COLOR) + " " +
                      std::to_string(c.stun) + "%");
    }
}

class SureStunTest : public IceAndHammerTest {
protected:
    // With a chance of 100 each blow on a target that still has HP stuns, so the results below do
    // not depend on luck.
    std::string Rows() const override { return IceAndHammerRows(3, 100); }
};

TEST_F(SureStunTest, WithoutGearTheBlowsStayAndATargetAt0HpIsNotStunned) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重锤出击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 1);
    ASSERT_TRUE(Cast(user, SkillType::重锤出击));
    // Round brackets matter here: they build three copies of the pointer, one per blow.
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>(3, target)));
    EXPECT_TRUE(Stunned(target));
    EXPECT_EQ(Buffs(target, BuffType::眩晕).at(0)->leftRound, 2);
    EXPECT_FALSE(Stunned(other));

    // Emptied by the first blow: still struck by the others, never stunned, dead with the last.
    hits.clear();
    // The stun of the first cast must go, or the later check for no stun would fail on a leftover.
    target->ClearBuffs();
    target->ChangeHp(10, true);
    ASSERT_TRUE(Cast(user, SkillType::重锤出击));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>(3, target)));
    EXPECT_FALSE(Stunned(target));
    EXPECT_TRUE(target->isDead());
}

TEST_F(SureStunTest, WithGearEachStunSendsTheNextBlowToAnUnstunnedLivingEnemy) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重锤出击, 1, Exclusive(30));
    BattleUnit* first = Unit(UnitForce::Red, 0);
    BattleUnit* b = Unit(UnitForce::Red, 1);
    BattleUnit* c = Unit(UnitForce::Red, 2);
    BattleUnit* dead = Unit(UnitForce::Red, 3);
    // At 0 HP but still placed, so the jump has to pass it over.
    dead->ChangeHp(0, false);
    ASSERT_TRUE(Cast(user, SkillType::重锤出击));
    const std::vector<BattleUnit*> struck = HitUnits();
    ASSERT_EQ(struck.size(), 3u);
    EXPECT_EQ(struck[0], first);
    // Whether b or c comes second is left open, hence a comparison of sets. Three blows on three
    // different units also means that nobody was struck twice.
    EXPECT_EQ(std::set<BattleUnit*>(struck.begin(), struck.end()), (std::set<BattleUnit*>{first, b, c}));
    for (BattleUnit* unit : {first, b, c}) EXPECT_TRUE(Stunned(unit));
    EXPECT_TRUE(HitsOn(dead).empty());
}

TEST_F(SureStunTest, WithGearAndNoOtherUnstunnedEnemyTheBlowsStay) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重锤出击, 1, Exclusive(30));
    BattleUnit* first = Unit(UnitForce::Red, 0);
    BattleUnit* stunned = Unit(UnitForce::Red, 1);
    auto stun = stunned->AddBuff(BuffType::眩晕, 5, 0, false, false, 0);
    // Adding a buff takes time; the cast must wait until the stun is in place, or the other enemy
    // would still count as a place to jump to.
    ASSERT_TRUE(RunUntil([&] { return stun.IsDone(); }, 2));
    ASSERT_TRUE(Cast(user, SkillType::重锤出击));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>(3, first)));
}

TEST_F(SureStunTest, WithGearATargetEmptiedByABlowIsNotStunnedSoTheBlowsStay) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重锤出击, 1, Exclusive(30));
    BattleUnit* first = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 1);
    // The first blow empties this unit, which blocks its stun. The other enemy is alive and
    // unstunned, so the missing stun alone keeps the blows here.
    first->ChangeHp(10, true);
    ASSERT_TRUE(Cast(user, SkillType::重锤出击));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>(3, first)));
    EXPECT_FALSE(Stunned(other));
}

class NoStunTest : public IceAndHammerTest {
protected:
    // A chance of 0 separates the gear from the stun: the jump needs a stun that took hold, and
    // wearing the gear is not enough.
    std::string Rows() const override { return IceAndHammerRows(3, 0); }
};

TEST_F(NoStunTest, WithGearButNoStunThereIsNoJump) {
    // Gear worth less than one whole point: its rules hold, the stun chance stays 0.
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重锤出击, 1, Exclusive(0.5f));
    BattleUnit* first = Unit(UnitForce::Red, 0);
    Unit(UnitForce::Red, 1);
    ASSERT_TRUE(Cast(user, SkillType::重锤出击));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>(3, first)));
    EXPECT_FALSE(Stunned(first));
}

TEST_F(IceAndHammerTest, WithoutALivingEnemyNeitherIceNorHammerPlaysAnything) {
    ExpectIdleWithoutEnemies({SkillType::高级碎冰击, SkillType::重锤出击});
}

}  // namespace
