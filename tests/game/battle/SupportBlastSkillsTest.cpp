/*
 * Casts four skills, 近身防护, 闪光弹, 超级爆破 and 自由开火, in a sandbox battle and judges them by what they
 * leave behind: buffs on units, hits recorded by a watcher, effects counted by name and texts
 * shown. A test places its units first, attaches its watchers next and casts last. Where a chance
 * or a count has to be certain, the skill is registered again with a changed value before the
 * cast. Two parameterised suites repeat a body for stun chances and for rarities, the latter
 * reading the numbers out of the skill descriptions.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/SupportBlastSkills.hpp"
#include "tests/game/battle/SupportBlastFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

using SupportBlastSkillsTest = battletest::SupportBlastFixture;

TEST_F(SupportBlastSkillsTest, CloseGuardWithoutDataShareAddsNothing) {
    Enemy(0);
    BattleUnit* user = Caster(SkillType::近身防护, 0);
    ASSERT_TRUE(Cast(user, SkillType::近身防护));
    EXPECT_TRUE(user->buffs().empty());
}

// The caster is not among the receivers handed to the share, yet the loop below expects both buffs
// on it too. The share has to be on the caster before the cast, as the test above shows that
// nothing is added without it.
TEST_F(SupportBlastSkillsTest, CloseGuardGivesBothBuffsToTheReceiversAndTheCasterSelfAdded) {
    Enemy(0);
    BattleUnit* a = Caster(SkillType::普通攻击, 0);
    BattleUnit* b = Caster(SkillType::普通攻击, 2);
    BattleUnit* user = Caster(SkillType::近身防护, 4);
    auto share = std::make_shared<game::数据分享>();
    share->AddReceivers({a, b});
    user->AddBuff(share, 3, 0, false).Forget();
    ASSERT_TRUE(Cast(user, SkillType::近身防护));
    for (BattleUnit* unit : {a, b, user}) {
        for (auto [type, value] : {std::pair{BuffType::物理防御增幅, 20}, std::pair{BuffType::能量防御增幅, 25}}) {
            const game::BuffBase* buff = unit->FindBuff(type, false);
            ASSERT_NE(buff, nullptr);
            EXPECT_EQ(buff->value, value);
            EXPECT_EQ(buff->leftRound, 2);
            // The flag is true only where caster and holder are the same unit, so it tells the
            // caster's own copy from those given to a and b.
            EXPECT_EQ(buff->justAddBySelf, unit == user);
        }
    }
}

TEST_F(SupportBlastSkillsTest, FlashGrenadeHitsTheFrontRowWhileItLivesThenTheBackRow) {
    BattleUnit* front = Enemy(1);
    BattleUnit* back = Enemy(4);
    BattleUnit* user = Caster(SkillType::闪光弹, 0);
    auto frontHits = Watch(front);
    auto backHits = Watch(back);
    ASSERT_TRUE(Cast(user, SkillType::闪光弹));
    EXPECT_EQ(frontHits->taken.size(), 1u);
    EXPECT_EQ(backHits->taken.size(), 0u);
    // Zero hp kills the front unit at once, so the second cast finds nobody alive in that row and
    // has to turn to the back one.
    front->ChangeHp(0, true);
    ASSERT_TRUE(Cast(user, SkillType::闪光弹));
    EXPECT_EQ(backHits->taken.size(), 1u);
    // The count runs over both casts, one explosion each.
    EXPECT_EQ(Spawned("FlashBombExplosionFX"), 2);
}

// One chance setting and its expected outcome: `prop` becomes the stun chance in percent,
// `dodging` makes the grenade miss, and `stunned` is what must follow in every cast.
struct StunCase {
    const char* name;
    int prop;
    bool dodging;
    bool stunned;
};

class FlashStunTest : public SupportBlastSkillsTest, public testing::WithParamInterface<StunCase> {};

TEST_P(FlashStunTest, TheStunRollIsMadeAfterAHitOrAMiss) {
    const StunCase c = GetParam();
    RegisterWithValue<game::闪光弹>(1, c.prop);
    BattleUnit* enemy = Enemy(0);
    // A dodge of 1000 against the caster's hit of 0 turns the cast into a miss, which separates
    // the stun roll from the damage.
    if (c.dodging) enemy->attribute().dodge = 1000;
    BattleUnit* user = Caster(SkillType::闪光弹, 0);
    user->attribute().hit = 0;
    // Chances of 0 and 100 must give the same answer in all five casts, so a roll that is right
    // once by luck still fails.
    for (int cast = 0; cast < 5; ++cast) {
        const std::uint64_t hp = enemy->hp;
        ASSERT_TRUE(Cast(user, SkillType::闪光弹));
        EXPECT_EQ(enemy->hp == hp, c.dodging) << "a miss leaves the hp";
        EXPECT_EQ(enemy->HasBuff(BuffType::眩晕, false), c.stunned) << cast;
        // Without this a stun left from one cast would satisfy the check of the next.
        enemy->ClearBuffs();
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, FlashStunTest,
                         testing::Values(StunCase{"NeverAtZero", 0, false, false},
                                         StunCase{"AlwaysAtHundred", 100, false, true},
                                         StunCase{"AlwaysAtHundredAfterAMiss", 100, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SupportBlastSkillsTest, SuperBlastCompoundsTheSurplusAngerRiseOverItsBlasts) {
    BattleUnit* first = Enemy(0);
    BattleUnit* second = Enemy(1);
    BattleUnit* user = Caster(SkillType::超级爆破, 0);
    user->behaviourRunner()->SetExtraAnger(4);
    auto a = Watch(first);
    auto b = Watch(second);
    ASSERT_TRUE(Cast(user, SkillType::超级爆破));
    ASSERT_EQ(a->taken.size(), 1u);
    ASSERT_EQ(b->taken.size(), 1u);
    std::vector<std::uint64_t> blasts = {a->taken[0].energyDamage, b->taken[0].energyDamage};
    // The test does not fix which enemy is struck first, so the blasts are sorted and the weaker
    // one becomes the divisor. Each rise adds 4 / 20 of the current rate, so neighbouring blasts
    // differ by a factor of 1.2 whether they stand at 100 and 120 % or at 120 and 144 %. The
    // tolerance absorbs the rounding to whole damage.
    std::sort(blasts.begin(), blasts.end());
    // 100 % rises by 4 × 100 / 20 to 120 %, then by 4 × 120 / 20 to 144 %.
    EXPECT_NEAR(static_cast<double>(blasts[1]) / static_cast<double>(blasts[0]), 1.2, 0.01);
    EXPECT_EQ(a->taken[0].physicalDamage, 0u);
    for (BattleUnit* enemy : {first, second}) {
        const game::BuffBase* debuff = enemy->FindBuff(BuffType::能量伤害削弱, false);
        ASSERT_NE(debuff, nullptr);
        EXPECT_EQ(debuff->value, 15);
    }
}

TEST_F(SupportBlastSkillsTest, SuperBlastOfNoUnitsCastsAndWaitsOnly) {
    // With the value at 0 the skill strikes no units: the living enemy takes no hit and no charge
    // effect appears, but the cast still completes and shows the default cast effect once.
    RegisterWithValue<game::超级爆破>(1, 0);
    BattleUnit* enemy = Enemy(0);
    auto hits = Watch(enemy);
    BattleUnit* user = Caster(SkillType::超级爆破, 0);
    ASSERT_TRUE(Cast(user, SkillType::超级爆破));
    EXPECT_TRUE(hits->taken.empty());
    EXPECT_EQ(Spawned("InternalChargeFX"), 0);
    EXPECT_EQ(Spawned(game::BattleUnit::DEFAULT_CAST_FX), 1);
}

TEST_F(SupportBlastSkillsTest, FreeFireSkipsAlliesThatCannotActAndReloadsRangedAllies) {
    BattleUnit* enemy = Enemy(0);
    auto hits = Watch(enemy);
    BattleUnit* stunned = Caster(SkillType::普通攻击, 1);
    BattleUnit* shooter = Caster(SkillType::普通攻击, 2);
    // The shoot animation is what marks an ally as ranged for the reload.
    shooter->attackAnimation = game::AnimationType::Shoot;
    BattleUnit* user = Caster(SkillType::自由开火, 0, MemberWith(46001, 5));
    stunned->AddBuff(BuffType::眩晕, 2, 0, false, false, 0).Forget();
    ASSERT_TRUE(Cast(user, SkillType::自由开火));
    EXPECT_EQ(hits->taken.size(), 2u) << "the user and the shooter fire; the stunned ally does not";
    // One ranged ally times two reloads gives the two texts.
    EXPECT_EQ(TextsShown(executer, "弹药补充"), 2) << "exclusive gear reloads twice";
}

TEST_F(SupportBlastSkillsTest, FreeFireWithoutARangedAllyReloadsNobody) {
    Enemy(0);
    BattleUnit* user = Caster(SkillType::自由开火, 0, MemberWith(46001, 5));
    // The melee animation keeps the caster from counting as a ranged ally itself. Its gear would
    // double a reload, but there is none to double.
    user->attackAnimation = game::AnimationType::Attack;
    ASSERT_TRUE(Cast(user, SkillType::自由开火));
    EXPECT_EQ(TextsShown(executer, "弹药补充"), 0);
}

struct LevelCase {
    int rarity;
    const char* flash;
    const char* blast;
};

class SupportBlastLevelTest : public SupportBlastSkillsTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(SupportBlastLevelTest, RarityPicksTheAdditionsOfTheDamageButNeverOfRoundsOrCounts) {
    const LevelCase c = GetParam();
    // The table holds bare placeholders parted by bars, so a single number can be cut out of the
    // description by its position.
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-闪光弹":"{0}|{1}","技能说明-超级爆破":"{0}","技能说明-近身防护":"{0}|{1}|{2}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    game::SkillBase* flash = game::SkillFactory::FindSkill(SkillType::闪光弹);
    game::SkillBase* blast = game::SkillFactory::FindSkill(SkillType::超级爆破);
    game::SkillBase* guard = game::SkillFactory::FindSkill(SkillType::近身防护);
    // The descriptions are read after the refresh, because the rarity given here decides which
    // additions they show.
    for (game::SkillBase* skill : {flash, blast, guard}) skill->RefreshData(c.rarity);
    const std::string flashText = flash->GetDescription();
    EXPECT_NE(flashText.find(c.flash), std::string::npos) << flashText;
    EXPECT_NE(blast->GetDescription().find(c.blast), std::string::npos) << blast->GetDescription();
    const std::string guardText = guard->GetDescription();
    // The text after the last bar is the guard's third value. It must be exactly 2 at each rarity,
    // whereas the percentages above are only searched for within their text.
    EXPECT_EQ(guardText.substr(guardText.rfind('|') + 1), "2") << "the rounds stay";
}

// Four rarities give three levels: 6 shows the base rate, 7 and 8 share the first addition, and 9
// has both, as in 80, 90, 90 and 100 %.
INSTANTIATE_TEST_SUITE_P(Rarities, SupportBlastLevelTest,
                         testing::Values(LevelCase{6, "80%", "100%"}, LevelCase{7, "90%", "110%"},
                                         LevelCase{8, "90%", "110%"}, LevelCase{9, "100%", "120%"}));

}  // namespace
