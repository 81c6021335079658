/*
 * Casts four explosive skills from one blue unit at red targets and checks the hits, their timing,
 * the debuffs left behind and what is restored afterwards. Shooter and Target make the units,
 * Watch and Clock record hits as they are applied, and CastTiming notes when an effect appears.
 * The recorders must be attached before the cast, since they see nothing that happened earlier.
 * Hits that belong to one attack are recognised by their shared uuid.
 */
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/skills/RocketsAndBlasts.hpp"
#include "tests/game/battle/SkillRunFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

class RocketsAndBlastsTest : public battletest::SkillRunFixture {
protected:
    // Fixed attack values of 100 keep the expected numbers simple. Without `member` the unit has
    // no exclusive gear, which several of these skills check for.
    BattleUnit* Shooter(SkillType skill, std::shared_ptr<game::CharacterData> member = nullptr) {
        return Unit(UnitForce::Blue, 1, Career::突击兵, skill, 1, 0, std::move(member), [](game::UnitAttribute& a) {
            a.physicalDamage = 100;
            a.energyDamage = 100;
        });
    }
    // The game time of each spawn of the effect during the cast, and whether the cast ended well.
    bool CastTiming(BattleUnit* user, SkillType type, const std::string& effect, std::vector<double>& at) {
        // Compares the number of spawns so far with the times already noted, so two spawns seen in
        // one sample get the same time. `at` has to start empty, and spawns of that effect from
        // before the cast would be counted as well.
        return CastSampled(user, type, [&] {
            while (static_cast<int>(at.size()) < Spawned(effect)) at.push_back(engine::Time::ElapsedTime());
        });
    }
};

TEST_F(RocketsAndBlastsTest, RocketVolleyIsOneAttackAtEachOfThreeEnemies) {
    std::vector<std::unique_ptr<Timed>> hits;
    // Four targets for three rockets, so one of them has to be left out.
    for (int slot : {0, 1, 2, 4}) hits.push_back(Clock(Target(slot)));
    std::vector<double> launched;
    ASSERT_TRUE(CastTiming(Shooter(SkillType::火箭弹), SkillType::火箭弹, "RocketMissileFX", launched));
    ASSERT_EQ(launched.size(), 3u);
    // The small tolerance covers rounding in the difference of two clock readings.
    EXPECT_GE(launched[1] - launched[0], 0.2 - 1e-6);
    EXPECT_GE(launched[2] - launched[1], 0.2 - 1e-6);
    std::set<std::int64_t> attacks;
    int struck = 0;
    double lastHit = 0;
    for (const auto& timed : hits) {
        // At most one hit per target, together with the total of 3 below, shows that the rockets
        // struck three different enemies.
        EXPECT_LE(timed->taken.size(), 1u);
        struck += static_cast<int>(timed->taken.size());
        for (const game::DamageInfo& damage : timed->taken) attacks.insert(damage.uuid);
        for (double at : timed->at) lastHit = std::max(lastHit, at);
    }
    EXPECT_EQ(struck, 3);
    EXPECT_EQ(attacks.size(), 1u) << "every rocket carries the volley's identity";
    EXPECT_GT(lastHit, launched[2]) << "the action waited for the third rocket's hit";
}

TEST_F(RocketsAndBlastsTest, IncendiaryShellBurnsWithTheExclusiveValueAndOneIdentity) {
    BattleUnit* fresh = Target(0);
    BattleUnit* burning = Target(1);
    auto freshHits = Watch(fresh);
    auto burningHits = Watch(burning);
    // The ignite already held starts with numbers other than the expected ones, so finding value
    // 25 and 2 rounds after the cast proves that it was refreshed.
    burning->AddBuff(BuffType::点燃, 1, 7, false, false, -1).Forget();
    const game::BuffBase* held = burning->FindBuff(BuffType::点燃, false);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(Cast(Shooter(SkillType::燃烧弹, MemberWith(28001, 5)), SkillType::燃烧弹));
    for (BattleUnit* target : {fresh, burning}) {
        const game::BuffBase* ignite = target->FindBuff(BuffType::点燃, false);
        ASSERT_NE(ignite, nullptr);
        // The base value of 20, seen in the test without gear, plus the exclusive value of 5.
        EXPECT_EQ(ignite->value, 25);
        EXPECT_EQ(ignite->leftRound, 2);
        const game::BuffBase* hitDown = target->FindBuff(BuffType::命中率下降, false);
        ASSERT_NE(hitDown, nullptr);
        EXPECT_EQ(hitDown->value, 30);
        EXPECT_EQ(hitDown->leftRound, 2);
    }
    // Comparing the pointers shows that the existing buff was updated in place and not replaced by
    // a new one.
    EXPECT_EQ(burning->FindBuff(BuffType::点燃, false), held) << "the burning target keeps its ignite";
    ASSERT_EQ(freshHits->taken.size(), 1u);
    ASSERT_EQ(burningHits->taken.size(), 1u);
    EXPECT_EQ(freshHits->taken[0].uuid, burningHits->taken[0].uuid);
    // One fire field for each of the two targets.
    EXPECT_EQ(Spawned("FireFieldFX"), 2);
}

// The counterpart of the geared cast: the ignite stays at its base value of 20, and the hit rate
// debuff is missing because it depends on the gear.
TEST_F(RocketsAndBlastsTest, IncendiaryShellWithoutGearAddsNoHitRateDown) {
    BattleUnit* target = Target(0);
    ASSERT_TRUE(Cast(Shooter(SkillType::燃烧弹), SkillType::燃烧弹));
    ASSERT_NE(target->FindBuff(BuffType::点燃, false), nullptr);
    EXPECT_EQ(target->FindBuff(BuffType::点燃, false)->value, 20);
    EXPECT_FALSE(target->HasBuff(BuffType::命中率下降, false));
}

TEST_F(RocketsAndBlastsTest, MissileHitsEveryEnemyOncePhysical400msAfterLanding) {
    std::vector<std::unique_ptr<Timed>> hits;
    for (int slot : {0, 3, 5}) hits.push_back(Clock(Target(slot)));
    std::vector<double> landed;
    ASSERT_TRUE(CastTiming(Shooter(SkillType::导弹来了), SkillType::导弹来了, "NukeExplosionFX", landed));
    // One explosion serves all three targets, so their hits are timed against the same moment.
    ASSERT_EQ(landed.size(), 1u);
    std::set<std::int64_t> attacks;
    for (const auto& timed : hits) {
        ASSERT_EQ(timed->taken.size(), 1u) << "no follow-up shot without exclusive gear";
        EXPECT_EQ(timed->taken[0].damageType, game::DamageType::物理) << "the row says energy";
        // Waits end on frame boundaries; a process's first battle may run a frame or two late.
        EXPECT_NEAR(timed->at[0] - landed[0], 0.4, 0.05);
        attacks.insert(timed->taken[0].uuid);
    }
    EXPECT_EQ(attacks.size(), 1u);
    // The background is given time to fade back before its alpha is read.
    RunFor(1, 0.02f);
    EXPECT_EQ(executer->blackScreen()->Alpha(), 0) << "the background is restored";
}

TEST_F(RocketsAndBlastsTest, MissileFollowUpShotDealsTheExclusiveValue) {
    BattleUnit* enemy = Target(0);
    auto hits = Watch(enemy);
    ASSERT_TRUE(Cast(Shooter(SkillType::导弹来了, MemberWith(10041, 30)), SkillType::导弹来了));
    // The missile comes first and the follow-up second. They are separate attacks with different
    // identities, unlike the hits of the missile itself, which share one.
    ASSERT_EQ(hits->taken.size(), 2u);
    const game::DamageInfo& missile = hits->taken[0];
    const game::DamageInfo& shot = hits->taken[1];
    EXPECT_NE(missile.uuid, shot.uuid);
    EXPECT_EQ(shot.damageType, game::DamageType::能量) << "the shot takes the row's type";
    // 120 % against 30 % of the same attack, before defences of 0.
    EXPECT_NEAR(static_cast<double>(missile.physicalDamage) / 4.0, static_cast<double>(shot.physicalDamage), 1.0);
}

// A listener that throws while the hit is applied must not leave the screen dark. The error ends
// up in the log and the cast still completes successfully, as Finish requires.
TEST_F(RocketsAndBlastsTest, AFailingMissileRestoresTheBackground) {
    BattleUnit* enemy = Target(0);
    auto failing = enemy->onInjured.AddListener([](BattleUnit*, game::DamageInfo&) { throw std::runtime_error("boom"); });
    testsupport::LogCapture logs;
    auto cast = game::SkillFactory::FindSkill(SkillType::导弹来了)->Execute(Shooter(SkillType::导弹来了), false);
    // Proves that the background was dark at some point; otherwise the final check for 0 would
    // also pass if it had never been dimmed.
    ASSERT_TRUE(RunUntil([&] { return executer->blackScreen()->Alpha() > 0.99f; }, 5, 0.02f)) << "darkened";
    ASSERT_TRUE(Finish(cast));
    EXPECT_TRUE(logs.Contains("boom"));
    RunFor(1, 0.02f);
    EXPECT_EQ(executer->blackScreen()->Alpha(), 0);
}

// The base debuff is 20 for 2 rounds. An android gets a third round even without gear, a machine
// gets it just with gear, and for both the gear raises the value by 30 to 50. Gear alone does
// nothing against a plain target.
TEST_F(RocketsAndBlastsTest, InternalBlastDebuffByTargetKind) {
    struct Case {
        const char* name;
        bool android, machine;
        float exclusive;
        int rounds;
        int value;
    };
    const Case cases[] = {{"plain", false, false, 30, 2, 20},   {"android", true, false, 0, 3, 20},
                          {"android geared", true, false, 30, 3, 50}, {"machine", false, true, 0, 2, 20},
                          {"machine geared", false, true, 30, 3, 50}};
    for (const Case& c : cases) {
        BattleUnit* target = Target(0);
        if (c.android) target->careerConfig->baseCareer = Career::仿生人;
        if (c.machine) target->unitConfig()->raceType = game::RaceType::机械;
        BattleUnit* user = Shooter(SkillType::内部爆破, c.exclusive > 0 ? MemberWith(41001, c.exclusive) : nullptr);
        ASSERT_TRUE(Cast(user, SkillType::内部爆破)) << c.name;
        const game::BuffBase* debuff = target->FindBuff(BuffType::能量防御削弱, false);
        ASSERT_NE(debuff, nullptr) << c.name;
        EXPECT_EQ(debuff->leftRound, c.rounds) << c.name;
        EXPECT_EQ(debuff->value, c.value) << c.name;
        // Both units are taken out of the fight, so the next case's cast cannot pick the old
        // target.
        target->ChangeHp(0, true);
        user->ChangeHp(0, true);
    }
}

// The user borrows the target's 500 energy damage on top of its own 100 for the length of the
// cast. The amount must be remembered when it is added: in the last case the target's value
// becomes 9000 on the hit, and subtracting that would not lead back to 100.
TEST_F(RocketsAndBlastsTest, InternalBlastTakesBackExactlyTheEnergyItAdded) {
    struct Case {
        const char* name;
        std::uint64_t targetHp;
        bool targetChanges;
    };
    for (const Case c : {Case{"survives", 1000000, false}, Case{"dies", 1, false}, Case{"changes", 1000000, true}}) {
        BattleUnit* target = Target(0, c.targetHp);
        target->attribute().energyDamage = 500;
        // Declared outside the `if` so that the listener is still attached while the cast runs.
        engine::Subscription change;
        if (c.targetChanges)
            change = target->onInjured.AddListener(
                [target](BattleUnit*, game::DamageInfo&) { target->attribute().energyDamage = 9000; });
        BattleUnit* user = Shooter(SkillType::内部爆破);
        // The raise is gone when the cast has ended, so the highest value seen while sampling is
        // kept: 100 + 500 = 600.
        std::uint64_t during = 0;
        ASSERT_TRUE(CastSampled(user, SkillType::内部爆破,
                                [&] { during = std::max(during, user->attribute().energyDamage); }))
            << c.name;
        EXPECT_EQ(during, 600u) << c.name;
        EXPECT_EQ(user->attribute().energyDamage, 100u) << c.name;
        target->ChangeHp(0, true);
        user->ChangeHp(0, true);
    }
}

// No red unit is placed, and the task must already be done when Execute returns, without the clock
// moving. The cast effect must not show either.
TEST_F(RocketsAndBlastsTest, NoEnemyEndsAtOnce) {
    for (SkillType type : {SkillType::火箭弹, SkillType::燃烧弹, SkillType::导弹来了, SkillType::内部爆破}) {
        auto cast = game::SkillFactory::FindSkill(type)->Execute(Shooter(type), false);
        EXPECT_TRUE(cast.IsDone()) << game::SkillTypeName(type);
    }
    EXPECT_EQ(Spawned("CastFX01"), 0);
}

}  // namespace
