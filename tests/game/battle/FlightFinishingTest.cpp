/*
 * Runs the strafing skill 空袭 and the finishing shots 绝杀 and 高级绝杀, and checks their targets,
 * damage, effects and landing. Expected damage comes from the fixture's Expected helper and is
 * compared with what the watchers recorded. Things that show only during a cast, such as the
 * height of the flight or a floating text, are caught by a callback sampled while the cast runs.
 * Spawn counts add up over a whole test, so loops compare against a count taken earlier and clear
 * the field with KillAll before the next case.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/AttackEffects.hpp"
#include "game/battle/skills/AirRaid.hpp"
#include "game/battle/skills/FinishingShots.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/ArtilleryFinishingFixture.hpp"

using game::BattleUnit;
using game::SkillType;
using game::UnitForce;

namespace {

using FlightFinishingTest = battletest::ArtilleryFinishingFixture;

// ---- 空袭 ----

TEST_F(FlightFinishingTest, AirRaidStrafesTheBackColumnWhileAnyEnemyStandsInTheBackRow) {
    // The watchers are kept in a vector so that they outlive the loop and are still recording
    // during the cast.
    std::vector<std::unique_ptr<Hits>> front;
    for (int slot : {0, 1, 2}) front.push_back(Watch(Soft(slot)));
    auto back = Watch(Soft(4));
    BattleUnit* user = Shooter(SkillType::空袭);
    ASSERT_TRUE(Cast(user, SkillType::空袭));
    // Three bullets are fired but the column holds one unit, so there is one hit.
    EXPECT_EQ(back->taken.size(), 1u);
    for (const auto& hits : front) EXPECT_TRUE(hits->taken.empty());
    EXPECT_EQ(Spawned(user->effects().bullet), 3) << "a bullet at each cell of the column";
}

TEST_F(FlightFinishingTest, AirRaidOnTheFrontColumnShootsEmptyAndDeadCellsWithoutDamage) {
    auto living = Watch(Soft(2));
    BattleUnit* dead = Soft(0);
    Kill(dead);
    // Watched only after the kill, so that the fatal damage itself is not in the list.
    auto fallen = Watch(dead);
    auto backDead = Soft(3);
    // A dead unit in slot 3 does not count as standing in the back row, so the raid turns to the
    // front column.
    Kill(backDead);
    BattleUnit* user = Shooter(SkillType::空袭);
    ASSERT_TRUE(Cast(user, SkillType::空袭));
    EXPECT_EQ(living->taken.size(), 1u);
    EXPECT_TRUE(fallen->taken.empty());
    // The front column has a dead unit in slot 0, nobody in slot 1 and a living one in slot 2, and
    // each of these cells gets its bullet.
    EXPECT_EQ(Spawned(user->effects().bullet), 3);
}

TEST_F(FlightFinishingTest, AirRaidOfMember90002DealsTheSneakStrikePercentage) {
    struct Case {
        int member;
        float pdp;
    };
    // 70 is the ordinary percentage at the lowest level; the special member has 150 in its place.
    for (const Case c : {Case{game::空袭::SNEAK_MEMBER_ID, 150}, Case{50001, 70}}) {
        SCOPED_TRACE(c.member);
        BattleUnit* target = Soft(4);
        auto hits = Watch(target);
        BattleUnit* user = Shooter(SkillType::空袭, Member(c.member, false));
        // Pins the lowest level, so that no level addition enters the expected percentage.
        user->rarity = 1;
        const std::uint64_t expected = Expected(user, target, c.pdp, 0, game::DamageType::物理);
        ASSERT_TRUE(Cast(user, SkillType::空袭));
        ASSERT_EQ(hits->taken.size(), 1u);
        EXPECT_EQ(Amount(hits->taken[0]), expected);
        KillAll();
    }
}

TEST_F(FlightFinishingTest, FlightsPutFigureJetAndShadowBackOnBothSides) {
    for (const SkillType skill : {SkillType::空袭, SkillType::绝杀}) {
        for (const UnitForce side : {UnitForce::Blue, UnitForce::Red}) {
            SCOPED_TRACE(std::string(game::SkillTypeName(skill)) + " " + std::to_string(static_cast<int>(side)));
            // The enemy stands opposite the user and has its full 1000000 hp, far above the
            // finishing threshold, so 绝杀 fires its ordinary shot here.
            Soft(4, 1000000, side == UnitForce::Blue ? UnitForce::Red : UnitForce::Blue);
            BattleUnit* user = Shooter(skill, nullptr, side, 1);
            engine::Transform* shadow = ShadowOf(user);
            const engine::Vector3 rest = shadow->Position();
            // The user is back on the ground when the cast returns, so the highest points have to
            // be collected on the way.
            float peak = rest.y, shadowPeak = rest.y;
            ASSERT_TRUE(CastSampled(user, skill, [&] {
                peak = std::max(peak, user->moveableTransform()->Position().y);
                shadowPeak = std::max(shadowPeak, shadow->Position().y);
            }));
            EXPECT_GT(peak, rest.y + 1) << "it flew";
            EXPECT_GT(shadowPeak, rest.y) << "the shadow followed";
            EXPECT_LT(shadowPeak, peak);
            EXPECT_EQ(user->moveableTransform()->LocalPosition(), engine::Vector3::Zero());
            EXPECT_EQ(shadow->Position(), rest);
            EXPECT_EQ(Showing("EjectorFX"), 0);
            EXPECT_EQ(Showing("TrailFX"), 0);
            // Spawned keeps counting across the loops. 空袭 comes first and makes no trail; 绝杀 then
            // adds one for Blue and one for Red, giving 1 and then 2.
            EXPECT_EQ(Spawned("TrailFX"), skill == SkillType::绝杀 ? 1 + (side == UnitForce::Red) : 0);
            // The user may turn during the flight but has to end up facing the way it started.
            EXPECT_EQ(user->faceDirection(), user->initFaceDirection);
            KillAll();
        }
    }
}

// ---- 绝杀 and 高级绝杀 ----

TEST_F(FlightFinishingTest, FinishingShotsStartExactlyAtTheThresholdRaisedByExclusiveGear) {
    struct Case {
        SkillType skill;
        float exclusive;
        std::uint64_t hp;  // of 1000000
        float rate;        // 0: an ordinary shot
    };
    // The threshold is 30 % of 1000000 hp, inclusive. Gear of 5.7 raises it for 绝杀 to 35 and not
    // 35.7, since 350001 hp no longer qualifies, and lifts the multiplier from 2 to 3. 高级绝杀 has 3
    // without gear, and its threshold does not move.
    const Case cases[] = {
        {SkillType::绝杀, 0, 300000, 2},          {SkillType::绝杀, 0, 300001, 0},
        {SkillType::绝杀, 5.7f, 350000, 3},       {SkillType::绝杀, 5.7f, 350001, 0},
        {SkillType::高级绝杀, 0, 300000, 3},      {SkillType::高级绝杀, 0, 300001, 0},
        {SkillType::高级绝杀, 5.7f, 300001, 0},   {SkillType::绝杀, 0, 290000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::SkillTypeName(c.skill)) + " " + std::to_string(c.hp));
        BattleUnit* target = Soft(0, c.hp);
        auto hits = Watch(target);
        BattleUnit* user = Shooter(c.skill, c.exclusive > 0 ? MemberWith(10041, c.exclusive) : nullptr);
        user->rarity = 1;
        const game::DamageType type = c.skill == SkillType::绝杀 ? game::DamageType::能量 : game::DamageType::物理;
        // The base is 100 % at rarity 1, so a finish with rate 3 deals 300 % and an ordinary shot
        // 100 %.
        const float pdp = 100 * (c.rate > 0 ? c.rate : 1);
        const std::uint64_t expected = Expected(user, target, pdp, 0, type);
        // Baselines for this case, because the counters still hold the spawns of the cases before
        // it.
        const int sparks = Spawned("SparkFX"), casts = Spawned(BattleUnit::DEFAULT_CAST_FX);
        int texts = 0;
        // The text is gone again after a while, so the largest number seen at once is kept.
        ASSERT_TRUE(CastSampled(user, c.skill, [&] { texts = std::max(texts, TextsShown(executer, "绝！")); }));
        RunFor(0.5, 0.02f);
        ASSERT_EQ(hits->taken.size(), 1u);
        EXPECT_EQ(Amount(hits->taken[0]), expected);
        EXPECT_EQ(hits->taken[0].damageType, type);
        EXPECT_EQ(Spawned("SparkFX") - sparks, c.rate > 0 ? 1 : 0);
        EXPECT_EQ(texts, c.rate > 0 ? 1 : 0);
        if (c.skill == SkillType::高级绝杀) {
            EXPECT_EQ(Spawned(BattleUnit::DEFAULT_CAST_FX) - casts, c.rate > 0 ? 0 : 1) << "a finish skips the cast";
        }
        KillAll();
    }
}

TEST_F(FlightFinishingTest, AdvancedFinishingShotWaitsHalfASecondAfterItsSparkBeforeShooting) {
    // 100000 of 1000000 hp is 10 %, well below the threshold, so this shot is a finish.
    Soft(0, 100000);
    BattleUnit* user = Shooter(SkillType::高级绝杀);
    // -1 stands for "not seen yet", which keeps the first sighting from being overwritten by later
    // samples.
    double spark = -1, aim = -1;
    ASSERT_TRUE(CastSampled(user, SkillType::高级绝杀, [&] {
        if (spark < 0 && Spawned("SparkFX") > 0) spark = engine::Time::ElapsedTime();
        engine::AnimationState* state = user->animator->animationState();
        if (aim < 0 && state && state->GetCurrent(game::SimpleSkeletonAnimator::AIM_TRACK))
            aim = engine::Time::ElapsedTime();
    }));
    ASSERT_GE(spark, 0);
    ASSERT_GE(aim, 0);
    // Sampling can notice the spark up to one step of 0.02 s late, which makes the measured pause
    // look shorter; 1e-6 absorbs rounding.
    EXPECT_GE(aim - spark, 0.5 - 0.02 - 1e-6) << "the shot starts after the pause";
    EXPECT_LT(aim - spark, 0.6);
    EXPECT_EQ(Spawned(BattleUnit::DEFAULT_CAST_FX), 0);
}

TEST_F(FlightFinishingTest, OfEqualLowestRatiosTheEarliestUnitIsFinished) {
    for (const SkillType skill : {SkillType::绝杀, SkillType::高级绝杀}) {
        SCOPED_TRACE(game::SkillTypeName(skill));
        auto healthy = Watch(Soft(0, 900000));
        // Created before the unit in slot 1 but standing in a higher slot, so the tie has to be
        // settled by order of creation and not by slot number. At 50 % neither is low enough for a
        // finish.
        auto earliest = Watch(Soft(4, 500000));
        auto later = Watch(Soft(1, 500000));
        ASSERT_TRUE(Cast(Shooter(skill), skill));
        RunFor(0.5, 0.02f);
        EXPECT_EQ(earliest->taken.size(), 1u);
        EXPECT_TRUE(later->taken.empty());
        EXPECT_TRUE(healthy->taken.empty());
        KillAll();
    }
}

TEST_F(FlightFinishingTest, ThresholdsCompareExactlyInIntegers) {
    struct Case {
        std::uint64_t hp, maxHp;
        int percent;
        bool atOrBelow;
    };
    // The results match hp x 100 <= maxHp x percent: for 1 of 3, 100 <= 99 fails and 100 <= 102
    // holds. The ~0 cases rule out plain 64-bit products: ~0 x 100 would wrap to 2^64 - 100 and ~0
    // x 99 to 2^64 - 99, making the last case true.
    const Case cases[] = {
        {30, 100, 30, true},     {31, 100, 30, false},  {3, 10, 30, true},  {0, 0, 0, true},
        {1, 3, 33, false},       {1, 3, 34, true},      {5, 7, -1, false},  {~0ull, ~0ull, 100, true},
        {~0ull, ~0ull, 99, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::绝杀::AtOrBelow(c.hp, c.maxHp, c.percent), c.atOrBelow) << c.hp << "/" << c.maxHp;
}

// ---- descriptions and levels ----

TEST_F(FlightFinishingTest, LevelsRaiseOnlyThePercentagesOfTheDescriptions) {
    // Each text is cut down to its first inserted value, so the comparison sees the percentage and
    // its colour and nothing else.
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-迫击炮":"{0}","技能说明-高级迫击炮":"{0}","技能说明-高级制裁":"{0}",
                    "技能说明-空袭":"{0}","技能说明-绝杀":"{0}","技能说明-高级绝杀":"{0}",
                    "技能说明-高级净化射击":"{0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    struct Case {
        SkillType skill;
        engine::Color color;
        int levels[3];
    };
    const Case cases[] = {
        {SkillType::迫击炮, ColorDefine::PHYSICAL_DAMAGE_COLOR, {100, 110, 130}},
        {SkillType::高级迫击炮, ColorDefine::PHYSICAL_DAMAGE_COLOR, {100, 110, 130}},
        {SkillType::高级制裁, ColorDefine::PHYSICAL_DAMAGE_COLOR, {100, 110, 130}},
        {SkillType::空袭, ColorDefine::PHYSICAL_DAMAGE_COLOR, {70, 80, 90}},
        {SkillType::绝杀, ColorDefine::PHYSICAL_DAMAGE_COLOR, {100, 110, 130}},
        {SkillType::高级绝杀, ColorDefine::PHYSICAL_DAMAGE_COLOR, {100, 110, 130}},
        {SkillType::高级净化射击, ColorDefine::MIX_DAMAGE_COLOR, {50, 55, 60}},
    };
    // One rarity for each level: 1 gives level 0, 7 gives level 1 and 9 gives level 2.
    const int rarities[] = {1, 7, 9};
    for (const Case& c : cases) {
        game::SkillBase* skill = game::SkillFactory::FindSkill(c.skill);
        ASSERT_EQ(skill->skillType, c.skill);
        for (int level = 0; level < 3; ++level) {
            // The description reads the values last refreshed on the shared skill, so this has to
            // come first on every pass.
            skill->RefreshData(rarities[level]);
            EXPECT_EQ(skill->GetDescription(),
                      StringExtensions::Colorful(std::to_string(c.levels[level]) + "%", c.color))
                << game::SkillTypeName(c.skill) << " level " << level;
        }
    }
}

TEST_F(FlightFinishingTest, TopLevelFinishesAndShellsWithTheSameThresholdsAndCounts) {
    // At level 2 the threshold stays 30 % and the multiplier 2: 130 % × 2.
    BattleUnit* target = Soft(0, 300000);
    auto hits = Watch(target);
    BattleUnit* user = Shooter(SkillType::绝杀);
    user->rarity = 9;
    const std::uint64_t expected = Expected(user, target, 260, 0, game::DamageType::能量);
    ASSERT_TRUE(Cast(user, SkillType::绝杀));
    RunFor(0.5, 0.02f);
    ASSERT_EQ(hits->taken.size(), 1u);
    EXPECT_EQ(Amount(hits->taken[0]), expected);
    // Clears the first target, so that the six units created next are the mortar's whole choice.
    KillAll();
    std::vector<std::unique_ptr<Hits>> shelled;
    for (int slot : {0, 1, 2, 3, 4, 5}) shelled.push_back(Watch(Soft(slot)));
    BattleUnit* mortar = Shooter(SkillType::高级迫击炮);
    mortar->rarity = 9;
    ASSERT_TRUE(Cast(mortar, SkillType::高级迫击炮));
    std::size_t struck = 0;
    for (const auto& h : shelled) struck += h->taken.size();
    // Five hits on six units. Which unit is spared is left open, so the hits are summed instead of
    // checked slot by slot.
    EXPECT_EQ(struck, 5u) << "the count does not grow with the level";
}

}  // namespace
