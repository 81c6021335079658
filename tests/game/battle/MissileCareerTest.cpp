/*
 * Checks a career whose defences, skill damage and targeting flag change with its own actions. The
 * tests play turns through the fixture's Turn and wait for reloads with WaitReloaded, because the
 * expected values depend on the position within the cycle of an opening skill, normal shots and a
 * reload. One test calls the action hooks directly, and the last one reads the description.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/actors/MissileBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/ReloadFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

using MissileCareerTest = battletest::ReloadCareerFixture;

// The defence bonus moves in steps of 4 % of the base. It starts at 12 %, so 1000 becomes 1120 and
// 500 becomes 560, falls to 8 % and 4 % over two turns, and is back at 12 % after the last shot
// instead of dropping to 1000.
TEST_F(MissileCareerTest, MissileDefenceFollowsTheLoadedBullets) {
    Target(0);
    BattleUnit* missile = Unit(UnitForce::Blue, 0, Career::导弹兵, SkillType::普通攻击, 1, 2, nullptr,
                               [](game::UnitAttribute& a) {
                                   a.energyDef = 1000;
                                   a.physicalDef = 500;
                               });
    EXPECT_EQ(missile->attribute().energyDef, 1120u);
    EXPECT_EQ(missile->attribute().physicalDef, 560u);
    const std::uint64_t expected[] = {1080, 1040, 1120};  // after the skill, a shot, the last shot
    for (std::uint64_t energyDef : expected) {
        ASSERT_TRUE(Turn(missile));
        EXPECT_EQ(missile->attribute().energyDef, energyDef);
    }
    WaitReloaded(missile);
    // Taking the behaviour down must remove the whole bonus and leave the base values set at
    // creation.
    missile->behaviourRunner()->UnInit();
    EXPECT_EQ(missile->attribute().energyDef, 1000u);
    EXPECT_EQ(missile->attribute().physicalDef, 500u);
}

// Each normal attack adds 40 at rarity 8 to a single buff, so two of them hold 80. The opening
// skill adds nothing, and the skill after the reload uses up the whole amount.
TEST_F(MissileCareerTest, MissileNormalAttacksGatherSkillDamageTheNextSkillSpends) {
    Target(0);
    BattleUnit* missile = Unit(UnitForce::Blue, 0, Career::导弹兵, SkillType::普通攻击, 8);
    EXPECT_EQ(Behaviour<game::BB_导弹兵>(missile)->skillDamageAddition(), 40);
    ASSERT_TRUE(Turn(missile));  // the opening skill
    EXPECT_FALSE(missile->HasBuff(BuffType::技能伤害增幅, false));
    ASSERT_TRUE(Turn(missile));
    ASSERT_TRUE(Turn(missile));
    // The buff is looked up only after some more frames, which give a pending addition time to
    // finish.
    RunFor(0.5, 0.02f);
    const game::BuffBase* gathered = missile->FindBuff(BuffType::技能伤害增幅, false);
    ASSERT_NE(gathered, nullptr);
    EXPECT_EQ(gathered->value, 80);
    WaitReloaded(missile);
    ASSERT_TRUE(Turn(missile));  // the skill after the reload
    EXPECT_FALSE(missile->HasBuff(BuffType::技能伤害增幅, false));
}

// The flag lives for one action: set at its start when exactly one enemy is alive, and cleared at
// its end. A second enemy keeps it off the next time.
TEST_F(MissileCareerTest, MissileFocusedFireMarksASkillAtALoneEnemy) {
    BattleUnit* enemy = Target(0);
    BattleUnit* missile = Unit(UnitForce::Blue, 0, Career::导弹兵, SkillType::普通攻击, 1, 0, Wearing(15));
    auto* behaviour = Behaviour<game::BB_导弹兵>(missile);
    auto started = behaviour->OnActionStarted(true);
    ASSERT_TRUE(Finish(started));
    EXPECT_TRUE(behaviour->oneTarget);
    auto ended = behaviour->OnActionEnded(true);
    ASSERT_TRUE(Finish(ended));
    EXPECT_FALSE(behaviour->oneTarget);
    Target(1);
    auto again = behaviour->OnActionStarted(true);
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(behaviour->oneTarget) << "two living enemies";
    (void)enemy;
}

// Rarity 10 gives 60, put in place of the template's placeholder.
TEST_F(MissileCareerTest, DescriptionCarriesTheCareerValue) {
    EXPECT_EQ(DescribeWith<game::BB_导弹兵>("职业说明-导弹兵", "M{0}", Career::导弹兵, 10), "M60");
}

}  // namespace
