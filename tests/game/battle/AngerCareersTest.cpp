/*
 * Checks how units of several careers charge their anger gauge and what career bonuses come to at
 * given rarities. Most tests build units through the shared fixture, then either raise a unit's
 * event by hand or send a hit through ApplyDamage, and read the gauge, hp or attributes
 * afterwards. Calls that return a task are driven with Finish before their result is read. The
 * medic tests share a helper class whose damage values are the ones the heal table uses, so a heal
 * of 228 recurs in them.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/actors/AssaultBehaviour.hpp"
#include "game/battle/actors/BattleBehaviourRegistry.hpp"
#include "game/battle/actors/MedicBehaviour.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/AngerCareerFixture.hpp"

using game::BattleUnit;
using game::Career;

namespace {

class AngerBaseTest : public battletest::AngerCareerTest {};

// An attack adds two pips to a gauge that holds six. From 5 the sum is 7, so the gauge stops at 6
// and configuration rarity 10 keeps the 1 left over, while rarity 9 loses it. From 6 two pips do
// not fit, yet the surplus is still 1.
TEST_F(AngerBaseTest, NormalAttackAddsTwoPipsAndOnlyConfigurationRarityTenOverflows) {
    struct Case {
        int anger, configRarity, expectedAnger, expectedExtra;
    };
    for (Case c : {Case{0, 1, 2, 0}, Case{4, 10, 6, 0}, Case{5, 10, 6, 1}, Case{5, 9, 6, 0}, Case{6, 10, 6, 1}}) {
        // The unit's own rarity stays 10 in every case, so the configuration rarity alone
        // separates the two cases that start from 5.
        BattleUnit* soldier = Unit(Career::传令兵, 10, game::UnitForce::Blue, 0, c.configRarity);
        BattleUnit* target = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
        game::BattleBehaviourRunner* gauge = soldier->behaviourRunner();
        gauge->SetAnger(c.anger);
        // Raising the event by hand runs its subscribers without playing an attack or dealing
        // damage.
        soldier->onNormalAttack.Invoke(soldier, target);
        EXPECT_EQ(gauge->anger(), c.expectedAnger) << c.anger << " " << c.configRarity;
        EXPECT_EQ(gauge->extraAnger(), c.expectedExtra) << c.anger << " " << c.configRarity;
    }
}

TEST_F(AngerBaseTest, HitsTakenChargeOncePerAttackIdentityAndNeverForAReflection) {
    BattleUnit* medic = Unit(Career::医疗兵, 10, game::UnitForce::Blue, 0, 10);
    BattleUnit* attacker = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    game::BattleBehaviourRunner* gauge = medic->behaviourRunner();
    const auto strike = [&](int hits, bool reflection) {
        // The identity is made once per strike and shared by its hits. Made inside the loop, it
        // would turn three hits into three attacks and the gauge would charge for each.
        const std::int64_t uuid = game::SkillExtraInfo::Create(100, 0, game::DamageType::物理).uuid;
        for (int i = 0; i < hits; ++i) {
            game::DamageInfo hit = Hit(attacker, uuid);
            hit.isReflection = reflection;
            auto applied = medic->ApplyDamage(hit);
            Finish(applied);
        }
    };
    strike(3, false);
    EXPECT_EQ(gauge->anger(), 1);
    // Create gets the same arguments in every strike, so the clock is moved on between strikes
    // that are to count as different attacks.
    SetWallClock(WALL_CLOCK + 1);
    strike(1, true);
    EXPECT_EQ(gauge->anger(), 1);
    SetWallClock(WALL_CLOCK + 2);
    strike(2, false);
    EXPECT_EQ(gauge->anger(), 2);
    // A full gauge of a configuration-rarity-10 unit overflows into one surplus pip per attack.
    gauge->SetAnger(6);
    SetWallClock(WALL_CLOCK + 3);
    strike(2, false);
    EXPECT_EQ(gauge->extraAnger(), 1);
}

TEST_F(AngerBaseTest, AMissChargesNothing) {
    BattleUnit* medic = Unit(Career::医疗兵, 1);
    BattleUnit* attacker = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    // The identity has not been used on this medic before, so the miss is what keeps the gauge at
    // 0 and not a repeated attack.
    game::DamageInfo miss = Hit(attacker, 77);
    miss.isHit = false;
    auto applied = medic->ApplyDamage(miss);
    Finish(applied);
    EXPECT_EQ(medic->behaviourRunner()->anger(), 0);
}

class AssaultSoldierTest : public battletest::AngerCareerTest {};

// The gauge's own pip gives 1 at every rarity, and the career bonus adds 1 more at rarities 8 and
// 10. The second hit has the same identity and adds neither.
TEST_F(AssaultSoldierTest, AHitFromAnEmptyGaugeAddsTheBonusOnTopOfTheGaugesPip) {
    struct Case {
        int rarity, expected;
    };
    for (Case c : {Case{5, 1}, Case{7, 1}, Case{8, 2}, Case{10, 2}}) {
        BattleUnit* soldier = Unit(Career::突击兵, c.rarity);
        BattleUnit* attacker = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
        game::DamageInfo hit = Hit(attacker, 1000 + c.rarity);
        soldier->onInjured.Invoke(soldier, hit);
        soldier->onInjured.Invoke(soldier, hit);  // the same attack again
        EXPECT_EQ(soldier->behaviourRunner()->anger(), c.expected) << c.rarity;
        // A fresh identity, so that the reflection flag is what prevents the charge; reusing the
        // first one would pass even if reflections counted.
        game::DamageInfo reflected = Hit(attacker, 2000 + c.rarity);
        reflected.isReflection = true;
        soldier->onInjured.Invoke(soldier, reflected);
        EXPECT_EQ(soldier->behaviourRunner()->anger(), c.expected) << c.rarity;
    }
}

// Rarity 10 adds 40 % and rarity 7 adds 20 %. 1234 becomes 1727.6 and 1480.8, which are cut to
// 1727 and 1480; rounding to nearest would give 1728 and 1481.
TEST_F(AssaultSoldierTest, DefencesRiseByTheBonusPercentTruncated) {
    struct Case {
        int rarity;
        std::uint64_t physical, energy;
    };
    // One behaviour without a unit serves all cases. The rarities fall from 10 to 5, so a bonus
    // left over from an earlier Init would show in the next case.
    std::unique_ptr<game::BattleBehaviourBase> behaviour = game::BattleBehaviourRegistry::Create(Career::突击兵);
    auto career = std::make_shared<game::CareerConfig>();
    career->baseCareer = Career::突击兵;
    for (Case c : {Case{10, 1400, 1727}, Case{7, 1200, 1480}, Case{5, 1000, 1234}}) {
        behaviour->Init(career, c.rarity);
        // New attributes for each case, as the addition is written into them and would otherwise
        // pile up.
        game::UnitAttribute attribute;
        attribute.physicalDef = 1000;
        attribute.energyDef = 1234;
        behaviour->ApplyAttributeAddition(attribute);
        EXPECT_EQ(attribute.physicalDef, c.physical) << c.rarity;
        EXPECT_EQ(attribute.energyDef, c.energy) << c.rarity;
    }
}

class MedicTest : public battletest::AngerCareerTest {
protected:
    // A medic of bonus level 3 and the given passive level that never heals critically.
    BattleUnit* Medic(int passiveLevel, int suit = -1) {
        BattleUnit* medic = Unit(Career::医疗兵, 10, game::UnitForce::Blue, 0, 1, Wearing(20001, suit), passiveLevel);
        // With 1000 energy and 500 physical damage a medic of passive level 5 heals 228, as in the
        // TeamHeal table.
        medic->attribute().energyDamage = 1000;
        medic->attribute().physicalDamage = 500;
        medic->attribute().cri = 0;
        return medic;
    }
    BattleUnit* Ally(int slot, std::uint64_t missing) {
        BattleUnit* ally = Unit(Career::突击兵, 1, game::UnitForce::Blue, slot);
        // ChangeHp takes the new hp, not a difference. The subtraction is unsigned, so missing
        // must not exceed ACTING_UNIT_HP.
        ally->ChangeHp(ACTING_UNIT_HP - missing, true);
        return ally;
    }
};

// 20 % of 1000 is 200 in exact arithmetic, but the expected value is 199: the single-precision
// product ends just below and is cut. Changing the float type or the order of operations can move
// these results by one.
TEST_F(MedicTest, TeamHealIsTheEnergyShareAndThePassiveShareInSinglePrecision) {
    struct Case {
        int heal, passive;
        std::uint64_t expected;
    };
    for (Case c : {Case{20, 0, 199}, Case{20, 5, 228}, Case{20, 1, 204}, Case{5, 4, 69}})
        EXPECT_EQ(game::BB_医疗兵::TeamHeal(c.heal, c.passive, 1000, 500), c.expected) << c.heal << " " << c.passive;
}

// The heal is 228, so the medic goes from 500 to 728 and the ally from 600 to 828. The normal
// action ends first, while the ally's hp still shows whether it healed anything.
TEST_F(MedicTest, ASkillHealsEveryLivingAllyAndANormalAttackNone) {
    BattleUnit* medic = Medic(5);
    medic->ChangeHp(500, true);
    BattleUnit* wounded = Ally(1, 400);
    BattleUnit* dead = Ally(2, 0);
    dead->ChangeHp(0, true);
    BattleUnit* enemy = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    enemy->ChangeHp(100, true);
    auto* behaviour = Behaviour<game::BB_医疗兵>(medic);
    auto normal = behaviour->OnActionEnded(false);
    Finish(normal);
    EXPECT_EQ(wounded->hp, ACTING_UNIT_HP - 400);
    auto skill = behaviour->OnActionEnded(true);
    Finish(skill);
    EXPECT_EQ(medic->hp, 728u);
    EXPECT_EQ(wounded->hp, 828u);
    EXPECT_EQ(dead->hp, 0u);
    EXPECT_EQ(enemy->hp, 100u);
}

TEST_F(MedicTest, SelfHealTakesTheSuitShareOfWhatEveryHealOverflowed) {
    BattleUnit* medic = Medic(5, 13);
    // The low hp leaves room for the team heal and the self heal together, 531 in all; a fuller
    // medic would reach its maximum and hide part of the amount.
    medic->ChangeHp(100, true);            // 228 heals, nothing overflows
    BattleUnit* nearlyFull = Ally(1, 50);  // 178 overflow
    BattleUnit* full = Ally(2, 0);         // 228 overflow
    BattleUnit* wounded = Ally(3, 300);    // none
    auto skill = Behaviour<game::BB_医疗兵>(medic)->OnActionEnded(true);
    Finish(skill);
    EXPECT_EQ(nearlyFull->hp, ACTING_UNIT_HP);
    EXPECT_EQ(full->hp, ACTING_UNIT_HP);
    EXPECT_EQ(wounded->hp, 928u);
    EXPECT_EQ(medic->hp, 100u + 228u + 203u);  // 50 % of 406
}

// Medic sets the rate to 0, so the 15 read after the skill starts is the suit's share alone. The
// end of the action has to take off exactly that much.
TEST_F(MedicTest, TheCriticalSuitRaisesTheRateForItsSkillActionOnly) {
    BattleUnit* medic = Medic(0, 2);
    auto* behaviour = Behaviour<game::BB_医疗兵>(medic);
    auto normal = behaviour->OnActionStarted(false);
    Finish(normal);
    EXPECT_EQ(medic->attribute().cri, 0);
    auto started = behaviour->OnActionStarted(true);
    Finish(started);
    EXPECT_EQ(medic->attribute().cri, 15);
    auto ended = behaviour->OnActionEnded(true);
    Finish(ended);
    EXPECT_EQ(medic->attribute().cri, 0);
}

TEST_F(AngerBaseTest, DescriptionsFillTheCareerTemplatesWithTheBonusValues) {
    // The templates must be loaded and their language chosen before a description is asked for, so
    // a failure here stops the test.
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"职业说明-突击兵":"+{0} per hit, def {1}","职业说明-医疗兵":"heals {0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::StringExtensions;
    BattleUnit* soldier = Unit(Career::突击兵, 10);
    // Slot 1, because the soldier already stands in slot 0 of the same side.
    BattleUnit* medic = Unit(Career::医疗兵, 8, game::UnitForce::Blue, 1);
    EXPECT_EQ(Behaviour<game::BB_突击兵>(soldier)->GetDescription(), "+1 per hit, def 40%");
    EXPECT_EQ(Behaviour<game::BB_医疗兵>(medic)->GetDescription(),
              "heals " + StringExtensions::Colorful("15%", game::ColorDefine::ENERGY_DAMAGE_COLOR));
}

}  // namespace
