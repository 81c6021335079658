/*
 * Tests the commander skill 时空射击 from its damage formula to the landing of its missile.
 * CheckExecutable picks the source and the target and works out the damage from the members'
 * CalculateCE; Execute stops game time, plays the flight and delivers the hit. The arithmetic and
 * the effect helper are called as static functions, the rest through the skill object of a battle.
 * That object keeps the chosen source between check and cast, and must have let go of it after a
 * refusal or a finished cast.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "game/battle/skills/SpaceTimeShot.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "tests/game/battle/CommanderSkillBattleFixture.hpp"

using game::BattleUnit;
using game::CommanderSkillType;
using game::UnitForce;

namespace {

using CommanderSkillsTest = battletest::CommanderSkillBattleFixture;

struct BaseDamageCase {
    int total, count, percent;
    std::uint64_t damage;
};

TEST(SpaceTimeShotDamage, HalfTheAveragePowerTimesThePercentage) {
    // 4000 / 2 is 2000, half of that 1000, and 50 % of it 500. For 1001 over 3 at 150 % the exact
    // result is 250.25; cutting the average to 333 first would give 249, so the fraction may be
    // dropped only at the end. A count of 0 gives 0 instead of a division by zero.
    for (const BaseDamageCase c : {BaseDamageCase{4000, 2, 50, 500}, BaseDamageCase{0, 2, 50, 0},
                                   BaseDamageCase{1001, 3, 150, 250}, BaseDamageCase{1000, 0, 50, 0}})
        EXPECT_EQ(game::时空射击::BaseDamage(c.total, c.count, c.percent), c.damage) << c.total << "/" << c.count;
    // past the largest amount it saturates
    EXPECT_EQ(game::时空射击::BaseDamage(game::BigInteger(1) << 80, 1, 200), UINT64_MAX);
}

TEST_F(CommanderSkillsTest, TheCheckPicksTheStrongestLivingMemberAndALivingEnemy) {
    BattleUnit* weak = Unit(UnitForce::Blue, 0);
    BattleUnit* strong = Unit(UnitForce::Blue, 1, 500);
    // He would be the strongest by far, so a check that overlooked his death would pick him and
    // raise the average.
    Kill(Unit(UnitForce::Blue, 2, 5000));  // the dead count for nothing
    // A unit spawned on the red side comes without member data, so one is made there and moved
    // into the blue list. The pop_back takes out the right unit only because Unit has just
    // appended it.
    BattleUnit* device = Unit(UnitForce::Red, 5);
    executer->redTeam.pop_back();
    executer->blueTeam.push_back(device);  // a unit without member data counts for nothing
    // The dead enemy stands in an earlier slot than the living one, so taking the first unit found
    // would choose wrongly.
    Kill(Unit(UnitForce::Red, 0));
    BattleUnit* enemy = Unit(UnitForce::Red, 1);
    const game::BigInteger weakPower = weak->characterData->CalculateCE();
    const game::BigInteger strongPower = strong->characterData->CalculateCE();
    // Without a real difference in power, finding the strongest would prove nothing.
    ASSERT_GT(strongPower, weakPower);
    ASSERT_GT(weakPower, 0);

    auto* shot = dynamic_cast<game::时空射击*>(Skill(CommanderSkillType::时空射击));
    ASSERT_TRUE(shot->CheckExecutable());
    EXPECT_EQ(shot->source(), strong);
    EXPECT_EQ(shot->target(), enemy);
    // The average runs over the two living members with data: neither the dead one nor the device
    // adds to the sum or to the count.
    EXPECT_EQ(shot->damage(), game::时空射击::BaseDamage(weakPower + strongPower, 2, 50));
}

TEST_F(CommanderSkillsTest, WithEveryPowerZeroTheFirstMemberIsTheSourceAndTheDamageIsZero) {
    std::vector<BattleUnit*> members;
    for (int slot = 0; slot < 2; ++slot) {
        BattleUnit* unit = Unit(UnitForce::Red, slot);
        executer->redTeam.pop_back();
        // Empty member data is not the same as none: these units count as members, but with a
        // power of 0.
        unit->characterData = std::make_shared<game::CharacterData>();  // no table row: no power
        executer->blueTeam.push_back(unit);
        members.push_back(unit);
    }
    Unit(UnitForce::Red, 3);
    auto* shot = dynamic_cast<game::时空射击*>(Skill(CommanderSkillType::时空射击));
    ASSERT_EQ(members[0]->characterData->CalculateCE(), 0);
    ASSERT_TRUE(shot->CheckExecutable());
    // No power beats 0 here, yet a source must still be found, and a damage of 0 is no reason to
    // refuse.
    EXPECT_EQ(shot->source(), members[0]);
    EXPECT_EQ(shot->damage(), 0u);
}

// On the fields of the special modes the members count in the context of their own team screen.
TEST_F(CommanderSkillsTest, OnAnEliteBountyThePowersAreTakenInTheFieldsContext) {
    // The two rows give level 3 another growth than level 1, so the override to member level 3
    // below can change the powers.
    battletest::WriteConfigTable(DataPath(), "LevelGrowth",
                                 R"([{"level": 1, "growth": 1.0}, {"level": 3, "growth": 3.0}])");
    game::BattleExecuter* elite = Battle(game::BattleFieldType::精英悬赏);
    ASSERT_NE(elite, nullptr);
    elite->hasEnemy = true;
    elite->commanderEnergy.SetValue(100);
    game::EliteBountyPanel::attributeOverrideData = std::make_shared<game::AttributeOverrideData>();
    game::EliteBountyPanel::attributeOverrideData->memberLevel = 3;
    std::vector<BattleUnit*> members;
    for (int slot = 0; slot < 2; ++slot) {
        BattleUnit* unit = SpawnActingUnit(elite, UnitForce::Blue, slot, game::Career::突击兵, game::SkillType::碎冰击,
                                           1, battletest::RoundLoopContent::NewMember("e" + std::to_string(slot)));
        elite->AddUnit(unit);
        members.push_back(unit);
    }
    elite->AddUnit(SpawnActingUnit(elite, UnitForce::Red, 0, game::Career::突击兵, game::SkillType::碎冰击, 1));
    // Taken outside the override, to show afterwards that the context makes a difference.
    const game::BigInteger own = members[0]->characterData->CalculateCE() + members[1]->characterData->CalculateCE();
    game::BigInteger inContext;
    {
        // The override lasts as long as this object, so the closing brace ends it. CheckExecutable
        // below therefore has to enter the context by itself.
        game::CharacterData::AttributeOverrideScope scope(game::EliteBountyPanel::attributeOverrideData.get(),
                                                          game::BattleFieldType::精英悬赏);
        inContext = members[0]->characterData->CalculateCE() + members[1]->characterData->CalculateCE();
    }
    ASSERT_NE(own, inContext);
    auto* shot = dynamic_cast<game::时空射击*>(Button(elite, CommanderSkillType::时空射击)->targetSkill());
    ASSERT_TRUE(shot->CheckExecutable());
    EXPECT_EQ(shot->damage(), game::时空射击::BaseDamage(inContext, 2, 50));
    // The check must also leave the context again, or later power readings would go on using the
    // override.
    EXPECT_FALSE(game::CharacterData::isOverridingAttribute());
    // The panel's data is static and would otherwise outlive this test and reach the ones after
    // it.
    game::EliteBountyPanel::attributeOverrideData.reset();
}

struct RefusalCase {
    const char* name;
    bool livingMember;
    bool livingEnemy;
    const char* hint;
};

class SpaceTimeShotRefusalTest : public CommanderSkillsTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(SpaceTimeShotRefusalTest, RefusesWithItsHintAndSpendsNothing) {
    const RefusalCase c = GetParam();
    BattleUnit* member = Unit(UnitForce::Blue, 0);
    BattleUnit* enemy = Unit(UnitForce::Red, 0);
    if (!c.livingMember) Kill(member);
    if (!c.livingEnemy) Kill(enemy);
    EXPECT_FALSE(Cast(CommanderSkillType::时空射击));
    EXPECT_TRUE(HintShown(c.hint)) << testing::PrintToString(Hints());
    // Energy still at 100, time running at its normal scale and no source kept: a refused cast
    // leaves nothing to undo.
    EXPECT_EQ(executer->commanderEnergy.Value(), 100);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(dynamic_cast<game::时空射击*>(Skill(CommanderSkillType::时空射击))->source(), nullptr);
}

// One side is dead in each case, so each hint is tied to its own cause.
INSTANTIATE_TEST_SUITE_P(Sides, SpaceTimeShotRefusalTest,
                         testing::Values(RefusalCase{"NoLivingMember", false, true, "场上无可作战队员"},
                                         RefusalCase{"NoLivingEnemy", true, false, "场上无可攻击目标"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct HitCase {
    const char* name;
    std::uint64_t physicalDamage, energyDamage;      // the source's
    std::uint64_t physicalDef, energyDef;            // the target's
    float physicalReduce, energyReduce;              // the target's, in percent
    std::uint64_t expectedPhysical, expectedEnergy;  // of an origin of 1000 each
};

class SpaceTimeShotHitTest : public CommanderSkillsTest, public testing::WithParamInterface<HitCase> {};

TEST_P(SpaceTimeShotHitTest, SharesOfAttackAgainstDefenceLessTheReduction) {
    const HitCase c = GetParam();
    BattleUnit* source = Unit(UnitForce::Blue, 0);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    source->attribute().physicalDamage = c.physicalDamage;
    source->attribute().energyDamage = c.energyDamage;
    // A full critical chance here and a full dodge on the target below show that neither plays a
    // part: the shot has to land, and without a critical hit.
    source->attribute().cri = 100;
    target->attribute().physicalDef = c.physicalDef;
    target->attribute().energyDef = c.energyDef;
    target->attribute().physicalDamageReduce = c.physicalReduce;
    target->attribute().energyDamageReduce = c.energyReduce;
    target->attribute().dodge = 100;
    const game::DamageInfo hit = game::时空射击::CalculateDamage(1000, 1000, source, target);
    EXPECT_EQ(hit.physicalDamage, c.expectedPhysical);
    EXPECT_EQ(hit.energyDamage, c.expectedEnergy);
    EXPECT_TRUE(hit.isHit);
    EXPECT_FALSE(hit.isCri);
    EXPECT_TRUE(hit.isCommander);
    EXPECT_FALSE(hit.skipDead);
    EXPECT_EQ(hit.damageType, game::DamageType::混合);
    EXPECT_EQ(hit.uuid, 0);
    EXPECT_EQ(hit.damageSource.Get(), source);
}

// The share is attack / (attack + defence). 100 against 100 gives 500 of 1000, less 10 % makes
// 450; 300 against 100 gives 750. In BothParts, 100 against 300 gives 250, and the energy half of
// 500 less 50 % gives 250 too. With 0 on both sides the part is 0 and no division by zero takes
// place.
INSTANTIATE_TEST_SUITE_P(Attributes, SpaceTimeShotHitTest,
                         testing::Values(HitCase{"HalfShareLessTenPercent", 100, 0, 100, 0, 10, 0, 450, 0},
                                         HitCase{"NoEnergyDamageAgainstNoEnergyDefence", 300, 0, 100, 0, 0, 0, 750, 0},
                                         HitCase{"BothParts", 100, 100, 300, 100, 0, 50, 250, 250},
                                         HitCase{"NothingOnEitherSide", 0, 0, 0, 0, 0, 0, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// deathStarts is the expected m_IsDeading once the hp is gone; it is the opposite of inAction,
// since a unit in its own action has that action see to its death.
struct ActingCase {
    const char* name;
    bool inAction;
    bool deathStarts;
};

class SpaceTimeShotLandingTest : public CommanderSkillsTest, public testing::WithParamInterface<ActingCase> {};

// The missile flies and the game stands; the hit lands as the cut-in closes, and the death sequence
// of a target in its own action is left to that action.
TEST_P(SpaceTimeShotLandingTest, TheHitLandsAfterTheFlight) {
    const ActingCase c = GetParam();
    // Strength and attack are this high so that one hit surely empties the target.
    BattleUnit* source = Unit(UnitForce::Blue, 0, 1000000);
    source->attribute().physicalDamage = 1000000;
    BattleUnit* target = Unit(UnitForce::Red, 0);
    target->isInAction = c.inAction;
    // Emptied after the units are set up, so that the first three entries belong to the shot.
    spawnedEffects.clear();
    auto cast = Skill(CommanderSkillType::时空射击)->Execute();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    // Still in flight: game time stands at scale 0, yet the cast itself has to move on, and the
    // target has lost nothing so far.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(target->hp, ACTING_UNIT_HP);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 2));
    EXPECT_TRUE(cast.Result());
    ASSERT_GE(spawnedEffects.size(), 3u);  // and the hit's own effects
    EXPECT_EQ(std::vector<std::string>(spawnedEffects.begin(), spawnedEffects.begin() + 3),
              (std::vector<std::string>{"CommanderMarkFX", "RocketMissileFX", "RocketExplosionFX"}));
    // The cast costs 30 of the 100 energy.
    EXPECT_EQ(executer->commanderEnergy.Value(), 70);
    // The hp is waited for rather than read at once, since the cast may be done slightly before
    // the hit has emptied it.
    ASSERT_TRUE(RunUntil([&] { return target->hp == 0; }, 1));
    // Two more steps give a death sequence time to start, so that a false in the acting case does
    // not just mean it was read too early.
    Step(2);
    EXPECT_EQ(target->m_IsDeading, c.deathStarts);
    EXPECT_EQ(dynamic_cast<game::时空射击*>(Skill(CommanderSkillType::时空射击))->source(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Targets, SpaceTimeShotLandingTest,
                         testing::Values(ActingCase{"Idle", false, true}, ActingCase{"InItsOwnAction", true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CommanderSkillsTest, EffectsOfTheShotRunOnUnscaledTime) {
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    auto* outer = effect->AddComponent<engine::ParticleSystem>();
    engine::GameObject* child = engine::GameObject::Create("Sparks");
    child->GetTransform()->SetParent(effect->GetTransform());
    // Inactive children must be reached as well: particles left on scaled time would stand still
    // while the time scale is 0.
    child->SetActive(false);
    auto* inner = child->AddComponent<engine::ParticleSystem>();
    game::时空射击::ChangeEffectIgnoreTimeScale(effect->GetTransform());
    EXPECT_TRUE(outer->UseUnscaledTime());
    EXPECT_TRUE(inner->UseUnscaledTime());
    // A null transform must be accepted and do nothing.
    game::时空射击::ChangeEffectIgnoreTimeScale(nullptr);
}

}  // namespace
