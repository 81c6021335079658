/*
 * Checks a shot that first strips buffs from its target and debuffs from its own side, and then
 * strikes harder for each one removed. The tests add buffs through tasks, let time run until these
 * have taken effect, compute the expected damage from a percentage and compare it with the
 * recorded hits. The order matters: recorders are attached before the cast, and the loops clear
 * their units at the end of each pass.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/AdvancedPurifyingShot.hpp"
#include "tests/game/battle/ArtilleryFinishingFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

using AdvancedPurifyingShotTest = battletest::ArtilleryFinishingFixture;

constexpr SkillType SHOT = SkillType::高级净化射击;

// Six effects go: three buffs on the front enemy, one debuff on the caster and two on the unit
// that receives the caster's data share. The rate is therefore 50 + 6 x 10 = 110 percent, for the
// physical and the energy part alike. The unit behind carries nothing itself but is struck at the
// same raised rate.
TEST_F(AdvancedPurifyingShotTest, SixRemovedBuffsRaiseBothHitsBySixTimesTheExtraPercentage) {
    BattleUnit* user = Shooter(SHOT);
    BattleUnit* receiver = Soft(0, 1000000, UnitForce::Blue);
    BattleUnit* front = Soft(1);
    BattleUnit* behind = Soft(4);
    auto share = std::make_shared<game::数据分享>();
    share->Init(user);
    share->AddReceiver(receiver);
    // The tasks are kept while the buffs are being added; the second of running time below lets
    // them take effect before anything is counted.
    std::vector<engine::Task<void>> adds;
    adds.push_back(user->AddBuff(share, game::BuffBase::ENDLESS_ROUND, 10, false));
    adds.push_back(front->AddBuff(BuffType::命中率上升, 3, 10, false, false, 0));
    adds.push_back(front->AddBuff(BuffType::速度上升, 3, 10, false, true, 0));  // stackable counts alike
    adds.push_back(front->AddBuff(BuffType::暴击率上升, 3, 10, false, false, 0));
    adds.push_back(front->AddBuff(BuffType::速度下降, 3, 10, false, false, 0));  // an enemy's debuff stays
    adds.push_back(front->AddBuff(BuffType::狩猎准备, 3, 10, false, false, 0));  // neutral: stays
    adds.push_back(user->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0));
    adds.push_back(user->AddBuff(BuffType::速度上升, 3, 10, false, false, 0));  // the caster's own stays
    adds.push_back(receiver->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0));
    adds.push_back(receiver->AddBuff(BuffType::速度下降, 3, 10, false, true, 0));
    RunFor(1, 0.02f);
    // The count of six depends on this link: without the receiver, its two debuffs would not be
    // removed and the rate would be 90.
    ASSERT_EQ(share->GetReceivers(), std::vector<BattleUnit*>{receiver});
    const std::uint64_t expected = Expected(user, front, 50 + 6 * 10, 50 + 6 * 10, game::DamageType::混合);
    auto frontHits = Clock(front), behindHits = Clock(behind);
    ASSERT_TRUE(Cast(user, SHOT));
    ASSERT_EQ(frontHits->taken.size(), 1u);
    ASSERT_EQ(behindHits->taken.size(), 1u);
    EXPECT_EQ(Amount(frontHits->taken[0]), expected);
    EXPECT_EQ(Amount(behindHits->taken[0]), expected);
    EXPECT_EQ(frontHits->taken[0].uuid, behindHits->taken[0].uuid) << "one record for both hits";
    EXPECT_EQ(frontHits->taken[0].damageType, game::DamageType::混合);
    // The small tolerance absorbs rounding when two floating-point times are subtracted.
    EXPECT_GE(behindHits->at[0] - frontHits->at[0], 0.1 - 1e-6) << "the second after the first's 100 ms";
    // The flag in each lookup repeats the stackable flag the buff was added with, so a stackable
    // buff is looked for as stackable.
    EXPECT_EQ(front->FindBuff(BuffType::命中率上升, false), nullptr);
    EXPECT_EQ(front->FindBuff(BuffType::速度上升, true), nullptr);
    EXPECT_NE(front->FindBuff(BuffType::速度下降, false), nullptr);
    EXPECT_NE(front->FindBuff(BuffType::狩猎准备, false), nullptr);
    EXPECT_NE(user->FindBuff(BuffType::速度上升, false), nullptr);
    // The data share is itself a buff on the caster and has to survive the purge.
    EXPECT_NE(user->FindBuff(BuffType::数据分享, false), nullptr);
    EXPECT_EQ(user->FindBuff(BuffType::命中率下降, false), nullptr);
    EXPECT_EQ(receiver->FindBuff(BuffType::速度下降, true), nullptr);
    EXPECT_EQ(Spawned("PurifyExplosionFX"), 2);
}

// With no buffs about, the rate stays at 50 and only the number of units struck varies. Slot 0
// with slot 3 alive gives two hits; slot 4 is in the back row, so slot 3 beside it is spared; and
// a dead unit in slot 3 is not struck either.
TEST_F(AdvancedPurifyingShotTest, NothingToPurifyOrNobodyBehindStrikesAtTheBaseRate) {
    struct Case {
        int target, other;
        bool otherDead;
        int struck;
    };
    // Front with a living unit behind; a back-line target; a front one with a dead unit behind.
    for (const Case c : {Case{0, 3, false, 2}, Case{4, 3, false, 1}, Case{0, 3, true, 1}}) {
        SCOPED_TRACE(c.target);
        BattleUnit* user = Shooter(SHOT);
        BattleUnit* target = Soft(c.target);
        BattleUnit* other = Soft(c.other);
        if (c.otherDead) Kill(other);
        const std::uint64_t expected = Expected(user, target, 50, 50, game::DamageType::混合);
        auto targetHits = Watch(target), otherHits = Watch(other);
        // Effects are counted over the whole test, so each pass compares against the count before
        // its own cast.
        const int bursts = Spawned("PurifyExplosionFX");
        ASSERT_TRUE(Cast(user, SHOT));
        ASSERT_EQ(targetHits->taken.size(), 1u);
        EXPECT_EQ(Amount(targetHits->taken[0]), expected);
        EXPECT_EQ(otherHits->taken.size(), c.struck == 2 ? 1u : 0u);
        EXPECT_EQ(Spawned("PurifyExplosionFX") - bursts, c.struck);
        // Without this, units of the finished pass could be picked as targets in the next one.
        KillAll();
    }
}

// Both parts grow with the level: one removed debuff gives 50 + 10 = 60, then 55 + 11 = 66, then
// 60 + 12 = 72 percent.
TEST_F(AdvancedPurifyingShotTest, LevelsRaiseTheBaseAndThePerBuffPercentage) {
    struct Case {
        int rarity;
        float percent;  // one debuff removed
    };
    for (const Case c : {Case{1, 50 + 10}, Case{7, 55 + 11}, Case{9, 60 + 12}}) {
        SCOPED_TRACE(c.rarity);
        BattleUnit* user = Shooter(SHOT);
        user->rarity = c.rarity;
        // A back-row target keeps it to a single hit, so only the percentage is under test.
        BattleUnit* target = Soft(4);
        auto debuff = user->AddBuff(BuffType::命中率下降, 3, 10, false, false, 0);
        RunFor(0.5, 0.02f);
        const std::uint64_t expected = Expected(user, target, c.percent, c.percent, game::DamageType::混合);
        auto hits = Watch(target);
        ASSERT_TRUE(Cast(user, SHOT));
        ASSERT_EQ(hits->taken.size(), 1u);
        EXPECT_EQ(Amount(hits->taken[0]), expected);
        KillAll();
    }
}

// A dead enemy is on the field, so the skill has to look for living ones and not merely for an
// empty team. The cast still counts as successful, but not even the default cast effect is
// spawned.
TEST_F(AdvancedPurifyingShotTest, NoEnemyEndsBeforeAnyAnimation) {
    Kill(Soft(0));
    BattleUnit* user = Shooter(SHOT);
    const int casts = Spawned(BattleUnit::DEFAULT_CAST_FX);
    ASSERT_TRUE(Cast(user, SHOT));
    EXPECT_EQ(Spawned(BattleUnit::DEFAULT_CAST_FX), casts);
}

}  // namespace
