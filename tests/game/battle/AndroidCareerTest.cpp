/*
 * Checks how an android pairs with the unit behind it, shares data with it and, when it wears suit
 * 18, draws damage from it. Units are spawned with chosen damage values, time runs briefly so that
 * the opening buffs settle, and then buffs and attributes are read from both partners. A neighbour
 * in another lane serves as the control that must stay untouched.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/actors/AndroidBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/buffs/FireThief.hpp"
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

// Returns a function that the fixture applies to a unit's attributes. The two amounts are captured
// by value, because the function is used after this call has returned.
std::function<void(game::UnitAttribute&)> Damages(std::uint64_t physical, std::uint64_t energy) {
    return [=](game::UnitAttribute& a) {
        a.physicalDamage = physical;
        a.energyDamage = energy;
    };
}

// Slot 3 lies behind slot 0 in the same lane and is chosen; slot 1 stands beside the android and
// is not. When the partner dies no substitute is taken: the share remains, while the suit's buff
// goes away on the android's next turn.
TEST_F(AndroidCareerTest, AndroidLinksItsLanePartnerAndKeepsTheShareWhenThePartnerDies) {
    Target(0);
    BattleUnit* partner = Unit(UnitForce::Blue, 3, Career::突击兵, SkillType::普通攻击);  // back row, lane 0
    BattleUnit* neighbour = Unit(UnitForce::Blue, 1, Career::突击兵, SkillType::普通攻击);
    BattleUnit* android = Unit(UnitForce::Blue, 0, Career::仿生人, SkillType::普通攻击, 10, 0, Wearing(18));
    EXPECT_EQ(game::BB_仿生人::FindPartner(*android), partner);
    RunFor(0.5, 0.02f);
    // This pointer is kept and compared again after the partner's death, which shows that the
    // share is the same object and was not removed and made anew.
    const game::BuffBase* share = android->FindBuff(BuffType::数据分享, false);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->value, 33);
    EXPECT_EQ(share->leftRound, game::BuffBase::ENDLESS_ROUND);
    EXPECT_EQ(android->FindBuff<game::数据分享>(false)->GetReceivers(), std::vector<BattleUnit*>{partner});
    EXPECT_TRUE(android->HasBuff(BuffType::数据分享增幅, false));
    EXPECT_TRUE(partner->HasBuff(BuffType::数据分享增幅, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::数据分享增幅, false));
    EXPECT_TRUE(android->HasBuff(BuffType::盗火者, false));
    EXPECT_TRUE(partner->HasBuff(BuffType::盗火者, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::盗火者, false));

    partner->ChangeHp(0, true);
    ASSERT_TRUE(partner->isDead());
    EXPECT_EQ(game::BB_仿生人::FindPartner(*android), nullptr);
    // The loss of the suit's buff is checked after a turn of the android, not directly after the
    // partner's death.
    ASSERT_TRUE(Turn(android));
    EXPECT_EQ(android->FindBuff(BuffType::数据分享, false), share) << "the share stays as it was";
    EXPECT_FALSE(android->HasBuff(BuffType::盗火者, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::数据分享, false));
    EXPECT_FALSE(neighbour->HasBuff(BuffType::盗火者, false));
}

// What the android gains is exactly what the partner loses: 1000 - 200 = 800 against 300 + 200 =
// 500 physical, and 500 - 100 = 400 against 200 + 100 = 300 energy. The totals of 1300 and 700
// stay the same.
TEST_F(AndroidCareerTest, FireThiefMovesTheSuitsShareOfThePartnersDamageAndGivesItBack) {
    Target(0);
    BattleUnit* partner =
        Unit(UnitForce::Blue, 3, Career::突击兵, SkillType::普通攻击, 1, 0, nullptr, Damages(1000, 500));
    BattleUnit* android =
        Unit(UnitForce::Blue, 0, Career::仿生人, SkillType::普通攻击, 1, 0, Wearing(18), Damages(300, 200));
    RunFor(0.5, 0.02f);
    // The suit's 20 at rank 10: 20 x (0.01 x 1000) physical and 20 x (0.01 x 500) energy.
    EXPECT_EQ(android->attribute().physicalDamage, 500u);
    EXPECT_EQ(android->attribute().energyDamage, 300u);
    EXPECT_EQ(partner->attribute().physicalDamage, 800u);
    EXPECT_EQ(partner->attribute().energyDamage, 400u);
    for (BattleUnit* holder : {android, partner}) {
        const auto* thief = holder->FindBuff<game::盗火者>(false);
        ASSERT_NE(thief, nullptr);
        // Both copies name the android as their source, including the one that sits on the
        // partner.
        EXPECT_EQ(thief->source, android);
    }

    // Switching the suit's buff off has to restore the starting values on both sides exactly, with
    // no rounding left over.
    Behaviour<game::BB_仿生人>(android)->ProcessSuitBuff(false);
    EXPECT_EQ(android->attribute().physicalDamage, 300u);
    EXPECT_EQ(android->attribute().energyDamage, 200u);
    EXPECT_EQ(partner->attribute().physicalDamage, 1000u);
    EXPECT_EQ(partner->attribute().energyDamage, 500u);
}

// The suit is worn here too, so it is the missing partner alone that prevents both the share and
// the suit's buff.
TEST_F(AndroidCareerTest, AndroidWithoutAPartnerMakesNoShare) {
    Target(0);
    BattleUnit* android = Unit(UnitForce::Blue, 0, Career::仿生人, SkillType::普通攻击, 1, 0, Wearing(18));
    RunFor(0.5, 0.02f);
    EXPECT_FALSE(android->HasBuff(BuffType::数据分享, false));
    EXPECT_FALSE(android->HasBuff(BuffType::盗火者, false));
}

// The 6 passed here gives 21%, whereas the 10 passed in the lane test gives a share of 33.
TEST_F(AndroidCareerTest, DescriptionCarriesTheCareerValue) {
    EXPECT_EQ(DescribeWith<game::BB_仿生人>("职业说明-仿生人", "A{0}", Career::仿生人, 6), "A" + game::StringExtensions::Colorful("21%", game::ColorDefine::BUFF_COLOR));
}

}  // namespace
