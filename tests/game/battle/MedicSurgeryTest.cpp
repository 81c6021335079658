/*
 * Tests four medic skills by casting them in small staged battles: two cuts that hit enemies and
 * two operations that heal or revive allies. A test places units by side and slot, sets their hit
 * points, race or gear, steps a cast until it ends, then reads the logs of hits, heals and spawned
 * effects. Those logs grow through a whole test, so a cast to be judged alone needs them cleared
 * first. Expected amounts are the skill's percentage of 100 points of damage, unless a case sets
 * other attributes.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/skills/EfficientNursing.hpp"
#include "game/battle/skills/EmergencySurgery.hpp"
#include "game/battle/skills/SurgicalCut.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MedicSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::RaceType;
using game::SkillType;
using game::UnitForce;

namespace {

class MedicSurgeryTest : public battletest::MedicSkillsTest {
protected:
    // The cut's defence rule depends on the target's race, so this has to run before the cast.
    static void Race(BattleUnit* unit, RaceType race) { unit->unitConfig()->raceType = race; }
    // Casts, counting the "无视防御" texts that appear meanwhile.
    int CastCountingIgnoreTexts(BattleUnit* user, SkillType type) {
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        // Read after the cast has started: texts already on screen at this point are the baseline
        // and are not counted.
        int shown = 0, seen = TextsShown(executer, game::手术切割::IGNORE_DEFENCE_TEXT);
        EXPECT_TRUE(RunUntil(
            [&] {
                const int now = TextsShown(executer, game::手术切割::IGNORE_DEFENCE_TEXT);
                // Only rises count, because a text may leave the screen during the cast: readings
                // of 0, 1, 0, 1 give 2. A text that leaves in the same step as another appears
                // hides that one.
                if (now > seen) shown += now - seen;
                seen = now;
                return cast.IsDone();
            },
            20, 0.01f));
        return shown;
    }
};

// The order of the skills matters: the cuts come first, while the red side is still empty. The
// operations then put living units on red, which would give a later cut something to hit.
TEST_F(MedicSurgeryTest, WithoutALivingEnemyTheCutsDoNothingAndTheOperationsCast) {
    for (SkillType type : {SkillType::手术切割, SkillType::高级手术切割, SkillType::急救手术, SkillType::高效护理}) {
        SCOPED_TRACE(game::SkillTypeName(type));
        effects.clear();
        heals.clear();
        // The cuts on the blue side, whose enemies never come; the heals on the red side, whose dead
        // blue enemies the cuts leave.
        const bool cut = type == SkillType::手术切割 || type == SkillType::高级手术切割;
        BattleUnit* user = Ally(cut ? UnitForce::Blue : UnitForce::Red, cut ? 0 : 1, type);
        Wound(user, 500);
        // A cut without a target has to end within 0.05 s, that is, without playing its sequence;
        // an operation gets the full 20 s.
        ASSERT_TRUE(Cast(user, type, cut ? 0.05 : 20));
        EXPECT_EQ(effects.empty(), cut);
        EXPECT_EQ(heals.empty(), cut);
        // The cut's user dies, so the slot is free for the next cut and the operations on red face
        // no living enemy.
        if (cut) user->ChangeHp(0, true);
    }
}

TEST_F(MedicSurgeryTest, SurgicalCutIgnoresBiologicalDefenceAndWoundsWhatItHitsSoUnlessItsGearSaysAll) {
    struct Case {
        RaceType race;
        // The gear's value, 0 for a user without gear. Its whole part is the energy damage added,
        // so 20.8 gives 20 % of 100.
        float gear;
        // A miss separates the last two: the defence is still announced as ignored, but no wound
        // is left.
        bool miss, ignored, wounded;
        std::uint64_t energy;
    };
    const Case cases[] = {
        {RaceType::生物, 0, false, true, true, 0},  {RaceType::机械, 0, false, false, false, 0},
        {RaceType::生物, 0, true, true, false, 0},  {RaceType::机械, 20.8f, false, true, true, Damage(20)},
        {RaceType::生物, 20.8f, false, true, true, Damage(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.race)) + " gear " + std::to_string(c.gear) +
                     (c.miss ? " miss" : ""));
        hits.clear();
        effects.clear();
        BattleUnit* user =
            Unit(UnitForce::Blue, 1, SkillType::手术切割, 1, c.gear > 0 ? Exclusive(c.gear) : nullptr);
        BattleUnit* target = Unit(UnitForce::Red, 1);
        Race(target, c.race);
        // With a defence of 100, ignoring it shows in the damage: the full 150 when ignored, less
        // than that when not.
        target->attribute().physicalDef = 100;
        target->maxHp = 100000;
        // Far more hit points than the cut takes, so the target outlives the hit and its buffs can
        // be read afterwards.
        target->ChangeHp(100000, true);
        if (c.miss) Dodging(target);
        EXPECT_EQ(CastCountingIgnoreTexts(user, SkillType::手术切割), c.ignored ? 1 : 0);
        EXPECT_EQ(Spawns("IgnoreDefenceFX"), c.ignored ? 1 : 0);
        // The attack effect appears in all five cases, also on a miss; only the effect checked
        // before it depends on the defence being ignored.
        EXPECT_EQ(Spawns("IgnoreDefenceAttackFX"), 1);
        EXPECT_EQ(target->HasBuff(BuffType::重伤, false), c.wounded);
        if (c.wounded) {
            EXPECT_EQ(Buffs(target, BuffType::重伤)[0]->leftRound, 3);
        }
        if (!c.miss) {
            // Fatal on purpose, as the checks below index the first hit.
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].damage.ignoreDef, c.ignored);
            if (c.ignored) {
                EXPECT_EQ(hits[0].damage.physicalDamage, Damage(150));
            } else {
                EXPECT_LT(hits[0].damage.physicalDamage, Damage(150));
            }
            EXPECT_EQ(hits[0].damage.energyDamage, c.energy);
        } else {
            EXPECT_TRUE(hits.empty());
        }
        // Both die so that the next case's pair, placed in the same slots, are the only living
        // units.
        user->ChangeHp(0, true);
        target->ChangeHp(0, true);
    }
}

TEST_F(MedicSurgeryTest, AdvancedCutCutsTheUnitBehindRisingWithSurplusAngerOnEveryCutUnit) {
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::高级手术切割);
    BattleUnit* front = Unit(UnitForce::Red, 1);
    // Slot 4 lies directly behind slot 1: a unit's back neighbour has its slot number plus 3.
    BattleUnit* behind = Unit(UnitForce::Red, 4);
    Race(behind, RaceType::机械);
    for (BattleUnit* unit : {front, behind}) Wound(unit, 100000, 100000);
    struct Case {
        int extraAnger;
        std::uint64_t first, second;
    };
    // Surplus anger of 2 raises the cut by a tenth for the first unit and by another tenth of the
    // result for the second: 300, 330, 363. The case without surplus comes second, so a rise left
    // over from the first cast would show.
    for (const Case& c : {Case{2, Damage(330), Damage(363)}, Case{0, Damage(300), Damage(300)}}) {
        SCOPED_TRACE(c.extraAnger);
        hits.clear();
        user->behaviourRunner()->SetExtraAnger(c.extraAnger);
        // One text for two cut units: only the front one has its defence ignored.
        EXPECT_EQ(CastCountingIgnoreTexts(user, SkillType::高级手术切割), 1);
        ASSERT_EQ(HitUnits(), (std::vector<BattleUnit*>{front, behind}));
        EXPECT_EQ(hits[0].damage.physicalDamage, c.first);
        EXPECT_TRUE(hits[0].damage.ignoreDef);
        // No defence to pierce here, so the mechanical unit's penetration leaves the cut as it is.
        EXPECT_EQ(hits[1].damage.physicalDamage, c.second);
        EXPECT_FALSE(hits[1].damage.ignoreDef);
        // Unlike the plain cut, the advanced one leaves no such wound even where it ignores
        // defence.
        EXPECT_FALSE(front->HasBuff(BuffType::重伤, false));
    }
}

TEST_F(MedicSurgeryTest, AdvancedCutCutsOneUnitWhenNobodyLivesBehindOrTheTargetStandsAtTheBack) {
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::高级手术切割);
    BattleUnit* front = Unit(UnitForce::Red, 1);
    BattleUnit* behind = Unit(UnitForce::Red, 4);
    BattleUnit* aside = Unit(UnitForce::Red, 3);
    for (BattleUnit* unit : {front, behind, aside}) Wound(unit, 100000, 100000);
    aside->ChangeHp(0, true);
    // Dead behind, then empty behind (the front unit alone on row 0), then a back-column target.
    behind->ChangeHp(0, true);
    ASSERT_TRUE(Cast(user, SkillType::高级手术切割));
    EXPECT_EQ(HitUnits(), std::vector<BattleUnit*>{front});

    hits.clear();
    front->ChangeHp(0, true);
    BattleUnit* top = Unit(UnitForce::Red, 0);
    Wound(top, 100000, 100000);
    ASSERT_TRUE(Cast(user, SkillType::高级手术切割));
    EXPECT_EQ(HitUnits(), std::vector<BattleUnit*>{top});

    hits.clear();
    top->ChangeHp(0, true);
    // Positive hit points bring the dead unit back. It is now the only living enemy and has no
    // slot behind it.
    behind->ChangeHp(100000, true);
    ASSERT_TRUE(Cast(user, SkillType::高级手术切割));
    EXPECT_EQ(HitUnits(), std::vector<BattleUnit*>{behind});
}

TEST_F(MedicSurgeryTest, EmergencySurgeryRevivesADeadAllyBeforeHealingAWoundedOne) {
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::急救手术);
    BattleUnit* wounded = Ally(UnitForce::Blue, 0);
    BattleUnit* deadA = Ally(UnitForce::Blue, 2);
    BattleUnit* deadB = Ally(UnitForce::Blue, 3);
    Wound(wounded, 10, 1000);
    deadA->ChangeHp(0, true);
    deadB->ChangeHp(0, true);
    ASSERT_TRUE(Cast(user, SkillType::急救手术));
    // 200 % of 100 energy damage revives a unit of 1000 hp at 200 of them.
    const bool a = !deadA->isDead(), b = !deadB->isDead();
    // Either of the two dead may be chosen, so the test only asks that exactly one came back and
    // works out which.
    EXPECT_NE(a, b);
    EXPECT_EQ((a ? deadA : deadB)->hp, 200u);
    // Still 10: with somebody dead, the cast goes to the revival alone and the wounded ally gets
    // nothing.
    EXPECT_EQ(wounded->hp, 10u);
    EXPECT_EQ(Spawns("RebirthFX"), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);

    // Nobody dead: the weakest is healed; the user when it is the weakest, in its slot.
    (a ? deadB : deadA)->ChangeHp(1000, true);
    (a ? deadA : deadB)->ChangeHp(1000, true);
    ASSERT_TRUE(Cast(user, SkillType::急救手术));
    EXPECT_EQ(wounded->hp, 10u + 200u);
    heals.clear();
    wounded->ChangeHp(1000, true);
    Wound(user, 5, 1000);
    // Sampled on each step, since a user that walked out and came back would also stand in its
    // slot at the end.
    float farthest = 0;
    auto cast = game::SkillFactory::FindSkill(SkillType::急救手术)->Execute(user, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            farthest = std::max(farthest, AwayFromSlot(user));
            return cast.IsDone();
        },
        20, 0.01f));
    EXPECT_EQ(Healed(), std::vector<BattleUnit*>{user});
    EXPECT_EQ(farthest, 0);
    EXPECT_EQ(user->hp, 5u + 200u);
}

TEST_F(MedicSurgeryTest, ARevivalBeyondMaxHpRevivesAtFullAndAZeroMaximumRevivesAtTheWholeRate) {
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::急救手术);
    BattleUnit* dead = Ally(UnitForce::Blue, 0);
    // The revival is worth 200, above this maximum of 150, so the unit returns with 150.
    dead->maxHp = 150;
    dead->ChangeHp(0, true);
    ASSERT_TRUE(Cast(user, SkillType::急救手术));
    EXPECT_EQ(dead->hp, 150u);
    // The rate is the healing over the maximum, 50 / 200 = 0.25. A maximum of 0 must not be
    // divided by and yields 1.
    EXPECT_EQ(game::急救手术::ReviveRate(199, 0), 1.0f);
    EXPECT_EQ(game::急救手术::ReviveRate(50, 200), 0.25f);
}

TEST_F(MedicSurgeryTest, EmergencySurgeryWithExclusiveGearConcealsItsPatientForGoodUnlessStillReviving) {
    BattleUnit* user = Ally(UnitForce::Blue, 1, SkillType::急救手术, 1, Exclusive(10.9f));
    BattleUnit* patient = Ally(UnitForce::Blue, 0);
    Wound(patient, 10, 1000);
    ASSERT_TRUE(Cast(user, SkillType::急救手术));
    // The gear's 10.9 counts as 10. The sum is 209 rather than 210 because 210 * 0.01f * 100 lands
    // just below 210 in single precision and the fraction is cut off.
    EXPECT_EQ(patient->hp, 10u + 209u);  // (200 + 10) % of 100
    const auto concealed = Buffs(patient, BuffType::隐蔽);
    ASSERT_EQ(concealed.size(), 1u);
    EXPECT_EQ(concealed[0]->leftRound, game::急救手术::ENDLESS_ROUNDS);

    // A patient whose death sequence still runs during the surgery is revived too late for the
    // concealment; the flag stands in for a long death animation.
    patient->RemoveBuff(BuffType::隐蔽, false);
    patient->ChangeHp(0, true);
    auto cast = game::SkillFactory::FindSkill(SkillType::急救手术)->Execute(user, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The effect log is not cleared in this test: the first of these effects came from the
            // cast above, so a count of 2 means this surgery has begun.
            if (Spawns("SurgeryFX") == 2) patient->m_IsDeading = true;
            return cast.IsDone();
        },
        20, 0.01f));
    EXPECT_TRUE(patient->isDead());
    EXPECT_FALSE(patient->HasBuff(BuffType::隐蔽, false));
    // The revival outlasts the cast and waits for the death sequence. Clearing the flag lets it
    // finish, and even then no concealment follows.
    patient->m_IsDeading = false;
    ASSERT_TRUE(RunUntil([&] { return !patient->isDead(); }, 5, 0.01f));
    EXPECT_FALSE(patient->HasBuff(BuffType::隐蔽, false));
    // A monster caster, without member data, never conceals.
    BattleUnit* monster = Ally(UnitForce::Blue, 2, SkillType::急救手术);
    patient->RemoveBuff(BuffType::隐蔽, false);
    Wound(patient, 10, 1000);
    ASSERT_TRUE(Cast(monster, SkillType::急救手术));
    EXPECT_FALSE(patient->HasBuff(BuffType::隐蔽, false));
}

TEST_F(MedicSurgeryTest, EfficientNursingHealsOnTheLargerDamageAndItsGearAddsOneAlly) {
    struct Case {
        std::uint64_t physical, energy, heal;
    };
    BattleUnit* user = Ally(UnitForce::Blue, 0, SkillType::高效护理);
    BattleUnit* ally = Ally(UnitForce::Blue, 1);
    // 70 % of the larger of the two values: 300 gives 210 and 250 gives 175, whichever kind it is.
    // The last case leaves both at 100 for the casts below.
    for (const Case& c : {Case{300, 100, 210}, Case{100, 250, 175}, Case{100, 100, 70}}) {
        SCOPED_TRACE(c.physical);
        Wound(ally, 1);
        user->attribute().physicalDamage = c.physical;
        user->attribute().energyDamage = c.energy;
        ASSERT_TRUE(Cast(user, SkillType::高效护理));
        EXPECT_EQ(ally->hp, 1 + c.heal);
    }

    std::vector<BattleUnit*> blue{user, ally};
    for (int slot = 2; slot < 5; ++slot) blue.push_back(Ally(UnitForce::Blue, slot));
    heals.clear();
    ASSERT_TRUE(Cast(user, SkillType::高效护理));
    // Five allies are alive but two are healed, so the skill's count sets the limit, not the size
    // of the team.
    EXPECT_EQ(heals.size(), 2u);

    BattleUnit* geared = Ally(UnitForce::Blue, 5, SkillType::高效护理, 1, Exclusive(5.5f));
    heals.clear();
    Wound(ally, 1);
    ASSERT_TRUE(Cast(geared, SkillType::高效护理));
    EXPECT_EQ(heals.size(), 3u);
    // The ally with 1 hit point is the weakest and is healed first.
    EXPECT_EQ(heals[0].unit, ally);
    EXPECT_EQ(ally->hp, 1u + 75u);  // (70 + 5) % of 100
}

TEST_F(MedicSurgeryTest, LevelsAddTheirAdditionsEfficientNursingsFirstToThePercentageItsSecondToTheCount) {
    // The letters differ per skill, so a description built from another skill's entry fails the
    // comparison.
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test",
        R"({"技能说明-手术切割":"S{0} {1}","技能说明-急救手术":"E{0}","技能说明-高级手术切割":"A{0}","技能说明-高效护理":"N{0} {1}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    auto percent = [](int value, engine::Color color) {
        return StringExtensions::Colorful(std::to_string(value) + "%", color);
    };
    struct Case {
        int rarity, cut, surgery, advanced, nursing, count;
    };
    // Rarities 5, 7 and 9 stand for levels 0, 1 and 2. Nursing goes from 70 % to 80 % at the first
    // addition, and from two to three patients at the second, where the percentage stays at 80.
    for (const Case& c : {Case{5, 150, 200, 300, 70, 2}, Case{7, 170, 220, 330, 80, 2},
                          Case{9, 200, 260, 380, 80, 3}}) {
        SCOPED_TRACE(c.rarity);
        auto describe = [&](SkillType type) {
            game::SkillBase* skill = game::SkillFactory::FindSkill(type);
            // The description shows the values of the last refresh, so this must come before it is
            // read.
            skill->RefreshData(c.rarity);
            return skill->GetDescription();
        };
        // The colour is part of the expected string, so a right number in the wrong colour fails
        // too. The 50 % is the same at all three levels.
        EXPECT_EQ(describe(SkillType::手术切割), "S" + percent(c.cut, ColorDefine::PHYSICAL_DAMAGE_COLOR) + " " +
                                                     StringExtensions::Colorful("50%", ColorDefine::DEBUFF_COLOR));
        EXPECT_EQ(describe(SkillType::急救手术), "E" + percent(c.surgery, ColorDefine::HEAL_COLOR));
        EXPECT_EQ(describe(SkillType::高级手术切割), "A" + percent(c.advanced, ColorDefine::PHYSICAL_DAMAGE_COLOR));
        EXPECT_EQ(describe(SkillType::高效护理),
                  "N" + StringExtensions::Colorful(std::to_string(c.count), ColorDefine::MIX_DAMAGE_COLOR) + " " +
                      percent(c.nursing, ColorDefine::HEAL_COLOR));
    }
    // At level 2 efficient nursing heals three of five allies.
    std::vector<BattleUnit*> blue;
    for (int slot = 0; slot < 5; ++slot) blue.push_back(Ally(UnitForce::Blue, slot, SkillType::高效护理, 9));
    ASSERT_TRUE(Cast(blue[0], SkillType::高效护理));
    EXPECT_EQ(heals.size(), 3u);
}

}  // namespace
