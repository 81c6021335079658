/*
 * Casts the support skills 汲能治疗, 守护, 爆能护盾 and 安抚 and checks who is healed, guarded, shielded or
 * cleansed and by how much. A test places the caster, allies and usually an enemy, wounds or kills
 * some of them, and then runs the cast to its end before it reads hit points, buffs and spawned
 * effects. Hits and heals are observed through listeners that must be attached before the cast.
 * Tests that loop over several cases clear the field first, so that units of the previous case
 * cannot become targets. Two static helpers of the skills, for the heal target and the shield
 * value, are also called directly.
 */
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/AttributeBuffs.hpp"
#include "game/battle/buffs/GuardAmplification.hpp"
#include "game/battle/buffs/Shield.hpp"
#include "game/battle/skills/HealProtectionSkills.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "tests/game/battle/SupportSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

// Adds a recorder for heals to the support fixture. Besides the number of heals it keeps where the
// healed figure stood, which tells whether a caster was healed before or after walking back to its
// slot.
class HealProtectionSkillsTest : public battletest::SupportSkillsTest {
protected:
    // Heals a unit receives, with the distance of the healed unit's figure from its slot at each.
    struct Heals {
        // Declared before the subscription, so on destruction the subscription goes first and the
        // list the listener writes to goes last.
        std::vector<float> offSlot;
        engine::Subscription subscription;
    };
    static std::unique_ptr<Heals> WatchHeals(BattleUnit* unit) {
        // Allocated on the heap because the listener keeps a plain pointer to it. Returning the
        // unique_ptr moves only the ownership, so that pointer stays valid for as long as the
        // caller holds the result.
        auto heals = std::make_unique<Heals>();
        Heals* raw = heals.get();
        heals->subscription = unit->onHealed.AddListener([raw](BattleUnit* healed, BattleUnit*) {
            const engine::Vector3 d =
                healed->moveableTransform()->Position() - healed->locationTransform->Position();
            raw->offSlot.push_back(d.Magnitude());
        });
        return heals;
    }
};

// ---- 汲能治疗 ----

TEST_F(HealProtectionSkillsTest, DrainHealThatMissesHealsNobodyAndWalksBack) {
    BattleUnit* user = Caster(SkillType::汲能治疗);
    BattleUnit* ally = Unit(UnitForce::Blue, 0);
    ally->ChangeHp(200, true);
    BattleUnit* enemy = Unit(UnitForce::Red, 1);
    // Dodge high enough that the drain cannot land. With no damage dealt there is nothing to turn
    // into a heal, for the ally or for the caster.
    enemy->attribute().dodge = 10000;
    auto heals = WatchHeals(ally);
    auto self = WatchHeals(user);
    Cast(user, SkillType::汲能治疗);
    EXPECT_EQ(ally->hp, 200u);
    EXPECT_TRUE(heals->offSlot.empty());
    EXPECT_TRUE(self->offSlot.empty());
    // The caster walks to the enemy for this skill, so a miss must also bring the figure back to
    // its slot.
    EXPECT_NEAR((user->moveableTransform()->Position() - user->locationTransform->Position()).Magnitude(), 0, 1e-3);
    EXPECT_EQ(enemy->hp, BattleSandbox::ACTING_UNIT_HP);
}

TEST_F(HealProtectionSkillsTest, DrainHealHealsTheMostWoundedAllyByTwiceTheComputedPhysicalAmount) {
    BattleUnit* user = Caster(SkillType::汲能治疗);
    BattleUnit* wounded = Unit(UnitForce::Blue, 0);
    BattleUnit* scratched = Unit(UnitForce::Blue, 2);
    wounded->ChangeHp(200, true);
    scratched->ChangeHp(900, true);
    BattleUnit* enemy = Unit(UnitForce::Red, 1);
    // A shield on the target takes part of the hit; the heal still doubles the computed amount.
    auto shielded = enemy->AddBuff(BuffType::护盾, game::BuffBase::ENDLESS_ROUND, 30, false, false, -1);
    // Without critical hits and with every hit landing, the computed amount draws nothing that changes it.
    const std::uint64_t computed = game::BattleExecuter::CalculateDamage(
        game::SkillExtraInfo::Create(100, 0, game::DamageType::物理), user, enemy, game::DamageProperty::无).physicalDamage;
    // The shield holds 30, so the computed hit has to be larger; otherwise it would be absorbed
    // whole and no weakened hit could be compared.
    ASSERT_GT(computed, 30u);
    auto hits = Record(enemy);
    Cast(user, SkillType::汲能治疗);
    ASSERT_EQ(hits->taken.size(), 1u);
    // The recorded hit is what is left after the shield, while the heal uses the full amount. For
    // a computed 100 the enemy would take 70 and the ally would still gain 200.
    EXPECT_LT(hits->taken[0].physicalDamage, computed);
    EXPECT_EQ(wounded->hp, 200 + 2 * computed);
    // Only the most wounded ally gains. The lightly wounded one at 900 and the unhurt caster keep
    // their hit points.
    EXPECT_EQ(scratched->hp, 900u);
    EXPECT_EQ(user->hp, BattleSandbox::ACTING_UNIT_HP);
    EXPECT_NEAR((user->moveableTransform()->Position() - user->locationTransform->Position()).Magnitude(), 0, 1e-3);
    EXPECT_EQ(Spawned("BloodFlowerFX"), 1);
    EXPECT_EQ(Spawned("HealFX01"), 1);
}

TEST_F(HealProtectionSkillsTest, DrainHealPicksTheEarlierOfTwoEquallyWoundedAllies) {
    BattleUnit* user = Caster(SkillType::汲能治疗);
    BattleUnit* first = Unit(UnitForce::Blue, 0);
    BattleUnit* second = Unit(UnitForce::Blue, 2);
    // Equal hit points force a tie, which goes to the ally placed first. Replacing the target on
    // equality instead of only on a lower value would heal the second one.
    first->ChangeHp(500, true);
    second->ChangeHp(500, true);
    Unit(UnitForce::Red, 1);
    Cast(user, SkillType::汲能治疗);
    EXPECT_GT(first->hp, 500u);
    EXPECT_EQ(second->hp, 500u);
}

TEST_F(HealProtectionSkillsTest, DrainHealOfTheMostWoundedCasterWalksBackFirstAndExclusiveGearHealsItAgain) {
    // Runs once without gear and once with an exclusive value of 12, which makes the caster
    // receive the same heal a second time.
    for (const float exclusive : {0.0f, 12.0f}) {
        SCOPED_TRACE(exclusive);
        KillAll();
        BattleUnit* user = Caster(SkillType::汲能治疗, exclusive);
        user->ChangeHp(100, true);
        Unit(UnitForce::Blue, 0)->ChangeHp(900, true);
        BattleUnit* enemy = Unit(UnitForce::Red, 1);
        auto hits = Record(enemy);
        auto heals = WatchHeals(user);
        Cast(user, SkillType::汲能治疗);
        ASSERT_EQ(hits->taken.size(), 1u);
        // The enemy has no shield here, so the recorded damage equals the computed one and the
        // heal is twice that. At 50 damage the caster would end at 100 + 100, or at 100 + 200 with
        // the gear.
        const std::uint64_t heal = 2 * hits->taken[0].physicalDamage;
        const std::size_t times = exclusive > 0 ? 2 : 1;
        ASSERT_EQ(heals->offSlot.size(), times);
        // A distance of zero at each heal means the figure was already back in its slot when the
        // heal was applied.
        for (float off : heals->offSlot) EXPECT_NEAR(off, 0, 1e-3);
        EXPECT_EQ(user->hp, 100 + times * heal);
    }
}

TEST_F(HealProtectionSkillsTest, DrainHealRaisesItsRateByTheExclusiveValueForTheCastOnly) {
    BattleUnit* plain = Caster(SkillType::汲能治疗, 0, 0);
    BattleUnit* geared = Caster(SkillType::汲能治疗, 40, 2);
    BattleUnit* enemy = Unit(UnitForce::Red, 1);
    auto hits = Record(enemy);
    Cast(plain, SkillType::汲能治疗);
    Cast(geared, SkillType::汲能治疗);
    // The plain caster strikes before and after the geared one. If the raised rate outlived the
    // geared cast, this third hit would be larger than the first.
    Cast(plain, SkillType::汲能治疗);
    ASSERT_EQ(hits->taken.size(), 3u);
    EXPECT_GT(hits->taken[1].physicalDamage, hits->taken[0].physicalDamage);
    EXPECT_EQ(hits->taken[2].physicalDamage, hits->taken[0].physicalDamage);
}

TEST_F(HealProtectionSkillsTest, DrainHealFindsNoHealTargetWhenItsSideIsDead) {
    BattleUnit* user = Caster(SkillType::汲能治疗);
    BattleUnit* ally = Unit(UnitForce::Blue, 0);
    ally->ChangeHp(600, true);
    EXPECT_EQ(game::汲能治疗::HealTarget(*user), ally);
    // The caster now ties with the ally at 600 and wins because it was placed first; the ally's
    // lower slot number does not count.
    user->ChangeHp(600, true);
    EXPECT_EQ(game::汲能治疗::HealTarget(*user), user);  // a tie keeps the earlier unit
    Kill(ally);
    EXPECT_EQ(game::汲能治疗::HealTarget(*user), user);
    Kill(user);
    // With nobody alive on the side the search gives null, and the caster itself is no fallback.
    EXPECT_EQ(game::汲能治疗::HealTarget(*user), nullptr);
}

// ---- 守护 ----

TEST_F(HealProtectionSkillsTest, GuardBindsLivingUnguardedAlliesToTheCasterOneMoreWithExclusiveGear) {
    struct Case {
        float exclusive;
        std::size_t guarded;
    };
    for (const Case c : {Case{0, 1}, Case{8, 2}}) {
        SCOPED_TRACE(c.exclusive);
        KillAll();
        BattleUnit* user = Caster(SkillType::守护, c.exclusive, 1);
        BattleUnit* dead = Unit(UnitForce::Blue, 0);
        // Dead, already guarded, and the caster itself: three kinds of unit the skill must pass
        // over, leaving a and b as the only candidates.
        Kill(dead);
        BattleUnit* guardedAlready = Unit(UnitForce::Blue, 2);
        auto before = guardedAlready->AddBuff(BuffType::守护增幅, game::BuffBase::ENDLESS_ROUND, 1, false, false, -1);
        BattleUnit* a = Unit(UnitForce::Blue, 3);
        BattleUnit* b = Unit(UnitForce::Blue, 4);
        Unit(UnitForce::Red, 1);
        Cast(user, SkillType::守护);
        EXPECT_EQ(Buff(user, BuffType::守护增幅), nullptr);
        EXPECT_EQ(Buff(dead, BuffType::守护增幅), nullptr);
        // The earlier guard was added without a receiver. It must still have none, which shows
        // that the skill did not bind it to the caster.
        EXPECT_EQ(dynamic_cast<const game::守护增幅*>(Buff(guardedAlready, BuffType::守护增幅))->receiver(), nullptr);
        std::size_t count = 0;
        // Without gear one of the two is chosen, and the test does not care which. It therefore
        // counts the guards instead of naming the ally.
        for (BattleUnit* ally : {a, b}) {
            const auto* guard = dynamic_cast<const game::守护增幅*>(Buff(ally, BuffType::守护增幅));
            if (!guard) continue;
            ++count;
            EXPECT_EQ(guard->receiver(), user);
            EXPECT_EQ(guard->value, 1);
            EXPECT_EQ(guard->leftRound, game::BuffBase::ENDLESS_ROUND);
        }
        EXPECT_EQ(count, c.guarded);
    }
}

// The caster is alone on its side and cannot guard itself, so the cast effect plays but no effect
// appears on an ally.
TEST_F(HealProtectionSkillsTest, GuardWithoutCandidatesStillCasts) {
    BattleUnit* user = Caster(SkillType::守护);
    Unit(UnitForce::Red, 1);
    Cast(user, SkillType::守护);
    EXPECT_EQ(Spawned("CastFX01"), 1);
    EXPECT_EQ(Spawned("CastToFriendlyForceFX"), 0);
}

// ---- 爆能护盾 ----

TEST_F(HealProtectionSkillsTest, ShieldCastTwiceRefreshesEveryLivingAllyToTheNewerValue) {
    BattleUnit* user = Caster(SkillType::爆能护盾);
    BattleUnit* ally = Unit(UnitForce::Blue, 0);
    BattleUnit* dead = Unit(UnitForce::Blue, 2);
    Kill(dead);
    BattleUnit* enemy = Unit(UnitForce::Red, 1);
    user->attribute().energyDamage = 1000;
    Cast(user, SkillType::爆能护盾);
    // The second cast is deliberately the weaker one. A shield that kept the larger value would
    // stay at 500, and one that added up would reach 700.
    user->attribute().energyDamage = 400;
    Cast(user, SkillType::爆能护盾);
    for (BattleUnit* unit : {user, ally}) {
        const game::BuffBase* shield = Buff(unit, BuffType::护盾);
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->value, 200);  // 400 x 50 %, not 500 + 200
        EXPECT_EQ(shield->leftRound, game::BuffBase::ENDLESS_ROUND);
    }
    EXPECT_EQ(Buff(dead, BuffType::护盾), nullptr);
    EXPECT_EQ(Buff(enemy, BuffType::护盾), nullptr);
    EXPECT_GE(Spawned("EnergyNovaFX"), 1);  // the pool hands the first burst out again
}

TEST_F(HealProtectionSkillsTest, ShieldSpentOnAnAllyGivesOnlyAGeared60001CasterItsEnergyBonus) {
    struct Case {
        int member;
        float exclusive;
        bool bonus;
    };
    // The bonus needs both the special member id and an exclusive value: the second case lacks the
    // gear, the third has the gear on another member.
    for (const Case c : {Case{game::护盾::CASTER_MEMBER_ID, 7, true}, Case{game::护盾::CASTER_MEMBER_ID, 0, false},
                         Case{50001, 7, false}}) {
        SCOPED_TRACE(c.member);
        KillAll();
        BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::爆能护盾, Holder(c.member, c.exclusive));
        BattleUnit* ally = Unit(UnitForce::Blue, 0);
        Cast(user, SkillType::爆能护盾);
        auto* shield = ally->FindBuff<game::护盾>(false);
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(shield->source, user);
        EXPECT_EQ(Buff(user, BuffType::能量伤害增幅, true), nullptr) << "no bonus before the shield ends";
        // Takes the shield down to 0 the way absorbed damage would. The half second that follows
        // lets the emptied shield be removed and its source be rewarded.
        shield->ModifyValue(-shield->value);  // spent by one absorbed hit
        RunFor(0.5, 0.02f);
        EXPECT_EQ(Buff(ally, BuffType::护盾), nullptr);
        const game::BuffBase* bonus = Buff(user, BuffType::能量伤害增幅, true);
        ASSERT_EQ(bonus != nullptr, c.bonus);
        if (bonus) {
            EXPECT_EQ(bonus->value, 7);
        }
        // The reward goes to the unit that cast the shield, not to the one that carried it.
        EXPECT_EQ(Buff(ally, BuffType::能量伤害增幅, true), nullptr) << "the carrier gains nothing";
    }
}

TEST_F(HealProtectionSkillsTest, ShieldValueTruncatesAndStopsAtTheLargestSignedValue) {
    struct Case {
        std::uint64_t energy;
        int percent;
        int value;
    };
    // 999 x 50 % is 499.5 and is cut to 499. Three billion exceeds the largest int, 2147483647,
    // and stops there, and the largest 64-bit energy must do the same although multiplying it by
    // 100 does not fit in 64 bits.
    for (const Case c : {Case{999, 50, 499}, Case{0, 80, 0}, Case{100, 0, 0},
                         Case{std::numeric_limits<std::uint64_t>::max(), 100, std::numeric_limits<int>::max()},
                         Case{3'000'000'000ull, 100, std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(game::爆能护盾::ShieldValue(c.energy, c.percent), c.value) << c.energy << " " << c.percent;
    }
}

// ---- 安抚 ----

TEST_F(HealProtectionSkillsTest, SootheAloneCleansesTheCastersNonStackableDebuffsAndHealsIt) {
    BattleUnit* user = Caster(SkillType::安抚);
    Unit(UnitForce::Red, 1);
    user->ChangeHp(500, true);
    // The fifth argument marks a buff as stackable. The set covers two plain debuffs, a stackable
    // version of one of them and a plain improvement, of which only the first two may be removed.
    auto a = user->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0);
    auto b = user->AddBuff(BuffType::速度下降, 3, 10, false, false, 0);
    auto c = user->AddBuff(BuffType::速度下降, 3, 10, false, true, 0);
    auto d = user->AddBuff(BuffType::命中率上升, 3, 10, false, false, 0);
    RunFor(1, 0.02f);
    Cast(user, SkillType::安抚);
    EXPECT_EQ(Buff(user, BuffType::命中率下降), nullptr);
    EXPECT_EQ(Buff(user, BuffType::速度下降), nullptr);
    // The lookup with true finds the stackable speed loss, which stays although its plain twin is
    // gone.
    EXPECT_NE(Buff(user, BuffType::速度下降, true), nullptr);
    EXPECT_NE(Buff(user, BuffType::命中率上升), nullptr);
    EXPECT_EQ(user->hp, 599u);  // 0.01 x 10 x 1000 in single precision is 99.99999
    EXPECT_EQ(Spawned("SparkleAreaFX"), 1);
}

TEST_F(HealProtectionSkillsTest, SootheTreatsTheCasterAndOneLivingAllyTogether) {
    BattleUnit* user = Caster(SkillType::安抚);
    BattleUnit* ally = Unit(UnitForce::Blue, 0);
    // A dead ally is neither treated nor given an effect, so the two effects counted at the end
    // belong to the caster and the living ally.
    Kill(Unit(UnitForce::Blue, 2));
    Unit(UnitForce::Red, 1);
    for (BattleUnit* unit : {user, ally}) {
        unit->ChangeHp(300, true);
        auto weakened = unit->AddBuff(BuffType::物理防御削弱, 3, 10, false, false, 0);
    }
    RunFor(1, 0.02f);
    Cast(user, SkillType::安抚);
    for (BattleUnit* unit : {user, ally}) {
        // Both gain the same 99 points, from 300 to 399, so the heal is not divided between them.
        EXPECT_EQ(unit->hp, 399u);
        EXPECT_EQ(Buff(unit, BuffType::物理防御削弱), nullptr);
    }
    EXPECT_EQ(Spawned("SparkleAreaFX"), 2);
}

}  // namespace
