/*
 * Runs the command skills on spawned units and checks who receives which buff, how strong and how
 * long it is, and what happens on a miss, a death or a lack of enemies. A typical test places
 * enemies and allies, then the caster, lets Cast run the skill to its end and reads the buffs off
 * the units. Units that must be left out, such as fallen, stunned or dodging ones, are placed next
 * to those that count. The parameterised suites keep one body and vary the skill, the gear or the
 * rarity.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/CommandSkills.hpp"
#include "tests/game/battle/SupportBlastFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

class CommandSkillsTest : public battletest::SupportBlastFixture {
protected:
    // A missing buff ends this helper before its fields are read, but the calling test continues.
    static void ExpectBuff(const BattleUnit* unit, BuffType type, std::int64_t value, int round) {
        const game::BuffBase* buff = unit->FindBuff(type, false);
        ASSERT_NE(buff, nullptr) << game::EnumName(type);
        EXPECT_EQ(buff->value, value) << game::EnumName(type);
        EXPECT_EQ(buff->leftRound, round) << game::EnumName(type);
    }
    // A data share of the user over the receivers.
    static void Share(BattleUnit* user, std::vector<BattleUnit*> receivers) {
        // The receivers are put into the share before the user gets it. AddBuff returns a task,
        // which is let go here without waiting for it.
        auto share = std::make_shared<game::数据分享>();
        share->AddReceivers(std::move(receivers));
        user->AddBuff(share, 3, 0, false).Forget();
    }
};

class NoEnemyTest : public CommandSkillsTest, public testing::WithParamInterface<SkillType> {};

TEST_P(NoEnemyTest, EndsAtOnceWithoutCastOrWait) {
    // The enemy is spawned and then emptied, so the team has a unit but nobody alive to aim at.
    Enemy(0)->ChangeHp(0, true);
    BattleUnit* user = Caster(GetParam(), 0);
    auto cast = game::SkillFactory::FindSkill(GetParam())->Execute(user, false);
    // Checked right after Execute, before the world runs again: the skill has to return before its
    // first wait.
    EXPECT_TRUE(cast.IsDone()) << "no frame passed";
    EXPECT_EQ(Spawned(BattleUnit::DEFAULT_CAST_FX), 0);
}

// Test names may hold only ASCII letters, digits and underscores, so the skill's number is used in
// place of its name.
INSTANTIATE_TEST_SUITE_P(Skills, NoEnemyTest, testing::Values(SkillType::战术压制, SkillType::弱点标记, SkillType::集火攻击),
                         [](const auto& param) { return std::to_string(static_cast<int>(param.param)); });

TEST_F(CommandSkillsTest, AttackOrderWithEnoughUnitsBuffsEveryAlly) {
    Enemy(0);
    BattleUnit* a = Caster(SkillType::普通攻击, 1);
    BattleUnit* user = Caster(SkillType::进攻指令, 0);
    ASSERT_TRUE(Cast(user, SkillType::进攻指令));
    for (BattleUnit* unit : {a, user}) {
        ExpectBuff(unit, BuffType::物理伤害增幅, 15, 2);
        ExpectBuff(unit, BuffType::能量伤害增幅, 15, 2);
    }
}

TEST_F(CommandSkillsTest, AttackOrderOfNoUnitsCastsAndWaitsButAddsNothing) {
    // A value of 0 makes the order pick nobody. It has to be registered before the cast looks the
    // skill up.
    RegisterWithValue<game::进攻指令>(1, 0);
    Enemy(0);
    BattleUnit* user = Caster(SkillType::进攻指令, 0);
    const double start = engine::Time::ElapsedTime();
    ASSERT_TRUE(Cast(user, SkillType::进攻指令));
    // The cast still takes its full 1.3 seconds; the small margin absorbs rounding in the summed
    // frame times.
    EXPECT_GE(engine::Time::ElapsedTime() - start, 1.3 - 1e-3);
    EXPECT_EQ(Spawned(BattleUnit::DEFAULT_CAST_FX), 1);
    EXPECT_EQ(Spawned("AttackUpFX"), 0);
    EXPECT_EQ(user->FindBuff(BuffType::物理伤害增幅, false), nullptr);
}

TEST_F(CommandSkillsTest, DefenceOrderBuffsEveryLivingAlly) {
    Enemy(0);
    BattleUnit* a = Caster(SkillType::普通攻击, 1);
    BattleUnit* fallen = Caster(SkillType::普通攻击, 2);
    fallen->ChangeHp(0, true);
    BattleUnit* user = Caster(SkillType::防御指令, 0);
    ASSERT_TRUE(Cast(user, SkillType::防御指令));
    for (BattleUnit* unit : {a, user}) {
        ExpectBuff(unit, BuffType::物理防御增幅, 15, 2);
        ExpectBuff(unit, BuffType::能量防御增幅, 15, 2);
    }
    EXPECT_EQ(fallen->FindBuff(BuffType::物理防御增幅, false), nullptr);
    // One effect for each living ally, the user included, and none for the fallen unit.
    EXPECT_EQ(Spawned("DefenseUpFX"), 2);
}

TEST_F(CommandSkillsTest, SuppressionSparesATargetThatDodgesAndGrowsWithExclusiveGear) {
    BattleUnit* dodger = Enemy(0);
    // Dodge 1000 against the user's hit of 0 makes the miss certain.
    dodger->attribute().dodge = 1000;
    BattleUnit* b = Enemy(1);
    // The gear counts three enemies, 2 × 3 = 6, so the one that dodges still strengthens the
    // debuff on the other two.
    BattleUnit* c = Enemy(2);
    const std::uint64_t hp = dodger->hp;
    BattleUnit* user = Caster(SkillType::战术压制, 0, MemberWith(46001, 2));
    user->attribute().hit = 0;
    ASSERT_TRUE(Cast(user, SkillType::战术压制));
    EXPECT_EQ(dodger->hp, hp) << "the hit missed";
    EXPECT_TRUE(dodger->buffs().empty());
    // Gear of 2 against 3 enemies raises 10 by 6, and the 2 rounds by 1.
    for (BattleUnit* hit : {b, c}) {
        ExpectBuff(hit, BuffType::物理伤害削弱, 16, 3);
        ExpectBuff(hit, BuffType::能量伤害削弱, 16, 3);
    }
    // The number of rockets is a constant of the skill and does not follow the number of enemies.
    EXPECT_EQ(Spawned("RocketMissileFX"), game::战术压制::ROCKETS);
}

TEST_F(CommandSkillsTest, WeakPointMarkBreaksBothDefencesAlsoAfterAMiss) {
    BattleUnit* enemy = Enemy(0);
    enemy->attribute().dodge = 1000;
    const std::uint64_t hp = enemy->hp;
    BattleUnit* user = Caster(SkillType::弱点标记, 0);
    user->attribute().hit = 0;
    ASSERT_TRUE(Cast(user, SkillType::弱点标记));
    EXPECT_EQ(enemy->hp, hp) << "the strike missed";
    // Unlike 战术压制, the mark does not depend on the hit: both debuffs land although the enemy lost
    // no health.
    ExpectBuff(enemy, BuffType::物理防御削弱, 15, 2);
    ExpectBuff(enemy, BuffType::能量防御削弱, 15, 2);
}

TEST_F(CommandSkillsTest, FocusFireKeepsAnEmptiedTargetUntilEveryAttackHasStruck) {
    BattleUnit* target = Enemy(0);
    // With 1 health the first strike already empties the target, so a second recorded hit proves
    // that it was kept for the remaining attack.
    target->ChangeHp(1, true);
    auto hits = Watch(target);
    BattleUnit* a = Caster(SkillType::普通攻击, 1);
    BattleUnit* stunned = Caster(SkillType::普通攻击, 2);
    BattleUnit* user = Caster(SkillType::集火攻击, 0);
    stunned->AddBuff(BuffType::眩晕, 2, 0, false, false, 0).Forget();
    std::size_t hitsAtDeath = 0;
    // Notes how many hits had landed when the death was announced. The listener refers to local
    // variables, so it must not outlive this test.
    auto death = target->onDead.AddListener([&](BattleUnit*) { hitsAtDeath = hits->taken.size(); });
    ASSERT_TRUE(Cast(user, SkillType::集火攻击));
    EXPECT_EQ(hits->taken.size(), 2u) << "the user and one ally; the stunned one does not attack";
    EXPECT_EQ(hitsAtDeath, 2u) << "the death starts once every attack has struck";
    EXPECT_TRUE(target->isDead());
    EXPECT_FALSE(a->isDead());
}

struct AngerCase {
    const char* name;
    float exclusive;
    bool otherMelee;
    bool filled;
};

class FocusFireAngerTest : public CommandSkillsTest, public testing::WithParamInterface<AngerCase> {};

TEST_P(FocusFireAngerTest, ExclusiveGearFillsOneOtherMeleeAlly) {
    const AngerCase c = GetParam();
    Enemy(0);
    BattleUnit* ally = Caster(SkillType::普通攻击, 1);
    // The attack animation decides whether an ally counts as melee: Attack does, Shoot does not.
    ally->attackAnimation = c.otherMelee ? game::AnimationType::Attack : game::AnimationType::Shoot;
    BattleUnit* user = Caster(SkillType::集火攻击, 0, MemberWith(46001, c.exclusive));
    game::BattleBehaviourRunner* runner = ally->behaviourRunner();
    runner->SetAnger(0);
    ASSERT_TRUE(Cast(user, SkillType::集火攻击));
    // Comparing with the maximum ignores smaller gains during the cast, and the check for a
    // maximum above 0 keeps an empty gauge of size 0 from passing as full.
    EXPECT_EQ(runner->anger() == runner->maxAnger() && runner->maxAnger() > 0, c.filled);
}

INSTANTIATE_TEST_SUITE_P(Gear, FocusFireAngerTest,
                         testing::Values(AngerCase{"GearAndAMeleeAlly", 5, true, true},
                                         AngerCase{"NoGear", 0, true, false},
                                         AngerCase{"GearButOnlyARangedAlly", 5, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CommandSkillsTest, TacitWithoutDataShareOnlyFiresThePowerShot) {
    BattleUnit* enemy = Enemy(0);
    auto hits = Watch(enemy);
    BattleUnit* user = Caster(SkillType::默契, 0);
    ASSERT_TRUE(Cast(user, SkillType::默契));
    EXPECT_FALSE(hits->taken.empty()) << "强力射击 struck";
    // Without a share not even the caster is given a shield.
    EXPECT_EQ(user->FindBuff(BuffType::护盾, false), nullptr);
}

struct ShieldCase {
    const char* name;
    float exclusive;
    std::int64_t amount;
};

class TacitShieldTest : public CommandSkillsTest, public testing::WithParamInterface<ShieldCase> {};

TEST_P(TacitShieldTest, EveryReceiverAndTheCasterGetTheSameEndlessShield) {
    const ShieldCase c = GetParam();
    Enemy(0);
    BattleUnit* a = Caster(SkillType::普通攻击, 1);
    BattleUnit* b = Caster(SkillType::普通攻击, 2);
    // A negative value stands for a caster without a member, that is a monster, while 0 is a
    // member whose gear adds nothing.
    BattleUnit* user = Caster(SkillType::默契, 0, c.exclusive >= 0 ? MemberWith(46001, c.exclusive) : nullptr);
    user->rarity = 1;
    // A critical is certain in each case, yet only the caster with gear is doubled. The plain 600
    // shows that the roll is not made without the gear.
    user->attribute().cri = 100;
    user->attribute().criDamage = 200;
    Share(user, {a, b});
    bool criticalShown = false;
    // The text is looked for during the cast, and |= keeps a sighting after the text has gone.
    ASSERT_TRUE(CastSampled(user, SkillType::默契, [&] { criticalShown |= TextsShown(executer, "暴击") > 0; }));
    // The user is not among the receivers of its own share, so its shield has to be added
    // separately, with the same amount.
    for (BattleUnit* unit : {a, b, user}) ExpectBuff(unit, BuffType::护盾, c.amount, game::BuffBase::ENDLESS_ROUND);
    EXPECT_EQ(criticalShown, c.exclusive > 0);
}

// 30 × (1000 + 1000) × 0.01 = 600; gear of 5 makes 35, doubled by the sure critical roll: 1400.
INSTANTIATE_TEST_SUITE_P(Casters, TacitShieldTest,
                         testing::Values(ShieldCase{"Monster", -1, 600}, ShieldCase{"MemberWithoutGear", 0, 600},
                                         ShieldCase{"ExclusiveGearRollsTheCritical", 5, 1400}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TacitShield, AmountTruncatesInSinglePrecision) {
    EXPECT_EQ(game::默契::ShieldAmount(33.3f, 100, 1), 33);
    // A percentage of zero gives zero; no minimum is applied.
    EXPECT_EQ(game::默契::ShieldAmount(0, 100, 100), 0);
}

struct LevelCase {
    int rarity;
    const char* suppression;
    const char* order;
};

class CommandLevelTest : public CommandSkillsTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(CommandLevelTest, RarityPicksTheAdditions) {
    const LevelCase c = GetParam();
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-战术压制":"{0}|{1}","技能说明-进攻指令":"{0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    game::SkillBase* suppression = game::SkillFactory::FindSkill(SkillType::战术压制);
    game::SkillBase* order = game::SkillFactory::FindSkill(SkillType::进攻指令);
    for (game::SkillBase* skill : {suppression, order}) skill->RefreshData(c.rarity);
    // Searches for the percentage instead of comparing the whole text, since the description has
    // other parts around it.
    EXPECT_NE(suppression->GetDescription().find(c.suppression), std::string::npos) << suppression->GetDescription();
    EXPECT_NE(order->GetDescription().find(c.order), std::string::npos) << order->GetDescription();
}

// Rarities 8 and 9 give different values here, although both stand for the same career addition
// level in the behaviour registry's tests. Skill levels and career levels must not be mixed up.
INSTANTIATE_TEST_SUITE_P(Rarities, CommandLevelTest,
                         testing::Values(LevelCase{6, "60%", "15%"}, LevelCase{8, "70%", "20%"},
                                         LevelCase{9, "80%", "25%"}));

}  // namespace
