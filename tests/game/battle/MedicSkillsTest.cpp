/*
 * Checks four medic skills, two that stab an enemy and may heal afterwards and two that heal
 * directly, together with the rounding that their amounts share. Each test places units, sets
 * their hp, casts, and compares hp and the fixture's log of heals with numbers worked out from the
 * fixture's rows. Amounts are products in single precision cut to whole numbers, which is why many
 * expected values are one below the exact percentage. Tests that loop over skills or cases reuse
 * one battle, so they clear the logs and put earlier units out of action between rounds.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/InjectionSword.hpp"
#include "game/battle/skills/Nursing.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MedicSkillsFixture.hpp"

using game::BattleUnit;
using game::MedicSkillSteps;
using game::SkillType;
using game::UnitForce;

namespace {

class MedicSkillsOneTest : public battletest::MedicSkillsTest {};

// Pins the rounding that the expected heals below rest on: 10 % of 100 gives 9 and 120 % of 100
// gives 119, while 50 % of 100 gives the exact 50. 60 % of 777 is 466.2 and loses just its
// fraction.
TEST(MedicHealAmount, IsTheSinglePrecisionProductTruncated) {
    struct Case {
        int percent;
        std::uint64_t base, heal;
    };
    // Where exact arithmetic gives one more, the float product falls just short of it.
    for (const Case& c : {Case{10, 100, 9}, Case{20, 12345, 2468}, Case{30, 1000, 299}, Case{40, 105, 41},
                          Case{50, 100, 50}, Case{60, 777, 466}, Case{0, 1000, 0}, Case{120, 100, 119}}) {
        SCOPED_TRACE(std::to_string(c.percent) + "% of " + std::to_string(c.base));
        EXPECT_EQ(MedicSkillSteps::HealAmount(c.percent, c.base), c.heal);
    }
}

TEST_F(MedicSkillsOneTest, WithoutALivingEnemyTheStabsDoNothingAndTheHealsCast) {
    for (SkillType type : {SkillType::针剑, SkillType::抽血, SkillType::打一针, SkillType::护理}) {
        SCOPED_TRACE(game::SkillTypeName(type));
        effects.clear();
        heals.clear();
        BattleUnit* user = Ally(UnitForce::Blue, 0, type);
        Wound(user, 500);
        // The two stabs need an enemy to start at all; the other two look for allies, and here the
        // user is its own patient.
        const bool stab = type == SkillType::针剑 || type == SkillType::抽血;
        ASSERT_TRUE(Cast(user, type, stab ? 0.05 : 20));
        EXPECT_EQ(effects.empty(), stab);
        EXPECT_EQ(heals.size(), stab ? 0u : 1u);
        // The dead user leaves the next one as the sole living ally. Otherwise nursing, which
        // treats up to three, would heal more than the single unit expected.
        user->ChangeHp(0, true);
    }
}

TEST_F(MedicSkillsOneTest, NeedleSwordStabsPhysicallyAndHealsItsUserOnlyOnAHit) {
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::针剑);
    BattleUnit* target = Unit(UnitForce::Red, 1);
    Wound(user, 500);
    ASSERT_TRUE(Cast(user, SkillType::针剑));
    ASSERT_EQ(hits.size(), 1u);
    // The row's energy type is ignored: the blow is physical.
    EXPECT_EQ(hits[0].damage.physicalDamage, Damage(130));
    EXPECT_EQ(hits[0].damage.energyDamage, 0u);
    EXPECT_EQ(user->hp, 500u + 39u);  // 40 % of 100 in single precision
    EXPECT_EQ(Spawns("InjectionSwordFX"), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);

    // A miss injures nobody and heals nothing.
    hits.clear();
    Dodging(target);
    ASSERT_TRUE(Cast(user, SkillType::针剑));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(TextsShown(executer, "Miss"), 1);
    EXPECT_EQ(user->hp, 539u);
    // The effects are not cleared between the casts, so 2 means that the missed stab showed its
    // effect as well.
    EXPECT_EQ(Spawns("InjectionSwordFX"), 2);
}

TEST_F(MedicSkillsOneTest, BloodDrawCarriesTheHealToTheEarliestOfTheWeakestAllies) {
    BattleUnit* first = Ally(UnitForce::Blue, 0);
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::抽血);
    BattleUnit* last = Ally(UnitForce::Blue, 2);
    Unit(UnitForce::Red, 1);
    // Both are at 500 of 1000 and the user is unhurt, so the tie must be settled by the order of
    // the list.
    Wound(first, 500, 1000);
    Wound(last, 500, 1000);
    ASSERT_TRUE(Cast(user, SkillType::抽血));
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0].unit, first);
    EXPECT_GT(heals[0].healerAwayFromSlot, 0);  // the user walked to it
    EXPECT_EQ(first->hp, 500u + 59u);           // 60 % of 100
    EXPECT_EQ(last->hp, 500u);
    EXPECT_EQ(Spawns("BlooddrawFX"), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(MedicSkillsOneTest, BloodDrawMissingReturnsAndEndsWithoutHealOrClosingWait) {
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::抽血);
    BattleUnit* ally = Ally(UnitForce::Blue, 0);
    Wound(ally, 100, 1000);
    BattleUnit* target = Unit(UnitForce::Red, 1);
    // The wait from the return to the end: none on a miss, the closing 100 ms after a heal.
    for (bool miss : {true, false}) {
        SCOPED_TRACE(miss);
        heals.clear();
        // The same target is used for both rounds, so its dodge is set back to 0 for the round
        // that must hit.
        target->attribute().dodge = miss ? 1000 : 0;
        auto cast = game::SkillFactory::FindSkill(SkillType::抽血)->Execute(user, false);
        bool left = false;
        double back = -1;
        ASSERT_TRUE(RunUntil(
            [&] {
                const bool away = AwayFromSlot(user) > 0;
                if (away) left = true;
                // Notes the moment at which the user is back in its slot, once it has left it. The
                // next line forgets that moment if the user is away again, so after a heal at the
                // ally the last return counts and not an earlier pass through the slot.
                if (left && !away && back < 0) back = engine::Time::ElapsedTime();
                if (away) back = -1;
                return cast.IsDone();
            },
            20, 0.01f));
        // Still -1 would mean that the user never left its slot or ended the cast away from it.
        ASSERT_GE(back, 0);
        const double tail = engine::Time::ElapsedTime() - back;
        EXPECT_EQ(heals.size(), miss ? 0u : 1u);
        // 0.03 s is three steps of the clock: the miss must end practically on arrival.
        if (miss) EXPECT_LT(tail, 0.03);
        else EXPECT_NEAR(tail, 0.1, 0.03);
    }
}

TEST_F(MedicSkillsOneTest, AWeakestUserHealsItselfBloodDrawBackInItsSlotInjectionWithoutMoving) {
    for (SkillType type : {SkillType::抽血, SkillType::打一针}) {
        SCOPED_TRACE(game::SkillTypeName(type));
        heals.clear();
        BattleUnit* user = Ally(UnitForce::Blue, 1, type);
        Ally(UnitForce::Blue, 0);
        BattleUnit* enemy = Unit(UnitForce::Red, 1);
        Wound(user, 300, 1000);
        float farthest = 0;
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                // The largest distance over the whole cast is kept, because at the end the user is
                // home in either case.
                farthest = std::max(farthest, AwayFromSlot(user));
                return cast.IsDone();
            },
            20, 0.01f));
        ASSERT_EQ(heals.size(), 1u);
        EXPECT_EQ(heals[0].unit, user);
        // The stabbing user has walked to the enemy and back by now, so the heal must come after
        // its return.
        EXPECT_EQ(heals[0].healerAwayFromSlot, 0);
        EXPECT_EQ(farthest > 0, type == SkillType::抽血);
        // The count runs on over both rounds, so this relies on the injection being cast second.
        EXPECT_EQ(Spawns("InjectionFX"), type == SkillType::打一针 ? 1 : 0);
        user->ChangeHp(0, true);
        enemy->ChangeHp(0, true);
        // Takes out the unhurt ally as well, so that the next skill starts with its own units
        // alone.
        for (BattleUnit* unit : executer->allUnits()) unit->ChangeHp(0, true);
    }
}

TEST_F(MedicSkillsOneTest, WithEveryoneAtFullHpTheFirstLivingAllyTakesTheWholeAmountAsExtraHp) {
    for (SkillType type : {SkillType::抽血, SkillType::打一针}) {
        SCOPED_TRACE(game::SkillTypeName(type));
        heals.clear();
        // The dead unit comes first in the list, so the heal must pass it over and go to the next
        // one.
        BattleUnit* dead = Ally(UnitForce::Blue, 0);
        BattleUnit* first = Ally(UnitForce::Blue, 1);
        BattleUnit* user = Ally(UnitForce::Blue, 2, type);
        dead->ChangeHp(0, true);
        BattleUnit* enemy = Unit(UnitForce::Red, 1);
        ASSERT_TRUE(Cast(user, type));
        ASSERT_EQ(Healed(), std::vector<BattleUnit*>{first});
        EXPECT_EQ(first->hp, first->maxHp);
        // 60 % of 100 is 59 and 120 % of 100 is 119 after rounding. With hp at the maximum,
        // nothing is lost and all of it becomes extra hp.
        EXPECT_EQ(first->extraHp, type == SkillType::抽血 ? 59u : 119u);
        for (BattleUnit* unit : {first, user, enemy}) unit->ChangeHp(0, true);
    }
}

TEST_F(MedicSkillsOneTest, AHealIsCriticalOnTheUsersRateAndHalvedOnAGravelyWoundedAlly) {
    struct Case {
        float cri;
        bool wounded;
        std::uint64_t heal;
    };
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::打一针);
    BattleUnit* ally = Ally(UnitForce::Blue, 0);
    // A larger base makes the cuts visible: 1199 * 1.5 = 1798.5 becomes 1798, and the halves 599.5
    // and 899 become 599 and 899.
    user->attribute().energyDamage = 1000;
    // 120 % of 1000 is 1199 in single precision, 150 % of that 1798; 重伤 halves either.
    for (const Case& c : {Case{0, false, 1199}, Case{100, false, 1798}, Case{0, true, 599}, Case{100, true, 899}}) {
        SCOPED_TRACE(std::to_string(c.cri) + (c.wounded ? " wounded" : ""));
        // Back to 1 hp before each cast, so the final hp is 1 plus this heal alone, and the ally
        // stays the weakest.
        Wound(ally, 1);
        user->attribute().cri = c.cri;
        if (c.wounded) {
            auto add = ally->AddBuff(game::BuffType::重伤, 3, 0, false, false, 0);
            ASSERT_TRUE(RunUntil([&] { return add.IsDone(); }, 2));
        } else {
            ally->RemoveBuff(game::BuffType::重伤, false);
        }
        ASSERT_TRUE(Cast(user, SkillType::打一针));
        EXPECT_EQ(ally->hp, 1 + c.heal);
    }
}

// Nursing treats three allies. With just two wounded it has no need to choose among them, so slot
// 3 precedes slot 4 although slot 4 is far worse off.
TEST_F(MedicSkillsOneTest, NursingHealsTheWoundedInListOrderThenUnhurtOnesForTheShortfall) {
    std::vector<BattleUnit*> blue;
    for (int slot = 0; slot < 5; ++slot)
        blue.push_back(Ally(UnitForce::Blue, slot, slot == 1 ? SkillType::护理 : SkillType::普通攻击));
    Wound(blue[4], 10, 1000);
    Wound(blue[3], 500, 1000);
    ASSERT_TRUE(Cast(blue[1], SkillType::护理));
    ASSERT_EQ(heals.size(), 3u);
    EXPECT_EQ(heals[0].unit, blue[3]);
    EXPECT_EQ(heals[1].unit, blue[4]);
    // Which unhurt ally fills the third place is left open; the nurse itself may be the one.
    EXPECT_TRUE(heals[2].unit == blue[0] || heals[2].unit == blue[1] || heals[2].unit == blue[2]);
    EXPECT_EQ(blue[4]->hp, 10u + 59u);  // 60 % of 100
    EXPECT_EQ(AwayFromSlot(blue[1]), 0);
    EXPECT_EQ(Spawns(MedicSkillSteps::NURSING_FX), 3);

    // Fewer living allies than the count: each once, the wounded first.
    heals.clear();
    for (int slot : {2, 3, 4}) blue[slot]->ChangeHp(0, true);
    Wound(blue[1], 50, 1000);
    ASSERT_TRUE(Cast(blue[1], SkillType::护理));
    // Slot 1 goes before slot 0 because it is wounded, and the cast ends after two heals instead
    // of treating someone again.
    EXPECT_EQ(Healed(), (std::vector<BattleUnit*>{blue[1], blue[0]}));
}

TEST_F(MedicSkillsOneTest, NursingWithExclusiveGearHealsTheMostWoundedFirstWithTheGearsRiseOncePerCast) {
    std::vector<BattleUnit*> blue;
    // The gear gives 30.7, of which the whole 30 counts towards the percentage.
    for (int slot = 0; slot < 5; ++slot)
        blue.push_back(Ally(UnitForce::Blue, slot, SkillType::普通攻击, 1, slot == 0 ? Exclusive(30.7f) : nullptr));
    const std::uint64_t start[] = {900, 400, 100, 700, 200};
    // The second cast must heal the same 90. A rise that stayed in the skill would make it 60 + 30
    // + 30 = 120 %.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        heals.clear();
        // All five are wounded, more than the three treated, so the order matters: 100, 200 and
        // 400 hp are slots 2, 4 and 1.
        for (int slot = 0; slot < 5; ++slot) Wound(blue[slot], start[slot], 1000);
        ASSERT_TRUE(Cast(blue[0], SkillType::护理));
        EXPECT_EQ(Healed(), (std::vector<BattleUnit*>{blue[2], blue[4], blue[1]}));
        EXPECT_EQ(blue[2]->hp, 100u + 90u);  // (60 + 30) % of 100
    }
    // With fewer wounded than the count the wounded go in list order.
    heals.clear();
    for (int slot = 0; slot < 5; ++slot) blue[slot]->ChangeHp(blue[slot]->maxHp, true);
    Wound(blue[4], 100, 1000);
    Wound(blue[3], 500, 1000);
    ASSERT_TRUE(Cast(blue[0], SkillType::护理));
    ASSERT_EQ(heals.size(), 3u);
    // Slot 3 has 500 hp and slot 4 only 100, yet slot 3 comes first: the gear's ordering does not
    // apply when every wounded ally gets a heal anyway.
    EXPECT_EQ(heals[0].unit, blue[3]);
    EXPECT_EQ(heals[1].unit, blue[4]);
}

TEST_F(MedicSkillsOneTest, ANursingTargetDeadBeforeItsHealGetsNothing) {
    BattleUnit* user = Ally(UnitForce::Blue, 0, SkillType::护理);
    BattleUnit* second = Ally(UnitForce::Blue, 1);
    Ally(UnitForce::Blue, 2);
    Wound(user, 500, 1000);
    Wound(second, 600, 1000);
    auto cast = game::SkillFactory::FindSkill(SkillType::护理)->Execute(user, false);
    // Stops between two heals. The user is first in the list, so its heal is the one logged and
    // the second ally's is still to come.
    ASSERT_TRUE(RunUntil([&] { return heals.size() == 1; }, 10, 0.01f));
    second->ChangeHp(0, true);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 10, 0.01f));
    EXPECT_EQ(user->hp, 559u);
    // A heal on the dead ally would show here as hp above 0.
    EXPECT_EQ(second->hp, 0u);
}

TEST_F(MedicSkillsOneTest, LevelsAddTheirAdditionsToTheDescribedValuesButNeverToNursingsCount) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-针剑":"N{0} {1}","技能说明-抽血":"B{0} {1}","技能说明-打一针":"I{0}","技能说明-护理":"C{0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::StringExtensions;
    auto percent = [](int value, engine::Color color) {
        return StringExtensions::Colorful(std::to_string(value) + "%", color);
    };
    const engine::Color dmg = game::ColorDefine::PHYSICAL_DAMAGE_COLOR, heal = game::ColorDefine::HEAL_COLOR;
    struct Case {
        int rarity, sword, swordHeal, draw, drawHeal, injection, nursing;
    };
    // At rarity 9 both additions count: the sword has 130 + 15 + 25 = 170 % and its heal 40 + 5 +
    // 10 = 55 %.
    for (const Case& c : {Case{5, 130, 40, 110, 60, 120, 60}, Case{7, 145, 45, 120, 70, 135, 70},
                          Case{9, 170, 55, 140, 85, 165, 90}}) {
        SCOPED_TRACE(c.rarity);
        const int level = c.rarity > 8 ? 2 : c.rarity > 6 ? 1 : 0;
        auto describe = [&](SkillType type) {
            game::SkillBase* skill = game::SkillFactory::FindSkill(type);
            // The description depends on the level set last, so the skill is refreshed for this
            // rarity before its text is read.
            skill->RefreshData(c.rarity);
            EXPECT_EQ(skill->skillLevel, level);
            return skill->GetDescription();
        };
        EXPECT_EQ(describe(SkillType::针剑), "N" + percent(c.sword, dmg) + " " + percent(c.swordHeal, heal));
        EXPECT_EQ(describe(SkillType::抽血), "B" + percent(c.draw, dmg) + " " + percent(c.drawHeal, heal));
        EXPECT_EQ(describe(SkillType::打一针), "I" + percent(c.injection, heal));
        EXPECT_EQ(describe(SkillType::护理), "C" + percent(c.nursing, heal));
    }
    // At level 2 nursing still heals three of five allies.
    std::vector<BattleUnit*> blue;
    // Rarity 9 gives level 2. With the row's additions the count would be 3 + 1 + 2 = 6 and all
    // five would be healed.
    for (int slot = 0; slot < 5; ++slot) blue.push_back(Ally(UnitForce::Blue, slot, SkillType::护理, 9));
    ASSERT_TRUE(Cast(blue[0], SkillType::护理));
    EXPECT_EQ(heals.size(), 3u);
}

}  // namespace
