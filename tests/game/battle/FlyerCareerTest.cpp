/*
 * Checks what the flyer career adds to a unit: magazine and volley size by rarity, dodge gained
 * per fired bullet, a suit that reloads early, and a heal tied to one member. Some tests play real
 * turns through Turn and follow the bullet index, others invoke onInflictDamage directly so that
 * no skill or target is involved.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/actors/FlyerBehaviour.hpp"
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

using FlyerCareerTest = battletest::ReloadCareerFixture;

TEST_F(FlyerCareerTest, FlyerMagazineAndVolleyGrowWithTheLevel) {
    struct Case {
        int rarity, bullets, cost;
    };
    const Case cases[] = {{1, 3, 1}, {6, 4, 2}, {8, 5, 2}, {10, 7, 3}};
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // All cases share one battlefield, so each flyer gets its own slot; the modulo keeps the
        // slot between 0 and 5.
        BattleUnit* flyer = Unit(UnitForce::Blue, slot++ % 6, Career::飞行兵, SkillType::普通攻击, c.rarity);
        EXPECT_EQ(flyer->behaviourRunner()->totalBulletCount(), c.bullets);
        EXPECT_EQ(Behaviour<game::BB_飞行兵>(flyer)->normalBulletCost, c.cost);
    }
}

TEST_F(FlyerCareerTest, FlyerDodgeGrowsPerFiredBulletAndKeepsWhatBuffsGave) {
    for (int slot = 0; slot < 3; ++slot) Target(slot);
    // At rarity 10 the magazine holds 7 bullets and a volley fires 3, so the turns end at index 1,
    // 4 and 7. The dodge grows by 6 per fired bullet: 10 + 6 after the first turn, 10 + 24 after
    // the second.
    BattleUnit* flyer = Unit(UnitForce::Blue, 0, Career::飞行兵, SkillType::普通攻击, 10, 5, nullptr,
                             [](game::UnitAttribute& a) { a.dodge = 10; });
    ASSERT_TRUE(Turn(flyer));  // the skill: index 1
    EXPECT_FLOAT_EQ(flyer->attribute().dodge, 16);
    ASSERT_TRUE(Turn(flyer));  // a triple shot: index 4
    EXPECT_EQ(flyer->behaviourRunner()->currentBulletIndex, 4);
    EXPECT_FLOAT_EQ(flyer->attribute().dodge, 10 + 24);
    flyer->attribute().dodge += 25;  // what a dodge buff gives in between
    ASSERT_TRUE(Turn(flyer));        // index 7: the reload has begun, no bullet counts
    // The dodge stood at 59 before this turn. Only the career's own 24 may go, so it has to be
    // subtracted; restoring a remembered starting value would wipe out the 25 from the buff.
    EXPECT_FLOAT_EQ(flyer->attribute().dodge, 10 + 25);
    // The career's share is already gone at this point, so leaving the battle must not take it off
    // a second time.
    flyer->behaviourRunner()->UnInit();
    EXPECT_FLOAT_EQ(flyer->attribute().dodge, 10 + 25);
}

TEST_F(FlyerCareerTest, FlyerQuickReloadSuitReloadsAfterTheSkill) {
    Target(0);
    // Rarity 1 has a magazine of 3, so one turn would not empty it and the reload can only come
    // from the suit.
    BattleUnit* flyer = Unit(UnitForce::Blue, 0, Career::飞行兵, SkillType::普通攻击, 1, 0, Wearing(8));
    ASSERT_TRUE(Turn(flyer));
    EXPECT_EQ(TextsShown(executer, "快速装弹"), 1);
    WaitReloaded(flyer);
    EXPECT_EQ(flyer->behaviourRunner()->currentBulletIndex, 0);
    EXPECT_TRUE(flyer->behaviourRunner()->bulletItems()[0]->isSpecial());
}

TEST_F(FlyerCareerTest, FireLanceMemberHealsThroughItsFlyerCareer) {
    struct Case {
        bool exclusive;
        std::uint64_t healed;
    };
    // 10 % of 12,345; exclusive gear raises the rate to 14 %.
    const Case cases[] = {{false, 1234}, {true, 1728}};
    int slot = 0;
    for (const Case& c : cases) {
        auto member = Member(game::BB_飞行兵::FIRE_LANCE_MEMBER_ID, c.exclusive);
        BattleUnit* flyer = Unit(UnitForce::Blue, slot++, Career::飞行兵, SkillType::汲能火矛, member->rarity, 0, member);
        flyer->ChangeHp(500000, true);
        game::DamageInfo hit;
        hit.physicalDamage = 12345;
        flyer->onInflictDamage.Invoke(flyer, hit);
        EXPECT_EQ(flyer->attribute().hp, 500000 + c.healed);
    }
    // Same career and skill but another member, which shows that the heal hangs on the member's
    // id.
    BattleUnit* other = Unit(UnitForce::Blue, slot, Career::飞行兵, SkillType::汲能火矛, 5, 0, Member(91002, false));
    other->ChangeHp(500000, true);
    game::DamageInfo hit;
    hit.physicalDamage = 12345;
    other->onInflictDamage.Invoke(other, hit);
    EXPECT_EQ(other->attribute().hp, 500000u) << "only member 91001 has the hook";
}

TEST_F(FlyerCareerTest, FireLanceHookErrorIsLoggedByTheFlyer) {
    // The row carries a single value, and the hook is expected to fail on it. The error must stay
    // inside the hook: Invoke returns normally, the hp is unchanged and the log gets an entry.
    battletest::WriteConfigTable(DataPath(), "SkillConfig", R"([{"skillType": 1008, "damageType": 0, "values": [90]}])");
    testsupport::LogCapture logs;
    auto member = Member(game::BB_飞行兵::FIRE_LANCE_MEMBER_ID, false);
    BattleUnit* flyer = Unit(UnitForce::Blue, 0, Career::飞行兵, SkillType::汲能火矛, 5, 0, member);
    flyer->ChangeHp(500000, true);
    game::DamageInfo hit;
    hit.physicalDamage = 12345;
    flyer->onInflictDamage.Invoke(flyer, hit);
    EXPECT_EQ(flyer->attribute().hp, 500000u);
    EXPECT_TRUE(logs.Contains("ApplyBuff")) << "the failure is logged";
}

TEST_F(FlyerCareerTest, DescriptionCarriesTheCareerValue) {
    // The placeholders take the volley size and then the magazine size, 3 and 7 at rarity 10 as in
    // the first test's table.
    EXPECT_EQ(DescribeWith<game::BB_飞行兵>("职业说明-飞行兵", "F{0}/{1}", Career::飞行兵, 10), "F3/7");
}

}  // namespace
