/*
 * Checks the figures that BattleExecuter's static damage functions return, from the bare defence
 * rate to direct, reflected and diverted hits. The rate is tested alone first; the fixture tests
 * then start from one attacker, one target and one skill whose plain hit comes to 825, and alter
 * the statistics they are about. Random rolls come from a generator the test passes in, so they
 * can be repeated and counted. Results are whole numbers cut down rather than rounded, which makes
 * the order of the factors part of the expected values.
 */
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleExecuter;
using game::BattleUnit;
using game::DamageInfo;
using game::DamageProperty;
using game::DamageType;
using game::SkillExtraInfo;

namespace {

// One point of the curve: penetration is in percent, and rate is the share of the damage that gets
// through, so 1.0 means nothing is lost.
struct DefRateCase {
    std::uint64_t attack;
    std::uint64_t def;
    float penetration;
    float rate;
};

class DefRateTest : public ::testing::TestWithParam<DefRateCase> {};

TEST_P(DefRateTest, FollowsTheDefenceCurveExactly) {
    const DefRateCase c = GetParam();
    // Exact equality on floats: merely reordering the arithmetic behind the rate can change the
    // last bit and fail this.
    EXPECT_EQ(BattleExecuter::CalculateDefRate(c.attack, c.def, c.penetration), c.rate);
}

// At attack 1000 a defence of 250, one quarter, halves the damage. Penetration 50 gives back half
// of the 0.5 that was lost, hence 0.75; at 100 nothing is lost, even with defence 100000 against
// attack 10. Penetration outside 0 to 100 acts like the nearer end: 150 as 100, −50 as 0.
INSTANTIATE_TEST_SUITE_P(Curve, DefRateTest,
                         ::testing::Values(DefRateCase{1000, 250, 0, 0.5f}, DefRateCase{1000, 250, 50, 0.75f},
                                           DefRateCase{1000, 0, 0, 1.0f}, DefRateCase{1000, 1000, 0, 0.15595824f},
                                           DefRateCase{1000, 250, 100, 1.0f}, DefRateCase{10, 100000, 100, 1.0f},
                                           DefRateCase{1000, 250, 150, 1.0f}, DefRateCase{1000, 250, -50, 0.5f}));

TEST(DefRateEdgeTest, AttackOfZeroCountsAsOne) {
    EXPECT_EQ(BattleExecuter::CalculateDefRate(0, 250, 0), BattleExecuter::CalculateDefRate(1, 250, 0));
    EXPECT_EQ(BattleExecuter::CalculateDefRate(0, 0, 0), 1.0f);
}

class DamageCalculationTest : public testsupport::BattleSandbox {
protected:
    BattleUnit* Unit(const char* name) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, canvas);
        return go->AddComponent<BattleUnit>();
    }

    void SetUp() override {
        // The sandbox comes first, since Unit() parents its objects to the sandbox's canvas.
        BattleSandbox::SetUp();
        source = Unit("Source");
        target = Unit("Target");
        // The plain hit: 1000 at the skill's 150 % is 1500; defence 250 lets half through, 750;
        // addition 20 less reduction 10 leaves a net 10 %, so 825.
        source->attribute().physicalDamage = 1000;
        source->attribute().physicalDamageAddition = 20;
        target->attribute().physicalDef = 250;
        target->attribute().physicalDamageReduce = 10;
        skill = SkillExtraInfo::Create(150, 0, DamageType::物理);
        skill.hit = 100;  // always hits
    }

    BattleUnit* source = nullptr;
    BattleUnit* target = nullptr;
    SkillExtraInfo skill;
};

TEST_F(DamageCalculationTest, DirectHitGoesThroughDefenceThenAdditions) {
    source->attribute().cri = 0;
    std::mt19937 random(7);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    ASSERT_TRUE(info.isHit);
    ASSERT_FALSE(info.isCri);
    EXPECT_EQ(info.physicalDamage, 825u);  // 750 after defence, then 1.1 times
    EXPECT_EQ(info.energyDamage, 0u);
    EXPECT_EQ(info.uuid, skill.uuid);
    EXPECT_EQ(info.damageSource, source);
    EXPECT_EQ(info.damageType, DamageType::物理);
    EXPECT_FALSE(info.isIndirect);
    EXPECT_FALSE(info.isReflection);
}

TEST_F(DamageCalculationTest, CriticalHitMultipliesByCriticalDamage) {
    source->attribute().cri = 100;
    source->attribute().criDamage = 150;
    std::mt19937 random(7);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::冰, random);
    ASSERT_TRUE(info.isCri);
    // 825 × 1.5 is 1237.5, and the fraction is cut.
    EXPECT_EQ(info.physicalDamage, 1237u);
    EXPECT_EQ(info.damageEffect, DamageProperty::冰);
}

TEST_F(DamageCalculationTest, AMissDrawsOnceAndAHitTwice) {
    std::mt19937 random(99);
    // A copy of the generator's state. Stepping it by hand and comparing shows how many numbers
    // were drawn: a miss takes one, while a hit takes a second for the critical roll. One draw
    // more or less would shift the later rolls made from the same generator.
    std::mt19937 expected = random;
    skill.hit = -100;  // chance 0 after the clamp, so the roll misses
    target->attribute().dodge = 50;
    const DamageInfo miss = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_FALSE(miss.isHit);
    EXPECT_FALSE(miss.isCri);
    EXPECT_EQ(miss.physicalDamage, 0u);
    EXPECT_EQ(miss.energyDamage, 0u);
    expected.discard(1);
    EXPECT_EQ(random, expected);

    skill.hit = 1000;  // chance above 100 is clamped and always hits, dodge notwithstanding
    const DamageInfo hit = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_TRUE(hit.isHit);
    expected.discard(2);
    EXPECT_EQ(random, expected);
}

TEST_F(DamageCalculationTest, NoAttackAgainstNoDefenceIsZeroNotFull) {
    // An attack of 0 counts as 1 for the defence rate, and without defence that rate is 1.0. The
    // damage must still start from the real 0, which even an addition of 500 % leaves at 0.
    source->attribute().physicalDamage = 0;
    target->attribute().physicalDef = 0;
    source->attribute().physicalDamageAddition = 500;
    std::mt19937 random(1);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_TRUE(info.isHit);
    EXPECT_EQ(info.physicalDamage, 0u);
}

TEST_F(DamageCalculationTest, IgnoringDefenceKeepsAdditionsAndCriticalFactor) {
    skill.ignoreDef = true;
    source->attribute().cri = 100;
    source->attribute().criDamage = 200;
    std::mt19937 random(3);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_TRUE(info.ignoreDef);
    EXPECT_EQ(info.physicalDamage, 3300u);  // 1500 × 1.1 × 2
}

TEST_F(DamageCalculationTest, ReductionBeyondTheAdditionFloorsAtZero) {
    target->attribute().physicalDamageReduce = 500;  // net −480, clamped to −100
    // Without the lower bound the factor would be 1 − 4.8 = −3.8; at −100 it is exactly 0, and the
    // attack still counts as a hit.
    std::mt19937 random(3);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_TRUE(info.isHit);
    EXPECT_EQ(info.physicalDamage, 0u);
}

TEST_F(DamageCalculationTest, PenetrationOfSkillAndAttackerAdd) {
    source->attribute().physicalPenetration = 20;
    skill.physicalPenetration = 30;
    // With addition and reduction both at 0, only the summed penetration of 50 shapes the result.
    source->attribute().physicalDamageAddition = 0;
    target->attribute().physicalDamageReduce = 0;
    std::mt19937 random(3);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_EQ(info.physicalDamage, 1125u);  // 1500 × 0.75
}

TEST_F(DamageCalculationTest, EnergyPartUsesTheEnergyStatistics) {
    skill = SkillExtraInfo::Create(0, 200, DamageType::能量);
    // Replacing the skill drops the hit value given in SetUp, so it is set again.
    skill.hit = 100;
    source->attribute().energyDamage = 400;
    source->attribute().energyDamageAddition = 50;
    target->attribute().energyDef = 100;  // a quarter of the attack: rate 0.5
    std::mt19937 random(3);
    const DamageInfo info = BattleExecuter::CalculateDamage(skill, source, target, DamageProperty::无, random);
    EXPECT_EQ(info.physicalDamage, 0u);
    EXPECT_EQ(info.energyDamage, 600u);  // 800 × 0.5 × 1.5
    EXPECT_EQ(info.damageType, DamageType::能量);
}

TEST_F(DamageCalculationTest, ReflectionUsesTheAttackersOwnDefenceWithoutCriticalFactor) {
    DamageInfo hit;
    hit.isHit = true;
    hit.isCri = true;
    hit.uuid = 42;
    hit.physicalDamage = 1000;
    hit.energyDamage = 400;
    hit.damageSource = source;
    source->attribute().cri = 100;
    source->attribute().criDamage = 300;
    source->attribute().physicalDef = 250;  // a quarter of its own attack: rate 0.5
    source->attribute().physicalDamageReduce = 20;
    source->attribute().energyDamageReduce = 150;  // clamped to 100: nothing left
    source->attribute().energyDamage = 100;

    // The 20 % addition from SetUp must not count, or it would cancel the 20 % reduction and give
    // 250. Neither may criDamage 300, which would make 600 out of 200.
    const DamageInfo reflected = BattleExecuter::CalculateReflectionDamage(source, hit, 50);
    EXPECT_EQ(reflected.physicalDamage, 200u);  // 1000 × 0.5 × 0.5 × 0.8
    EXPECT_EQ(reflected.energyDamage, 0u);
    EXPECT_TRUE(reflected.isReflection);
    EXPECT_TRUE(reflected.isIndirect);
    EXPECT_TRUE(reflected.skipDead);
    EXPECT_EQ(reflected.uuid, 42);
    EXPECT_EQ(reflected.damageSource, source);
    EXPECT_FALSE(hit.isReflection);
}

TEST_F(DamageCalculationTest, IndirectHitMarksTheGivenRecordAndAppliesTheCriticalFactorAgain) {
    DamageInfo hit;
    hit.isHit = true;
    hit.isCri = true;
    hit.physicalDamage = 1000;
    hit.damageSource = source;
    source->attribute().criDamage = 150;
    source->attribute().physicalDamageAddition = 0;
    target->attribute().physicalDamageReduce = 0;  // the receiver's defence 250: rate 0.5

    const DamageInfo diverted = BattleExecuter::CalculateIndirectDamage(source, target, hit, 50);
    // Unlike the reflection, this call writes to the record it is given.
    EXPECT_TRUE(hit.isIndirect);
    EXPECT_EQ(hit.physicalDamage, 1000u);  // the carrier's own parts stay for its own share
    EXPECT_TRUE(diverted.isIndirect);
    EXPECT_FALSE(diverted.isReflection);
    EXPECT_EQ(diverted.physicalDamage, 375u);  // 1000 × 0.5 × 0.5 × 1.5

    // 0.01 × 40 is just below 0.4 in single precision: 199 before the critical factor.
    const DamageInfo smaller = BattleExecuter::CalculateIndirectDamage(source, target, hit, 40);
    // 199 × 1.5 is 298.5, cut to 298: the share is cut to a whole number before the critical
    // factor and again after it.
    EXPECT_EQ(smaller.physicalDamage, 298u);
}

}  // namespace
