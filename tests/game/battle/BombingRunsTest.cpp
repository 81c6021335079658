/*
 * Casts the three flying bombing skills in the battle sandbox and checks whom they hit, in what
 * order, when, and what they leave behind. Targets stand in chosen slots, the bomber gets fixed
 * values, and listeners on the targets collect the hits while spawned effects are counted by name.
 * Most tests run a cast to its end and then read the results; the timing and refresh tests start
 * it by hand and look in while shots are flying. Hits can land after the cast is over, so several
 * tests run two more seconds before they count.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/BombingRuns.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "tests/game/battle/SkillRunFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

class BombingRunsTest : public battletest::SkillRunFixture {
protected:
    // A hit value of 1000 keeps misses out of the hit counts; the test that needs a miss lowers it
    // again. Without a member the bomber has no exclusive value.
    BattleUnit* Bomber(SkillType skill, std::shared_ptr<game::CharacterData> member = nullptr) {
        return Unit(UnitForce::Blue, 1, Career::飞行兵, skill, 1, 0, std::move(member),
                    [](game::UnitAttribute& a) {
                        a.physicalDamage = 100;
                        a.hit = 1000;
                    });
    }
    // The slots of the units hit, in the order the hits landed.
    struct Order {
        std::vector<int> slots;
        // Declared after slots and therefore destroyed first, so the subscriptions go before the
        // vector their callbacks write to.
        std::vector<engine::Subscription> listeners;
    };
    static std::unique_ptr<Order> Record(const std::vector<BattleUnit*>& units) {
        auto order = std::make_unique<Order>();
        // The callbacks keep this raw pointer. It stays valid when the unique_ptr is handed to the
        // caller, because the object on the heap does not move.
        Order* raw = order.get();
        for (BattleUnit* unit : units)
            raw->listeners.push_back(unit->onInjured.AddListener(
                [raw, unit](BattleUnit*, game::DamageInfo&) { raw->slots.push_back(unit->index()); }));
        return order;
    }
};

TEST_F(BombingRunsTest, ReaperBombsTheFrontColumnTopDownWhenTheBackLineIsEmpty) {
    // Spawned and listened to in the order 2, 0, 1, so a result of 0, 1, 2 can come only from the
    // order of the bombing.
    auto order = Record({Target(2), Target(0), Target(1)});
    ASSERT_TRUE(Cast(Bomber(SkillType::死神轰炸), SkillType::死神轰炸));
    EXPECT_EQ(order->slots, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Spawned("DeathGodExplosionFX"), 3);
}

// One living enemy in slot 4 is enough to draw the whole run to the back column, so the one in
// front takes nothing.
TEST_F(BombingRunsTest, ReaperKeepsToTheBackColumnWhileOneBackEnemyLives) {
    BattleUnit* front = Target(0);
    auto frontHits = Watch(front);
    auto order = Record({Target(4)});
    ASSERT_TRUE(Cast(Bomber(SkillType::死神轰炸), SkillType::死神轰炸));
    EXPECT_EQ(order->slots, std::vector<int>{4});
    EXPECT_TRUE(frontHits->taken.empty());
    EXPECT_EQ(Spawned("DeathGodExplosionFX"), 3) << "the empty cells are bombed too";
}

TEST_F(BombingRunsTest, ReaperCriticalBoostShowsAndEndsWithTheRun) {
    Target(0);
    // 7.9 counts as 7: with the skill's own 20 the boost is 27, the number in the text as well.
    BattleUnit* bomber = Bomber(SkillType::死神轰炸, MemberWith(51001, 7.9f));
    const float before = bomber->attribute().cri;
    float during = before;
    int shown = 0;
    ASSERT_TRUE(CastSampled(bomber, SkillType::死神轰炸, [&] {
        // The boost is gone when the cast returns, so it has to be caught by sampling during the
        // run and keeping the highest value.
        during = std::max(during, bomber->attribute().cri);
        shown = std::max(shown, TextsShown(executer, "暴击率+27%"));
    }));
    EXPECT_FLOAT_EQ(during, before + 27) << "m_Cri 20 and the exclusive value's whole part";
    EXPECT_EQ(bomber->attribute().cri, before);
    EXPECT_EQ(shown, 1);
}

TEST_F(BombingRunsTest, ReaperConcealsOnlyWithExclusiveGearAndAKill) {
    struct Case {
        float exclusive;
        std::uint64_t targetHp;
        bool concealed;
    };
    // Gear with a kill conceals; gear against a target that survives with 1000000 hp does not, nor
    // does a kill without gear.
    for (const Case c : {Case{30, 1, true}, Case{30, 1000000, false}, Case{0, 1, false}}) {
        Target(0, c.targetHp);
        BattleUnit* bomber = Bomber(SkillType::死神轰炸, c.exclusive > 0 ? MemberWith(51001, c.exclusive) : nullptr);
        ASSERT_TRUE(Cast(bomber, SkillType::死神轰炸));
        const game::BuffBase* hidden = bomber->FindBuff(BuffType::隐蔽, false);
        EXPECT_EQ(hidden != nullptr, c.concealed) << c.exclusive << " " << c.targetHp;
        if (hidden) {
            EXPECT_EQ(hidden->leftRound, game::BuffBase::ENDLESS_ROUND);
        }
        // Takes the units of this case to 0 hp, so that a surviving target or the old bomber plays
        // no part in the next case, which uses the same slots.
        for (BattleUnit* unit : executer->allUnits()) unit->ChangeHp(0, true);
    }
}

// The target's listener throws in the middle of the run. The cast must still end, with critical
// rate, position and ejector effect as they were before it.
TEST_F(BombingRunsTest, AFailingRunPutsTheCriticalRateAndTheFigureBack) {
    BattleUnit* enemy = Target(0);
    auto failing = enemy->onInjured.AddListener([](BattleUnit*, game::DamageInfo&) { throw std::runtime_error("boom"); });
    for (SkillType type : {SkillType::死神轰炸, SkillType::神之轰炸}) {
        BattleUnit* bomber = Bomber(type);
        const float before = bomber->attribute().cri;
        // A new capture for each skill, so the message logged by the first cannot satisfy the
        // check for the second.
        testsupport::LogCapture logs;
        ASSERT_TRUE(Cast(bomber, type));
        EXPECT_TRUE(logs.Contains("boom"));
        EXPECT_EQ(bomber->attribute().cri, before);
        EXPECT_EQ(bomber->moveableTransform()->LocalPosition(), engine::Vector3::Zero());
        EXPECT_EQ(Showing("EjectorFX"), 0);
    }
}

// Two enemies still draw six rockets, one for each cell, and each enemy is hit by the one on its
// own cell. The damage is physical whatever type the configuration row gives.
TEST_F(BombingRunsTest, DivineFiresSixPhysicalRocketsOnePerCell) {
    auto left = Watch(Target(0));
    auto back = Watch(Target(5));
    ASSERT_TRUE(Cast(Bomber(SkillType::神之轰炸), SkillType::神之轰炸));
    EXPECT_EQ(Spawned("RocketMissileFX"), 6);
    EXPECT_EQ(Spawned("DeathGodExplosionFX"), 6);
    ASSERT_EQ(left->taken.size(), 1u);
    ASSERT_EQ(back->taken.size(), 1u);
    EXPECT_EQ(left->taken[0].damageType, game::DamageType::物理) << "the row says energy";
    EXPECT_EQ(back->taken[0].damageType, game::DamageType::物理);
    EXPECT_NE(left->taken[0].uuid, 0);
}

TEST_F(BombingRunsTest, DivineRisesAboveItsOwnHeightTheOthersToAFixedOne) {
    Target(0);
    struct Case {
        SkillType type;
        float offset;  // added to the start height; the fixed height otherwise
        float fixed;
    };
    // A fixed height of 0 means that the offset applies: the first skill peaks 2 above its start,
    // the other two at height 2.5 wherever they started.
    for (const Case c : {Case{SkillType::神之轰炸, 2, 0}, Case{SkillType::死神轰炸, 0, 2.5f},
                         Case{SkillType::空中压制, 0, 2.5f}}) {
        BattleUnit* bomber = Bomber(c.type);
        const float start = bomber->moveableTransform()->Position().y;
        const float peak = PeakOf(bomber, c.type);
        EXPECT_NEAR(peak, c.fixed > 0 ? c.fixed : start + c.offset, 1e-3f) << game::SkillTypeName(c.type);
        // The peak alone would not show a figure left in the air, so the return to the start
        // height is checked too.
        EXPECT_NEAR(bomber->moveableTransform()->Position().y, start, 1e-3f);
    }
}

// With two enemies just two bullets are fired; spare shots are not handed out a second time.
TEST_F(BombingRunsTest, SuppressionShootsEachOfFewerEnemiesOnce) {
    auto a = Watch(Target(0));
    auto b = Watch(Target(4));
    ASSERT_TRUE(Cast(Bomber(SkillType::空中压制), SkillType::空中压制));
    RunFor(2, 0.02f);
    EXPECT_EQ(a->taken.size(), 1u);
    EXPECT_EQ(b->taken.size(), 1u);
    EXPECT_EQ(Spawned("BulletFX04"), 2);
}

class SuppressionWithoutCountTest : public BombingRunsTest {
protected:
    // The row stops after four values and so carries no shot count.
    void SetUp() override { SetUpWith(R"([{"skillType": 49, "damageType": 0, "values": [80, 0, 20, 2]}])"); }
};

TEST_F(SuppressionWithoutCountTest, DoesNothing) {
    auto a = Watch(Target(0));
    // Called directly, because the task must already be done when Execute returns, before any
    // frame has run.
    auto cast = game::SkillFactory::FindSkill(SkillType::空中压制)->Execute(Bomber(SkillType::空中压制), false);
    EXPECT_TRUE(cast.IsDone());
    RunFor(2, 0.02f);
    EXPECT_TRUE(a->taken.empty());
    EXPECT_EQ(Spawned("EjectorFX"), 0);
}

// Counted from the bullet's arrival, the hit lands at 0.3 s and the debuff follows 0.4 s later, at
// 0.7 s. A dodged shot brings no debuff.
TEST_F(BombingRunsTest, SuppressionDebuffsOnlyALandedHit700msAfterTheBulletArrives) {
    BattleUnit* enemy = Target(0);
    auto hits = Clock(enemy);
    BattleUnit* bomber = Bomber(SkillType::空中压制);
    auto cast = game::SkillFactory::FindSkill(SkillType::空中压制)->Execute(bomber, false);
    // The explosion effect marks the arrival, the zero point for the times below.
    ASSERT_TRUE(RunUntil([&] { return Spawned("RocketExplosionFX") > 0; }, 10, 0.02f)) << "the bullet arrives";
    const double arrivedAt = engine::Time::ElapsedTime();
    ASSERT_TRUE(RunUntil([&] { return !hits->at.empty(); }, 2, 0.02f));
    EXPECT_NEAR(hits->at.front() - arrivedAt, 0.3, 0.03);
    EXPECT_FALSE(enemy->HasBuff(BuffType::命中率下降, false)) << "not at the hit";
    ASSERT_TRUE(RunUntil([&] { return enemy->HasBuff(BuffType::命中率下降, false); }, 2, 0.02f));
    // The hit's own handling, then 400 ms more.
    EXPECT_GE(engine::Time::ElapsedTime() - arrivedAt, 0.7);
    // Only lower bounds are checked, since the debuff is noticed at the end of a step and so may
    // be seen slightly late.
    EXPECT_GE(engine::Time::ElapsedTime() - hits->at.front(), 0.4);
    const game::BuffBase* debuff = enemy->FindBuff(BuffType::命中率下降, false);
    EXPECT_EQ(debuff->value, 20);
    EXPECT_EQ(debuff->leftRound, 2);
    ASSERT_TRUE(Finish(cast));

    BattleUnit* dodger = Target(1);
    // With the first enemy at 0 hp the dodger is the only living target, and a dodge of 100000
    // against a hit of 0 makes the shot miss.
    enemy->ChangeHp(0, true);
    dodger->attribute().dodge = 100000;
    bomber->attribute().hit = 0;
    ASSERT_TRUE(Cast(bomber, SkillType::空中压制));
    RunFor(2, 0.02f);
    EXPECT_FALSE(dodger->HasBuff(BuffType::命中率下降, false));
}

// Units share one skill object for each type, so a refresh for another unit can change its values
// while a shot is in the air. The shot must still land with the 80 % it was fired with.
TEST_F(BombingRunsTest, SuppressionShotsKeepTheValuesOfTheirOwnCast) {
    BattleUnit* enemy = Target(0);
    auto hits = Watch(enemy);
    BattleUnit* bomber = Bomber(SkillType::空中压制);
    game::SkillBase& suppression = *game::SkillFactory::FindSkill(SkillType::空中压制);
    auto cast = suppression.Execute(bomber, false);
    // Waits until the bullet exists: a refresh before that would not test a shot already under
    // way.
    ASSERT_TRUE(RunUntil([&] { return Spawned("BulletFX04") > 0; }, 10, 0.02f));
    suppression.RefreshData(9);  // another unit's refresh while the shot flies: 100 % instead of 80 %
    ASSERT_TRUE(Finish(cast));
    RunFor(2, 0.02f);
    ASSERT_EQ(hits->taken.size(), 1u);
    const game::DamageInfo expected = game::BattleExecuter::CalculateDamage(
        game::SkillExtraInfo::Create(80, 0, game::DamageType::物理), bomber, enemy, game::DamageProperty::无);
    EXPECT_EQ(hits->taken[0].physicalDamage, expected.physicalDamage);
    // Guards the comparison above, which two zeros would also pass.
    EXPECT_GT(expected.physicalDamage, 0u);
}

}  // namespace
