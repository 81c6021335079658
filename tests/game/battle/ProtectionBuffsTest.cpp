/*
 * Puts shields, guards and formation buffs on units and checks what a hit or the buff's end does
 * to hp, attributes, sounds and effects. A test builds the buff, hands it to a unit through Add,
 * lets Apply deal a hit made by Hit or removes the buff, and then reads the unit, the buff and the
 * effect objects. The buffs are held in shared pointers, so their fields can still be read after
 * the carrier has dropped them. Where a guard splits a hit, the clock is run on before the
 * guardian's hp is read.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/media/Audio.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/buffs/HoldFormation.hpp"
#include "game/battle/buffs/RecoveryFormation.hpp"
#include "game/battle/buffs/Shield.hpp"
#include "game/battle/view/ParabolaLine.hpp"
#include "game/ui/SmallBehaviours.hpp"
#include "tests/game/battle/BuffFamilyFixture.hpp"

using game::BattleUnit;
using game::BuffType;

namespace {

class ProtectionBuffsTest : public bufftest::BuffFamilyTest {
protected:
    void SetUp() override {
        BuffFamilyTest::SetUp();
        executer->SetVisible(true);  // sounds play only in a visible battle
        // The recent sounds belong to engine::Audio and not to this fixture, so ones left by an
        // earlier test would otherwise be counted by ShieldSounds.
        engine::Audio::ClearRecentSounds();
    }

    static int ShieldSounds() {
        int count = 0;
        for (const auto& sound : engine::Audio::RecentSounds()) count += sound.name == game::护盾::SHIELD_SOUND;
        return count;
    }

    // Grey texts: the shield's absorbed amounts.
    std::vector<std::string> AbsorbedTexts() const {
        std::vector<std::string> out;
        for (game::FloatingText* text : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            if (text->label()->GetColor() == engine::Color{0.5f, 0.5f, 0.5f, 1}) out.push_back(text->label()->GetText());
        return out;
    }

    // Puts a guard on `carrier` for 3 rounds that passes `transfer` percent of a hit to
    // `guardian`, less `weaken` percent of that share. The charges are the buff's value and go
    // down by one per diverted hit. The carrier and guardian are set before Add, so the guard
    // knows both when it is applied.
    std::shared_ptr<game::守护增幅> Guard(BattleUnit* carrier, BattleUnit* guardian, int transfer, float weaken,
                                         std::int64_t charges) {
        auto guard = std::make_shared<game::守护增幅>();
        guard->Init(carrier);
        guard->ExtraInit(guardian, transfer, weaken);
        Add(carrier, guard, 3, charges);
        return guard;
    }
};

// ---- 护盾 ----

TEST_F(ProtectionBuffsTest, ShieldTakesTheEnergyPartThenThePhysicalOneAndEndsWhenSpent) {
    // The shield of 300 meets 200 energy and 250 physical damage. The energy part goes first and
    // is absorbed whole, which leaves 100 for the physical part, so 250 - 100 = 150 reaches the
    // hp. The texts 200 and 100 appear in that order, with one sound per step.
    auto shield = Bound<game::护盾>(ally, enemy);
    Add(enemy, shield, 3, 300);
    RunFor(2);
    Apply(enemy, Hit(ally, 250, 200));
    EXPECT_EQ(AbsorbedTexts(), (std::vector<std::string>{"200", "100"}));
    EXPECT_EQ(ShieldSounds(), 2);
    EXPECT_FALSE(enemy->HasBuff(BuffType::护盾, false));
    EXPECT_EQ(shield->value, 0);
    EXPECT_EQ(enemy->hp, MAX_HP - 150);
}

// An energy part of zero makes neither a sound nor a text. The shield keeps 300 - 100 = 200 and
// stays on the unit.
TEST_F(ProtectionBuffsTest, HitWithoutAnEnergyPartIsHeardOnceForThePhysicalStep) {
    Add(enemy, Bound<game::护盾>(ally, enemy), 3, 300);
    RunFor(2);
    Apply(enemy, Hit(ally, 100));
    EXPECT_EQ(ShieldSounds(), 1);
    EXPECT_EQ(AbsorbedTexts(), (std::vector<std::string>{"100"}));
    ASSERT_TRUE(enemy->HasBuff(BuffType::护盾, false));
    EXPECT_EQ(enemy->FindBuff(BuffType::护盾, false)->value, 200);
    EXPECT_EQ(enemy->hp, MAX_HP);
}

TEST_F(ProtectionBuffsTest, ShieldSitsAroundTheFigureUntilItEnds) {
    GiveFigure(enemy, false);
    auto shield = Bound<game::护盾>(ally, enemy);
    // One round, so the single UpdateBuffs below is enough to end the shield and take its effect
    // away.
    Add(enemy, shield, 1, 300);
    engine::Transform* fx = shield->shieldFX();
    ASSERT_TRUE(Spawned(fx));
    const engine::Rect rect = enemy->GetRect();
    // Without a real height the scale check below would also pass for an effect of size zero.
    EXPECT_GT(rect.height, 0);
    EXPECT_FLOAT_EQ(fx->LocalScale().y, rect.height * 1.5f);
    auto* follower = fx->GetGameObject()->GetComponent<game::PositionFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->target.Get(), enemy->m_SkeletonTransform.Get());
    enemy->UpdateBuffs();
    EXPECT_FALSE(enemy->HasBuff(BuffType::护盾, false));
    EXPECT_FALSE(Spawned(fx));
}

// The amplification lands on the caster, not on the shielded unit. Two shields from member 60001
// with an exclusive value of 15 add up to 15 + 15 = 30, while the same member with 0, or another
// member with 15, gets none. The value stacks but the duration stays at 1 round.
TEST_F(ProtectionBuffsTest, ShieldOfTheCasterWithGearLeavesItAStackingEnergyAmplification) {
    struct Case {
        int casterId;
        float exclusive;
        std::int64_t afterTwo;  // 0: none
    };
    const Case cases[] = {{60001, 15, 30}, {60001, 0, 0}, {60002, 15, 0}};
    for (const Case& c : cases) {
        // The caster is the same unit in each case, so the 30 of the first case would otherwise
        // still be there in the second.
        ally->ClearBuffs();
        ally->characterData = MemberWith(c.casterId, c.exclusive);
        for (int shield = 0; shield < 2; ++shield) {
            Add(enemy, Bound<game::护盾>(ally, enemy), 3, 100);
            enemy->RemoveBuff(BuffType::护盾, false);
        }
        const game::BuffBase* amplification = ally->FindBuff(BuffType::能量伤害增幅, true);
        EXPECT_EQ(amplification ? amplification->value : 0, c.afterTwo) << c.casterId << " " << c.exclusive;
        if (amplification) {
            EXPECT_EQ(amplification->leftRound, 1);
        }
    }
}

// ---- 守护增幅 ----

TEST_F(ProtectionBuffsTest, GuardSendsTheWeakenedShareAndLeavesTheCarrierTheRest) {
    // The weakening cuts just the share that is sent on: 60 percent of 1000 is 599 after
    // truncation, and half of 599.99996 truncates to 299. A weakening of 150 percent stops at 0
    // rather than turning the share negative, which would raise the guardian's hp.
    struct Case {
        float weaken;
        std::uint64_t guardianLoss;
    };
    // Single precision: 0.01 x 60 is 0.59999996 and 0.01 x 40 is 0.39999998, so 599 and 399.
    const Case cases[] = {{0, 599}, {50, 299}, {150, 0}};
    ally->attribute().physicalDamage = 100;  // the guardian has no defence: rate 1
    for (const Case& c : cases) {
        // A new guardian and a refilled carrier per case, so both losses are counted from MAX_HP.
        BattleUnit* guardian = Unit(game::UnitForce::Red, 3);
        enemy->ChangeHp(MAX_HP, true);
        auto guard = Guard(enemy, guardian, 60, c.weaken, 2);
        Apply(enemy, Hit(ally, 1000));
        RunFor(1);
        // The carrier's loss is the same for the three weakenings. At 50 percent the guardian
        // takes 299, and the remainder of the hit is lost, not handed back to the carrier.
        EXPECT_EQ(enemy->hp, MAX_HP - 399) << c.weaken;
        EXPECT_EQ(guardian->hp, MAX_HP - c.guardianLoss) << c.weaken;
        EXPECT_EQ(guard->value, 1);
        enemy->RemoveBuff(BuffType::守护增幅, false);
    }
}

TEST_F(ProtectionBuffsTest, IndirectHitIsNeverDiverted) {
    BattleUnit* guardian = Unit(game::UnitForce::Red, 3);
    auto guard = Guard(enemy, guardian, 60, 0, 2);
    game::DamageInfo indirect = Hit(ally, 1000);
    // With this flag the carrier takes the full 1000 and both charges remain; a direct hit of that
    // size is split and costs a charge.
    indirect.isIndirect = true;
    Apply(enemy, indirect);
    RunFor(1);
    EXPECT_EQ(enemy->hp, MAX_HP - 1000);
    EXPECT_EQ(guardian->hp, MAX_HP);
    EXPECT_EQ(guard->value, 2);
}

TEST_F(ProtectionBuffsTest, GuardDrawsAGreenLineToItsGuardianAndEndsWithItsLastCharge) {
    GiveFigure(enemy, false);
    BattleUnit* guardian = Unit(game::UnitForce::Red, 3);
    // A single charge, so the one hit at the end of the test uses the guard up and must clear both
    // the line and the guardian's effect.
    auto guard = Guard(enemy, guardian, 60, 0, 1);
    game::ParabolaLine* line = guard->line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->lineRenderer->MaterialColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(line->beginPoint.Get(), enemy->moveableTransform());
    EXPECT_EQ(line->endPoint.Get(), guardian->moveableTransform());
    engine::Transform* fx = guard->guardianFX();
    ASSERT_TRUE(Spawned(fx));
    EXPECT_NE(fx->GetGameObject()->GetComponent<game::PositionFollower>(), nullptr);

    BattleUnit* next = Unit(game::UnitForce::Red, 4);
    guard->ExtraInit(next, 60, 0);  // re-aimed: the same line, to the new guardian
    EXPECT_EQ(guard->line(), line);
    EXPECT_EQ(line->endPoint.Get(), next->moveableTransform());
    EXPECT_EQ(Count(game::守护增幅::LINE_FX), 1);

    Apply(enemy, Hit(ally, 1000));
    EXPECT_FALSE(enemy->HasBuff(BuffType::守护增幅, false));
    EXPECT_FALSE(Spawned(line->GetTransform()));
    EXPECT_FALSE(Spawned(fx));
}

// A second ExtraInit moves the death watch: the listener on the first guardian is gone before the
// new one counts. The guard therefore survives the first guardian's death and ends with the
// second's, leaving no listener behind in either case.
TEST_F(ProtectionBuffsTest, OnlyTheCurrentGuardiansDeathEndsTheGuardAndNoWatchOutlivesIt) {
    BattleUnit* first = Unit(game::UnitForce::Red, 3);
    BattleUnit* second = Unit(game::UnitForce::Red, 4);
    BattleUnit* third = Unit(game::UnitForce::Red, 5);
    auto guard = Guard(enemy, first, 60, 0, 5);
    guard->ExtraInit(second, 60, 0);
    EXPECT_EQ(first->onDead.ListenerCount(), 0u);
    first->ChangeHp(0, false);  // a former guardian
    EXPECT_TRUE(enemy->HasBuff(BuffType::守护增幅, false));
    second->ChangeHp(0, false);
    EXPECT_FALSE(enemy->HasBuff(BuffType::守护增幅, false));
    EXPECT_EQ(second->onDead.ListenerCount(), 0u);

    // A guard removed otherwise drops its watch too: its guardian's death reaches no later guard.
    BattleUnit* fourth = Unit(game::UnitForce::Red, 2);
    // The returned pointer is not needed here, as the carrier keeps the buff itself.
    Guard(enemy, third, 60, 0, 5);
    enemy->RemoveBuff(BuffType::守护增幅, false);
    EXPECT_EQ(third->onDead.ListenerCount(), 0u);
    Guard(enemy, fourth, 60, 0, 5);
    third->ChangeHp(0, false);
    EXPECT_TRUE(enemy->HasBuff(BuffType::守护增幅, false));
    RunFor(2);
}

// ---- formations ----

TEST_F(ProtectionBuffsTest, HoldFormationRaisesBothDefencesByItsPercentWithAGlowAtTheFeet) {
    game::UnitAttribute& a = ally->attribute();
    a.physicalDef = 800;
    a.energyDef = 600;
    auto formation = std::make_shared<game::坚守阵型>();
    // The value is a percentage of each defence: 800 becomes 880 and 600 becomes 660. Removal has
    // to give back exactly those 80 and 60.
    Add(ally, formation, game::BuffBase::ENDLESS_ROUND, 10);
    EXPECT_EQ(a.physicalDef, 880u);
    EXPECT_EQ(a.energyDef, 660u);
    engine::Transform* glow = formation->glowFX();
    ASSERT_TRUE(Spawned(glow));
    EXPECT_EQ(glow->Position(), ally->GetFootPosition());
    EXPECT_EQ(formation->buffCategory(), game::BuffCategory::Halo);
    ally->RemoveBuff(BuffType::坚守阵型, false);
    EXPECT_EQ(a.physicalDef, 800u);
    EXPECT_EQ(a.energyDef, 600u);
    EXPECT_FALSE(Spawned(glow));
}

TEST_F(ProtectionBuffsTest, RecoveryFormationRaisesHpRecoveryWithAGlowAtTheFeet) {
    ally->attribute().hpRecover = 2;
    auto formation = std::make_shared<game::恢复阵型>();
    formation->hpRecover = 5;
    // The value passed is 0 because the amount comes from the formation's own hpRecover field,
    // which must be set before the buff is added.
    Add(ally, formation, game::BuffBase::ENDLESS_ROUND, 0);
    EXPECT_FLOAT_EQ(ally->attribute().hpRecover, 7);
    engine::Transform* glow = formation->glowFX();
    ASSERT_TRUE(Spawned(glow));
    EXPECT_EQ(glow->Position(), ally->GetFootPosition());
    formation->hpRecover = 9;  // changed after Applied: the restore takes back what was added
    ally->RemoveBuff(BuffType::恢复阵型, false);
    // 7 less the 5 that was added gives 2; taking back the changed 9 would leave -2.
    EXPECT_FLOAT_EQ(ally->attribute().hpRecover, 2);
    EXPECT_FALSE(Spawned(glow));
}

}  // namespace
