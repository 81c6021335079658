/*
 * Checks the gunner career: a critical skill hit can turn the next bullet into a special one, the
 * first hit after a reload heals, and a suit grants a lasting buff. The first two effects work
 * once per magazine and are armed again by the reload, so the tests trigger them twice and then
 * reload. Events are invoked directly where only the hook matters; full turns are played where the
 * bullet index does.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/actors/GunnerBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/FireLance.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/ReloadFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

using GunnerCareerTest = battletest::ReloadCareerFixture;

TEST_F(GunnerCareerTest, GunnerCriticalSkillHitLoadsTheNextBulletOncePerMagazine) {
    Target(0);
    BattleUnit* gunner = Unit(UnitForce::Blue, 0, Career::枪炮手, SkillType::普通攻击, 10);
    auto* behaviour = Behaviour<game::BB_枪炮手>(gunner);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->replaceBulletProb(), 90);
    game::BattleBehaviourRunner* runner = gunner->behaviourRunner();
    // Raised for each simulated hit so that no two of them share an id.
    std::int64_t uuid = 1000;
    // With a chance of 90 %, ten misses in a row are next to impossible, so an unchanged bullet
    // means normal attacks are left out altogether.
    for (int attempt = 0; attempt < 10; ++attempt) {
        game::DamageInfo normal = Critical(++uuid, true);
        gunner->onCritical.Invoke(gunner, normal);
    }
    EXPECT_FALSE(Special(gunner, 1)) << "a normal attack never changes a bullet";
    // While bullet 0 fires, the bullet after it becomes special.
    EXPECT_GT(CriticalUntilSpecial(gunner, uuid, 1, 20), 0);
    // The mark is removed by hand but the magazine's one chance stays used. Otherwise the next
    // check could not tell a refused change from a bullet that was special already.
    runner->bulletItems()[1]->SetIsSpecial(false);
    EXPECT_EQ(CriticalUntilSpecial(gunner, uuid, 1, 20), 0) << "a second one in the magazine changes nothing";

    // These three turns use up the magazine, and the reload that follows restores the chance.
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(Turn(gunner));  // the skill, two normal bullets
    WaitReloaded(gunner);
    ASSERT_EQ(runner->currentBulletIndex, 0);
    EXPECT_GT(CriticalUntilSpecial(gunner, uuid, 1, 20), 0) << "after the reload it can again";
}

TEST_F(GunnerCareerTest, GunnerSkillThatHitsCriticallyFiresAgainAtTheNextAction) {
    auto hits = Watch(Target(0));
    BattleUnit* gunner = Unit(UnitForce::Blue, 0, Career::枪炮手, SkillType::汲能火矛, 10, 0, nullptr,
                              [](game::UnitAttribute& a) {
                                  // Every hit is critical, so the three missiles of the first cast
                                  // give the career its chance to change bullet 1.
                                  a.cri = 100;
                                  a.criDamage = 150;
                                  a.physicalDamage = 100;
                              });
    ASSERT_TRUE(Turn(gunner));
    EXPECT_EQ(hits->taken.size(), 3u);
    ASSERT_TRUE(Special(gunner, 1));
    ASSERT_TRUE(Turn(gunner));
    EXPECT_EQ(hits->taken.size(), 6u) << "the skill's three missiles again";
    // The repeated skill takes the place of bullet 1 and uses it up; no bullet is added to the
    // magazine.
    EXPECT_EQ(gunner->behaviourRunner()->currentBulletIndex, 2);
}

TEST_F(GunnerCareerTest, GunnerFirstHitAfterEachReloadHealsItsEnergyShare) {
    struct Case {
        int passive;
        std::uint64_t healed;
    };
    // 0.12 x 1000 is 119.99999 in single precision.
    const Case cases[] = {{0, 0}, {1, 20}, {3, 60}, {5, 119}};
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passive);
        BattleUnit* gunner = Unit(UnitForce::Blue, slot++, Career::枪炮手, SkillType::普通攻击, 1, c.passive);
        gunner->ChangeHp(500000, true);
        game::DamageInfo hit;
        hit.energyDamage = 1000;
        hit.physicalDamage = 5000;
        gunner->onInflictDamage.Invoke(gunner, hit);
        EXPECT_EQ(gunner->attribute().hp, 500000 + c.healed);
        gunner->onInflictDamage.Invoke(gunner, hit);
        EXPECT_EQ(gunner->attribute().hp, 500000 + c.healed) << "the second hit heals nothing";
        // Called directly to arm the heal again without playing the magazine out, so the total
        // becomes two heals, 120 at level 3.
        Behaviour<game::BB_枪炮手>(gunner)->OnReload();
        gunner->onInflictDamage.Invoke(gunner, hit);
        EXPECT_EQ(gunner->attribute().hp, 500000 + 2 * c.healed);
    }
}

TEST_F(GunnerCareerTest, GunnerWithHeldBreathSuitTakesItsBuffAfterAnAction) {
    Target(0);
    BattleUnit* gunner = Unit(UnitForce::Blue, 0, Career::枪炮手, SkillType::普通攻击, 1, 0, Wearing(1));
    ASSERT_TRUE(Turn(gunner));
    // The suit's buff arrives after the action and has no round limit, so it does not run out by
    // itself.
    const game::BuffBase* held = gunner->FindBuff(BuffType::屏息凝神, false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->value, 100);
    EXPECT_EQ(held->leftRound, game::BuffBase::ENDLESS_ROUND);
}

TEST_F(GunnerCareerTest, DescriptionCarriesTheCareerValue) {
    // The placeholder takes the bullet replacement chance, which is 60 at rarity 8 against 90 at
    // rarity 10.
    EXPECT_EQ(DescribeWith<game::BB_枪炮手>("职业说明-枪炮手", "G{0}", Career::枪炮手, 8), "G60");
}

}  // namespace
