/*
 * Casts three skills from a small in-code JSON table and compares the recorded hits, effects,
 * buffs and positions with amounts worked out by hand. The fixture hands the table and the list of
 * watched effects to its base class through virtual overrides, and derived fixtures change the
 * strike count or add row bookkeeping. A test places units, runs a cast to its end or frame by
 * frame, then reads `hits`. Loops that cast repeatedly reset the state first, because each pass
 * expects counts for one cast alone.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/FlyingSword.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::StringExtensions;
using game::UnitForce;

namespace {

// 重击 200 %, 闪击 `strikes` strikes of 70 % for a dodge of 5 over 2 rounds, 飞剑 90 % with buffs of
// 10 over 3 rounds; each level adds its own amounts, so a value read from the wrong place shows.
std::string StrikeRows(int strikes) {
    // The raw string is cut in two so that `strikes` lands at values[1] of the second row. The
    // second added amount of that row belongs to the dodge at values[2], not to this count.
    return R"([{"skillType": 1, "damageType": 0, "values": [200],
                "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
               {"skillType": 21, "damageType": 1, "values": [70, )" +
           std::to_string(strikes) + R"(, 5, 2],
                "addition1": {"keys": ["a", "b"], "values": [10, 1]},
                "addition2": {"keys": ["a", "b"], "values": [20, 2]}},
               {"skillType": 23, "damageType": 1, "values": [90, 10, 3],
                "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}}])";
}

class StrikesAndSwordsTest : public battletest::MeleeSkillsTest {
protected:
    // Four strikes is the default; FlashStrikeCountTest overrides this again to vary the number.
    std::string Rows() const override { return StrikeRows(4); }
    std::vector<const char*> SpiedEffects() const override {
        // Spawns and FirstSpawn are asked about these names in the tests below, so a test on
        // another effect needs its name added here.
        return {"HeavyAttackFX", game::飞剑::SWORD_FLYBY_FX, game::飞剑::SWORD_FLY_FX, BattleUnit::DEFAULT_CAST_FX};
    }


    // How many hits each unit took.
    std::map<BattleUnit*, int> HitCounts() const {
        // A unit that took no hit has no entry at all, rather than a zero; Struck relies on that
        // when it looks for enemies that were left out.
        std::map<BattleUnit*, int> counts;
        for (const Hit& hit : hits) ++counts[hit.unit];
        return counts;
    }
};

// ---- 重击 ----

TEST_F(StrikesAndSwordsTest, HeavyStrikeGrowsWithEachLevelAndIsDescribedWithItsPercentage) {
    Describing("技能说明-重击", "blow {0}");
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Rarity 1 has the bare 200, rarity 7 adds the first amount (200 + 10 = 210) and rarity 9 adds
    // both (200 + 10 + 20 = 230).
    for (auto [rarity, percent] : {std::pair{1, 200}, std::pair{7, 210}, std::pair{9, 230}}) {
        SCOPED_TRACE(rarity);
        Restore();
        user->rarity = rarity;
        ASSERT_TRUE(Cast(user, SkillType::重击));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].unit, target);
        EXPECT_EQ(hits[0].damage.physicalDamage, Damage(static_cast<float>(percent)));
        EXPECT_EQ(hits[0].damage.energyDamage, 0u);
        EXPECT_EQ(Spawns("HeavyAttackFX"), 1);
        EXPECT_EQ(AwayFromSlot(user), 0);
        // GetDescription takes no unit, yet the expected figure follows the rarity of the user, so
        // it is read after the cast of the same pass.
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::重击)->GetDescription(),
                  "blow " + Colored(percent, game::ColorDefine::PHYSICAL_DAMAGE_COLOR));
    }
}

TEST_F(StrikesAndSwordsTest, HeavyStrikeLandsTheDamageSettledBeforeTheApproach) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::重击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Execute returns while the skill is still under way, so whatever is changed before RunUntil
    // counts as a change during the cast.
    auto cast = game::SkillFactory::FindSkill(SkillType::重击)->Execute(user, false);
    // While the user casts and runs, both sides change: the blow does not.
    user->attribute().physicalDamage = 1000;
    // The handle is kept so that the test can confirm below that the buff finished being added;
    // otherwise an unchanged blow would prove nothing.
    auto weakened = target->AddBuff(BuffType::物理防御削弱, 3, 50, false, false, 0);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 20, 0.01f));
    EXPECT_TRUE(weakened.IsDone());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage.physicalDamage, Damage(200));
    // The blow comes 200 ms after the attack event's effect.
    const auto* fx = FirstSpawn("HeavyAttackFX");
    ASSERT_NE(fx, nullptr);
    // Time advances in steps of 0.01, so the tolerance of 0.02 allows two frames of rounding.
    EXPECT_NEAR(hits[0].time - fx->time, 0.2, 0.02);
}

TEST_F(StrikesAndSwordsTest, WithoutALivingEnemyNoMeleeStrikeOrSwordPlaysAnything) {
    ExpectIdleWithoutEnemies({SkillType::重击, SkillType::闪击, SkillType::飞剑});
}

// ---- 闪击 ----

TEST_F(StrikesAndSwordsTest, FlashStrikeGrowsItsPercentageAndDodgeButNotItsCountOrRounds) {
    Describing("技能说明-闪击", "{0} and {1}");
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::闪击);
    Unit(UnitForce::Red, 0);
    struct Case {
        int rarity, percent, dodge;
    };
    // Both levels add up: 70 + 10 = 80 and 5 + 1 = 6 at rarity 7, then 80 + 20 = 100 and 6 + 2 = 8
    // at rarity 9.
    for (const Case& c : {Case{1, 70, 5}, Case{7, 80, 6}, Case{9, 100, 8}}) {
        SCOPED_TRACE(c.rarity);
        Restore();
        user->rarity = c.rarity;
        ASSERT_TRUE(Cast(user, SkillType::闪击));
        ASSERT_EQ(hits.size(), 4u);
        for (const Hit& hit : hits) EXPECT_EQ(hit.damage.energyDamage, Damage(static_cast<float>(c.percent)));
        const auto dodges = Buffs(user, BuffType::闪避率上升);
        // One buff in each pass also shows that the dodge of the previous pass is gone and does
        // not pile up.
        ASSERT_EQ(dodges.size(), 1u);
        EXPECT_EQ(dodges[0]->value, c.dodge);
        EXPECT_EQ(dodges[0]->leftRound, 2);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::闪击)->GetDescription(),
                  Colored(c.percent, game::ColorDefine::ENERGY_DAMAGE_COLOR) + " and " +
                      Colored(c.dodge, game::ColorDefine::MIX_DAMAGE_COLOR));
    }
}

// 闪击 with the strike count of the parameter.
class FlashStrikeCountTest : public StrikesAndSwordsTest, public testing::WithParamInterface<int> {
protected:
    // The override takes effect only when the base class calls Rows after construction, since a
    // virtual call from a base constructor would not reach it.
    std::string Rows() const override { return StrikeRows(GetParam()); }
};

TEST_P(FlashStrikeCountTest, StrikesFromTheFrontAndBehindInTurnAndOnlyTheLastMayKill) {
    const int count = GetParam();
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::闪击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Low enough for the first strike to empty it.
    target->ChangeHp(10, true);
    // Which side of the target the user stands on at each strike.
    std::vector<float> sides;
    // The side has to be noted at the moment of injury, because the user is back in its slot once
    // the cast is done. The listener holds references to locals of this test.
    auto watch = target->onInjured.AddListener([&](BattleUnit*, game::DamageInfo&) {
        sides.push_back(user->moveableTransform()->Position().x - target->moveableTransform()->Position().x);
    });
    auto cast = game::SkillFactory::FindSkill(SkillType::闪击)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 20, 0.01f));
    // The clamp comes before the conversion: -1 turned straight into an unsigned size would be a
    // huge number instead of no strikes.
    const std::size_t strikes = static_cast<std::size_t>(std::max(count, 0));
    ASSERT_EQ(hits.size(), strikes);
    ASSERT_EQ(sides.size(), strikes);
    for (std::size_t i = 0; i < strikes; ++i) {
        SCOPED_TRACE(i);
        // With four strikes the flag is true for indices 0 to 2 and false for 3; with a single
        // strike, index 0 is also the last and may kill.
        EXPECT_EQ(hits[i].damage.skipDead, i + 1 != strikes);
        EXPECT_EQ(hits[i].damage.uuid, hits[0].damage.uuid);
        // Zero must be ruled out first, because signbit gives an answer for zero too and the
        // comparison of sides below would then mean nothing.
        EXPECT_NE(sides[i], 0);
        if (i > 0) {
            EXPECT_NE(std::signbit(sides[i]), std::signbit(sides[i - 1]));
        }
    }
    // Held alive by the earlier strikes, killed by the last; no strike, no death.
    EXPECT_EQ(target->isDead(), count > 0);
    EXPECT_EQ(target->hp == 0, count > 0);
    // Cast, back in the slot, the dodge in every case.
    EXPECT_EQ(Spawns(BattleUnit::DEFAULT_CAST_FX), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);
    ASSERT_EQ(Buffs(user, BuffType::闪避率上升).size(), 1u);
    EXPECT_EQ(Buffs(user, BuffType::闪避率上升)[0]->value, 5);
}

// -1 and 0 cover a cast without strikes, 1 the strike that is first and last at once, and 4 the
// count of the default table.
INSTANTIATE_TEST_SUITE_P(Counts, FlashStrikeCountTest, testing::Values(-1, 0, 1, 4));

TEST_F(StrikesAndSwordsTest, FlashStrikeEndsWithItsClosing100msAfterTheDodge) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::闪击);
    Unit(UnitForce::Red, 0);
    auto cast = game::SkillFactory::FindSkill(SkillType::闪击)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return !Buffs(user, BuffType::闪避率上升).empty(); }, 20, 0.01f));
    // The buff's own 200 ms after it is added, then the skill's closing 100 ms.
    RunFor(0.28, 0.01f);
    // The closing is due 0.3 s after the buff appears: at 0.28 s the cast must still run, and the
    // wait below allows it until about 0.33 s.
    EXPECT_FALSE(cast.IsDone());
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 0.05, 0.01f));
}

// ---- 飞剑 ----

// The rows whose units the cast hit, and whether every unit of them took `perUnit` hits.
struct RowsHit {
    std::set<int> rows;
    // Starts true and can only turn false, so it also stays true when nothing was hit; callers
    // check `rows` or `perUnit` as well.
    bool even = true;
    // Zero means that no hit has been counted yet; the first unit visited sets the number that the
    // others must match.
    int perUnit = 0;
};

class FlyingSwordTest : public StrikesAndSwordsTest {
protected:
    // With enemies from ThreeRows and rows 0 and 2 struck, slots 0, 2 and 3 must have equal
    // counts, while slot 1 may be missing. If slot 3 had no hit, `even` would be false although
    // the other counts agree.
    RowsHit Struck(const std::vector<BattleUnit*>& enemies) const {
        RowsHit struck;
        const auto counts = HitCounts();
        for (const auto& [unit, count] : counts) {
            struck.rows.insert(unit->location().y);
            if (struck.perUnit == 0) struck.perUnit = count;
            struck.even = struck.even && count == struck.perUnit;
        }
        // Every enemy of a struck row was struck.
        for (BattleUnit* enemy : enemies)
            if (struck.rows.count(enemy->location().y) && !counts.count(enemy)) struck.even = false;
        return struck;
    }
    // Red on slots 0 to 3: rows 0, 1, 2 in front and row 0 behind.
    std::vector<BattleUnit*> ThreeRows() {
        std::vector<BattleUnit*> enemies;
        // Slot 3 shares row 0 with slot 0, which gives one row two units and lets Struck notice a
        // sword that stops at the front one.
        for (int slot : {0, 1, 2, 3}) enemies.push_back(Unit(UnitForce::Red, slot));
        return enemies;
    }
};

TEST_F(FlyingSwordTest, AllThreeRowsOccupiedGiveTwoDistinctRandomRowsOneVolleyWithoutGear) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::飞剑);
    const std::vector<BattleUnit*> enemies = ThreeRows();
    // Holds the distinct pairs of rows; three are possible: {0, 1}, {0, 2} and {1, 2}.
    std::set<std::set<int>> seen;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Restore();
        ASSERT_TRUE(Cast(user, SkillType::飞剑));
        const RowsHit struck = Struck(enemies);
        EXPECT_EQ(struck.rows.size(), 2u);
        EXPECT_TRUE(struck.even);
        EXPECT_EQ(struck.perUnit, 1);
        EXPECT_EQ(Spawns(game::飞剑::SWORD_FLYBY_FX), 2);
        EXPECT_EQ(Spawns(game::飞剑::SWORD_FLY_FX), 2);
        for (const Hit& hit : hits) EXPECT_EQ(hit.damage.energyDamage, Damage(90));
        seen.insert(struck.rows);
    }
    // One repeated pair would mean a fixed choice. Were the pairs equally likely, eight casts
    // would agree by chance about once in 3^7 = 2187 runs.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(FlyingSwordTest, OneOccupiedRowIsTheOneStruckFrontAndBackAlike) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::飞剑);
    BattleUnit* front = Unit(UnitForce::Red, 1);
    BattleUnit* back = Unit(UnitForce::Red, 4);
    ASSERT_TRUE(Cast(user, SkillType::飞剑));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{front, back}));
    // The flying sword starts at the user, the one along the row at the row's front cell.
    const auto* flyby = FirstSpawn(game::飞剑::SWORD_FLYBY_FX);
    const auto* along = FirstSpawn(game::飞剑::SWORD_FLY_FX);
    // The order of the operands matters: `along` is tested before its position is read, and the
    // position must be present before it is dereferenced below.
    ASSERT_TRUE(flyby && along && along->position);
    const engine::Vector3 cell = executer->GetLocationTransform(2, 1)->Position();
    EXPECT_NEAR(along->position->x, cell.x, 1e-3);
    EXPECT_NEAR(along->position->y, cell.y, 1e-3);
}

TEST_F(FlyingSwordTest, ExclusiveGearRaisesThePercentageAndSometimesStrikesOneRowTwice) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::飞剑, 1, Exclusive(30));
    const std::vector<BattleUnit*> enemies = ThreeRows();
    int doubles = 0, singles = 0;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Restore();
        ASSERT_TRUE(Cast(user, SkillType::飞剑));
        const RowsHit struck = Struck(enemies);
        EXPECT_TRUE(struck.even);
        // The gear value is added to the percentage: 90 + 30 = 120.
        for (const Hit& hit : hits) EXPECT_EQ(hit.damage.energyDamage, Damage(120));
        // Either way two volleys are thrown: both along one row, giving each unit there two hits,
        // or one along each of two rows.
        if (struck.perUnit == 2) {
            ++doubles;
            EXPECT_EQ(struck.rows.size(), 1u);
        } else {
            ++singles;
            EXPECT_EQ(struck.perUnit, 1);
            EXPECT_EQ(struck.rows.size(), 2u);
        }
    }
    // Which form a cast takes is random, so twelve casts are made and both forms must turn up
    // among them.
    EXPECT_GT(doubles, 0);
    EXPECT_GT(singles, 0);
    // The rise was for those casts only.
    const auto* sword = game::SkillFactory::FindSkill(SkillType::飞剑);
    Describing("技能说明-飞剑", "{0}");
    EXPECT_EQ(sword->GetDescription(), Colored(90, game::ColorDefine::ENERGY_DAMAGE_COLOR));
}

TEST_F(FlyingSwordTest, ASecondVolleyStrikesTheListTakenAtTheStartAndNotNewcomers) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::飞剑, 1, Exclusive(30));
    BattleUnit* first = Unit(UnitForce::Red, 1);
    for (int i = 0; i < 12; ++i) {
        hits.clear();
        // Hit points are refilled by hand because the passes share this target, and it must be
        // alive when the next cast picks its enemies.
        first->ChangeHp(ACTING_UNIT_HP, true);
        auto cast = game::SkillFactory::FindSkill(SkillType::飞剑)->Execute(user, false);
        // A unit that comes in on the same row once the cast is running.
        BattleUnit* newcomer = Unit(UnitForce::Red, 4);
        ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 20, 0.01f));
        EXPECT_TRUE(HitsOn(newcomer).empty());
        // Only a double volley settles the question, as a single one has no later moment at which
        // the newcomer could be picked up; other passes try again.
        if (HitsOn(first).size() == 2) return;
        // Emptied so that this unit is not a living enemy on the row when the next cast starts.
        newcomer->ChangeHp(0, true);
    }
    ADD_FAILURE() << "no double volley in 12 casts";
}

TEST_F(FlyingSwordTest, AMonsterOrAMemberWithoutGearAlwaysThrowsOneVolley) {
    BattleUnit* monster = Unit(UnitForce::Blue, 0, SkillType::飞剑);
    BattleUnit* plain = Unit(UnitForce::Blue, 1, SkillType::飞剑, 1, Member(10001, false));
    // Rarity 1 keeps the level amounts out, so both users are expected to deal the same 90 %.
    plain->rarity = 1;
    BattleUnit* only = Unit(UnitForce::Red, 2);
    for (BattleUnit* user : {monster, plain})
        for (int i = 0; i < 6; ++i) {
            Restore();
            ASSERT_TRUE(Cast(user, SkillType::飞剑));
            // One row is occupied, so a second volley would show up as a second hit on this unit.
            // The assertion also guards the index [0] below.
            ASSERT_EQ(HitsOn(only).size(), 1u);
            EXPECT_EQ(HitsOn(only)[0].energyDamage, Damage(90));
        }
}

TEST_F(FlyingSwordTest, TheThreeSelfBuffsComeAlsoWhenEverySwordMissed) {
    Describing("技能说明-飞剑", "{0} {1} {2}");
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::飞剑);
    user->rarity = 9;
    // Every enemy dodges, so the buffs checked below cannot depend on a hit having landed.
    for (BattleUnit* enemy : ThreeRows()) Dodging(enemy);
    ASSERT_TRUE(Cast(user, SkillType::飞剑));
    EXPECT_TRUE(hits.empty());
    for (BuffType type : {BuffType::能量伤害削弱, BuffType::物理防御增幅, BuffType::能量防御增幅}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto held = Buffs(user, type);
        ASSERT_EQ(held.size(), 1u);
        // The buff value and rounds do not grow with the level.
        EXPECT_EQ(held[0]->value, 10);
        EXPECT_EQ(held[0]->leftRound, 3);
    }
    // The percentage has grown to 90 + 10 + 20 = 120 while both buff figures stay at 10. Three
    // buffs need only two placeholders here, one in the debuff colour and one in the buff colour.
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::飞剑)->GetDescription(),
              Colored(120, game::ColorDefine::ENERGY_DAMAGE_COLOR) + " " +
                  Colored(10, game::ColorDefine::DEBUFF_COLOR) + " " + Colored(10, game::ColorDefine::BUFF_COLOR));
}

}  // namespace
