/*
 * Tests the basic attack in its forms: a melee walk, a single bullet, a volley of several bullets
 * and a shell whose fragment bounces on. Each test places fighters with fixed stats on the
 * executer's teams, runs the attack's task to its end and compares hp, raised events and spawned
 * effects. With 100 physical damage and a rate of 1 a hit costs 100 hp, so other losses point
 * directly at a bonus or a second hit. Tests that involve stray bullets run on for a while after
 * the task, since it can finish before they do.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::DamageType;

namespace {

// The rate becomes whole percent with the fraction cut off: 1.239 gives 123. A mixed attack gives
// each type a truncated half, so 1.239 yields 61 and 61, which add up to 122 and not 123. A type
// of 无 counts as physical.
TEST(NormalAttackPercentages, RatesAreSplitByDamageTypeAndTruncated) {
    struct Case {
        DamageType type;
        float rate;
        float physical, energy;
    };
    for (Case c :
         {Case{DamageType::物理, 1, 100, 0}, Case{DamageType::混合, 1, 50, 50}, Case{DamageType::能量, 1, 0, 100},
          Case{DamageType::无, 1, 100, 0}, Case{DamageType::物理, 1.239f, 123, 0},
          Case{DamageType::混合, 1.239f, 61, 61}, Case{DamageType::能量, 1.239f, 0, 123}}) {
        const game::SkillExtraInfo info = game::普通攻击::GetSkillExtraInfo(c.type, c.rate);
        EXPECT_EQ(info.physicalDamagePercentage, c.physical) << static_cast<int>(c.type) << " " << c.rate;
        EXPECT_EQ(info.energyDamagePercentage, c.energy) << static_cast<int>(c.type) << " " << c.rate;
        EXPECT_TRUE(info.isNormalAttack);
        EXPECT_EQ(info.damageType, c.type);
    }
}

class NormalAttackTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
        // The slots stand a few world units apart, as on the phone's scaled canvas.
        executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    }

    // A unit with a figure on the battle's team list; it never misses and never strikes critically.
    BattleUnit* Fighter(game::UnitForce force, int slot, bool shooter, std::uint64_t physicalDamage = 100,
                        std::shared_ptr<game::CharacterData> member = nullptr) {
        // The stats are fixed before the unit joins the battle, and AddUnit puts it on the team
        // list, from which attacks without a given target pick their enemy.
        BattleUnit* unit = SpawnActingUnit(executer, force, slot, game::Career::突击兵, game::SkillType::普通攻击, 1,
                                           std::move(member));
        GiveFigure(unit, shooter);
        unit->attribute().physicalDamage = physicalDamage;
        unit->attribute().cri = 0;
        executer->AddUnit(unit);
        return unit;
    }

    // Runs the task to its end and fails the test when it does not succeed.
    void Await(engine::Task<void>& task, double seconds = 5) {
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, seconds, 0.01f));
        if (task.IsFaulted()) {
            try {
                // Result() rethrows what the task failed with, so the message reaches the test log
                // before the final assertion reports the failure.
                task.Result();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    // Counts the effects created under a name. One taken back out of the pool is not counted
    // again, so the result can be lower than the number of shots.
    int Spawned(const std::string& name) const {
        int count = 0;
        for (const std::string& spawned : spawnedEffects) count += spawned == name;
        return count;
    }

    game::BattleExecuter* executer = nullptr;
};

// Both enemies stand equally near, so the front row decides the tie. The attacker leaves its slot
// to strike and must end up back under it with a local position of zero, ready for its next
// action.
TEST_F(NormalAttackTest, MeleeAttackWalksStrikesTheNearestEnemyAndWalksBack) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, false);
    BattleUnit* front = Fighter(game::UnitForce::Red, 1, false);
    BattleUnit* back = Fighter(game::UnitForce::Red, 3, false);  // as near, but in the back row
    std::vector<BattleUnit*> struck;
    auto listener =
        attacker->onNormalAttack.AddListener([&](BattleUnit*, BattleUnit* target) { struck.push_back(target); });
    auto attack = game::普通攻击::Execute(attacker, 1, false, false, false);
    Await(attack);
    EXPECT_EQ(struck, std::vector<BattleUnit*>{front});
    EXPECT_EQ(front->hp, ACTING_UNIT_HP - 100);
    EXPECT_EQ(back->hp, ACTING_UNIT_HP);
    EXPECT_EQ(attacker->GetTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(attacker->GetTransform()->Parent(), executer->bluePosition(0));
}

// The last argument suppresses the onNormalAttack event but not the damage: two shots cost the
// target 200 hp while the listener runs once.
TEST_F(NormalAttackTest, RangedAttackFliesOneBulletAndSkipsTheTriggerWhenAsked) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true);
    BattleUnit* target = Fighter(game::UnitForce::Red, 0, false);
    int events = 0;
    auto listener = attacker->onNormalAttack.AddListener([&](BattleUnit*, BattleUnit*) { ++events; });
    auto first = game::普通攻击::Execute(attacker, 1, false, false, false);
    Await(first);
    auto second = game::普通攻击::Execute(attacker, 1, false, false, true);
    Await(second);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(target->hp, ACTING_UNIT_HP - 200);
    // The pool made one bullet and one flash and reused them for the second shot.
    EXPECT_EQ(Spawned("BulletFX01"), 1);
    EXPECT_EQ(Spawned("MuzzleFX01"), 1);
}

// The true after the rate asks for the hit without the death that would follow. 5000 damage is
// more than the target has, so hp stops at 0, while onDead stays silent and the unit is not put
// into its dying state.
TEST_F(NormalAttackTest, SkipDeadLowersHpToZeroWithoutTheDeathSequence) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, false, 5000);
    BattleUnit* target = Fighter(game::UnitForce::Red, 0, false);
    int deaths = 0;
    auto listener = target->onDead.AddListener([&](BattleUnit*) { ++deaths; });
    auto attack = game::普通攻击::Execute(attacker, target, 1, true, false, false);
    Await(attack);
    EXPECT_EQ(target->hp, 0u);
    EXPECT_FALSE(target->m_IsDeading);
    EXPECT_EQ(deaths, 0);
}

// The limit is inclusive and is tested on the hp before the hit: at 300 the rate doubles and the
// loss is 200, at 301 it stays at 100.
TEST_F(NormalAttackTest, TheFinisherDoublesItsRateAtThirtyPercentHpButNotAbove) {
    struct Case {
        std::uint64_t targetHp;
        std::uint64_t expectedLoss;
    };
    int slot = 0;
    for (Case c : {Case{300, 200}, Case{301, 100}}) {
        BattleUnit* attacker = Fighter(game::UnitForce::Blue, slot, true, 100, Member(90003, false));
        BattleUnit* target = Fighter(game::UnitForce::Red, slot, false);
        target->ChangeHp(c.targetHp, true);
        auto attack = game::普通攻击::Execute(attacker, target, 1, false, false, false);
        Await(attack);
        EXPECT_EQ(c.targetHp - target->hp, c.expectedLoss) << c.targetHp;
        // Units of the previous case stay on the field, so each case moves on to a fresh slot.
        ++slot;
    }
}

// The counterpart to the next test: the same member without the gear deals the plain 100 and
// leaves no buff behind.
TEST_F(NormalAttackTest, MemberWithoutExclusiveGearGetsNoSlowingBonus) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true, 100, Member(41001, false));
    BattleUnit* target = Fighter(game::UnitForce::Red, 0, false);
    auto attack = game::普通攻击::Execute(attacker, target, 1, false, false, false);
    Await(attack);
    EXPECT_EQ(target->hp, ACTING_UNIT_HP - 100);
    EXPECT_TRUE(target->buffs().empty());
}

TEST_F(NormalAttackTest, MemberWithExclusiveGearHitsHarderAndSlowsTheTarget) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true, 100, Member(41001, true));
    BattleUnit* target = Fighter(game::UnitForce::Red, 0, false);
    const float exclusive = attacker->characterData->GetExclusiveValue();
    // A bonus of 0 would make the harder hit impossible to tell from a plain one, so the test
    // stops here in that case.
    ASSERT_GT(exclusive, 0);
    auto attack = game::普通攻击::Execute(attacker, target, 1, false, false, false);
    Await(attack);
    // 30 exclusive points raise the rate from 1 to 1.3: 130 % of 100, give or take the single-precision step.
    EXPECT_EQ(exclusive, 30);
    EXPECT_GE(ACTING_UNIT_HP - target->hp, 129u);
    EXPECT_LE(ACTING_UNIT_HP - target->hp, 130u);
    game::BuffBase* slow = target->FindBuff(game::BuffType::速度下降, false);
    ASSERT_NE(slow, nullptr);
}

TEST_F(NormalAttackTest, AVolleyAtOneLivingEnemyHitsOnceAndMissesTheRest) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true);
    BattleUnit* target = Fighter(game::UnitForce::Red, 0, false);
    BattleUnit* dead = Fighter(game::UnitForce::Red, 1, false);
    dead->ChangeHp(0, true);
    int events = 0;
    int hits = 0;
    auto attackListener = attacker->onNormalAttack.AddListener([&](BattleUnit*, BattleUnit* t) {
        ++events;
        EXPECT_EQ(t, target);
    });
    auto hitListener = attacker->onInflictDamage.AddListener([&](BattleUnit*, game::DamageInfo&) { ++hits; });
    game::SkillExtraInfo info = game::普通攻击::GetSkillExtraInfo(DamageType::物理, 1);
    auto volley = game::多重普通攻击::Execute(attacker, 3, info);
    Await(volley);
    // The volley's task does not wait for the missing bullets, so time has to pass before the
    // totals are checked for late hits.
    RunFor(1, 0.01f);  // the miss bullets finish their paths
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Spawned("CastFX01"), 1);
    EXPECT_EQ(Spawned("BulletFX01"), 3);
    EXPECT_EQ(target->hp, ACTING_UNIT_HP - 100);
    EXPECT_EQ(dead->hp, 0u);
}

// The uuid set in the extra info is passed on to each hit instead of a new one being made per
// bullet, so both hits report 4242.
TEST_F(NormalAttackTest, EveryHitOfAVolleyCarriesTheVolleysIdentity) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true);
    for (int slot = 0; slot < 3; ++slot) Fighter(game::UnitForce::Red, slot, false);
    std::vector<std::int64_t> identities;
    auto hitListener = attacker->onInflictDamage.AddListener(
        [&](BattleUnit*, game::DamageInfo& damage) { identities.push_back(damage.uuid); });
    game::SkillExtraInfo info = game::普通攻击::GetSkillExtraInfo(DamageType::物理, 1);
    info.uuid = 4242;
    auto volley = game::多重普通攻击::Execute(attacker, 2, info);
    Await(volley);
    RunFor(1, 0.01f);
    EXPECT_EQ(identities, (std::vector<std::int64_t>{4242, 4242}));
    int hurt = 0;
    // Two hurt enemies mean that the two bullets took different targets; both hitting the same one
    // would count as 1.
    for (BattleUnit* enemy : executer->redTeam) hurt += enemy->hp < ACTING_UNIT_HP;
    EXPECT_EQ(hurt, 2);
}

// With no other enemy to jump to, the fragment returns to the one just hit. The target is
// therefore injured twice, though only the first hit lowers its hp.
TEST_F(NormalAttackTest, AFragmentBouncesBackToTheSameLoneEnemy) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true);
    BattleUnit* target = Fighter(game::UnitForce::Red, 0, false);
    std::vector<std::int64_t> taken;
    auto listener =
        target->onInjured.AddListener([&](BattleUnit*, game::DamageInfo& damage) { taken.push_back(damage.uuid); });
    auto shell = game::碎裂弹::Execute(attacker);
    Await(shell);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_EQ(Spawned("BulletFX01"), 1);          // the fragment reuses the shell's bullet
    EXPECT_EQ(target->hp, ACTING_UNIT_HP - 100);  // without a suit row the fragment deals 0 %
}

// No frame is run between the calls and the checks, so the tasks must be complete on return. No
// cast, flash or bullet may appear for an attack that has nobody to hit.
TEST_F(NormalAttackTest, NoLivingEnemyEndsEveryNormalAttackAtOnce) {
    BattleUnit* attacker = Fighter(game::UnitForce::Blue, 0, true);
    auto single = game::普通攻击::Execute(attacker, 1, false, false, false);
    auto shell = game::碎裂弹::Execute(attacker);
    auto volley = game::多重普通攻击::Execute(attacker, 2, game::普通攻击::GetSkillExtraInfo(DamageType::物理, 1));
    EXPECT_TRUE(single.IsCompletedSuccessfully());
    EXPECT_TRUE(shell.IsCompletedSuccessfully());
    EXPECT_TRUE(volley.IsCompletedSuccessfully());
    EXPECT_TRUE(spawnedEffects.empty());
}

}  // namespace
