#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/actors/AndroidBehaviour.hpp"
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

using AndroidCareerTest = battletest::ReloadCareerFixture;

TEST_F(AndroidCareerTest, AndroidLinksItsLanePartnerAndKeepsTheShareWhenThePartnerDies) {
    Target(0);
    BattleUnit* partner = Unit(UnitForce::Blue, 3, Career::突击兵, SkillType::普通攻击);  // back row, lane 0
    BattleUnit* neighbour = Unit(UnitForce::Blue, 1, Career::突击兵, SkillType::普通攻击);
    BattleUnit* android = Unit(UnitForce::Blue, 0, Career::仿生人, SkillType::普通攻击, 10, 0, Wearing(18));
    EXPECT_EQ(game::BB_仿生人::FindPartner(*android), partner);
    RunFor(0.5, 0.02f);
    const game::BuffBase* share = android->FindBuff(BuffType::数据分享, false);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->value, 33);
    EXPECT_EQ(share->leftRound, game::BuffBase::ENDLESS_ROUND);
    EXPECT_TRUE(android->HasBuff(BuffType::盗火者, false));
    EXPECT_TRUE(partner->HasBuff(BuffType::盗火者, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::盗火者, false));

    partner->ChangeHp(0, true);
    ASSERT_TRUE(partner->isDead());
    EXPECT_EQ(game::BB_仿生人::FindPartner(*android), nullptr);
    ASSERT_TRUE(Turn(android));
    EXPECT_EQ(android->FindBuff(BuffType::数据分享, false), share) << "the share stays as it was";
    EXPECT_FALSE(android->HasBuff(BuffType::盗火者, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::数据分享, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::盗火者, false));
}

TEST_F(AndroidCareerTest, AndroidWithoutAPartnerMakesNoShare) {
    Target(0);
    BattleUnit* android = Unit(UnitForce::Blue, 0, Career::仿生人, SkillType::普通攻击, 1, 0, Wearing(18));
    RunFor(0.5, 0.02f);
    EXPECT_FALSE(android->HasBuff(BuffType::数据分享, false));
    EXPECT_FALSE(android->HasBuff(BuffType::盗火者, false));
}

TEST_F(AndroidCareerTest, DescriptionCarriesTheCareerValue) {
    EXPECT_EQ(DescribeWith<game::BB_仿生人>("职业说明-仿生人", "A{0}", Career::仿生人, 6), "A" + game::StringExtensions::Colorful("21%", game::ColorDefine::BUFF_COLOR));
}

}  // namespace
