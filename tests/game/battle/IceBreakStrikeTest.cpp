/*
 * Checks 破冰击, which also strikes the unit behind a front-row target, and 电磁锤, a single delayed
 * blow that slows. Units are placed, a cast is run to its end, and the recorded hits, effect
 * spawns, screen shakes and buffs are compared with the JSON rows. The parameterized suite covers
 * which cells count as behind; the plain tests cover misses, timing and descriptions. Hit and
 * effect records build up over casts, so a second cast in one test clears whatever it counts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/IceBreakStrike.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

class IceBreakStrikeTest : public battletest::MeleeSkillsTest {
protected:
    // Additions raise the percentage alone and stack: 120, 130, 150 for the first row and 150,
    // 165, 190 for the second. The 30 and 2 that follow in the second row are the strength and the
    // rounds of the slow.
    std::string Rows() const override {
        return R"([{"skillType": 2, "damageType": 0, "values": [120],
                    "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
                   {"skillType": 37, "damageType": 0, "values": [150, 30, 2],
                    "addition1": {"keys": ["a"], "values": [15]}, "addition2": {"keys": ["a"], "values": [25]}}])";
    }
    std::vector<const char*> SpiedEffects() const override {
        return {game::破冰击::ICE_BREAK_FX, game::破冰击::ICE_BREAK_HIT_FX, "LightningAttackFX"};
    }
};

struct BehindCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    UnitForce user;
    // The cell behind a front slot has the number plus 3: 4 is behind 1 and 3 behind 0, while 3 is
    // not behind 1.
    int targetSlot, otherSlot;  // the other side's two units
    bool otherDead;
    bool otherStruck;
};

class IceBreakBehindTest : public IceBreakStrikeTest, public testing::WithParamInterface<BehindCase> {};

TEST_P(IceBreakBehindTest, AFrontRowTargetsUnitBehindIsStruckTooDeadOrAlive) {
    const BehindCase& c = GetParam();
    const UnitForce other = c.user == UnitForce::Blue ? UnitForce::Red : UnitForce::Blue;
    BattleUnit* user = Unit(c.user, 1, SkillType::破冰击);
    BattleUnit* target = Unit(other, c.targetSlot);
    BattleUnit* second = Unit(other, c.otherSlot);
    // Killed before the cast, so a hit on it shows that the second strike does not ask whether the
    // unit is alive.
    if (c.otherDead) second->ChangeHp(0, true);
    ASSERT_TRUE(Cast(user, SkillType::破冰击));
    ASSERT_EQ(HitsOn(target).size(), 1u);
    EXPECT_EQ(HitsOn(target)[0].physicalDamage, Damage(120));
    ASSERT_EQ(HitsOn(second).size(), c.otherStruck ? 1u : 0u);
    if (c.otherStruck) {
        // A shared uuid ties both hits to one attack, although the second lands 0.2 s later.
        EXPECT_EQ(HitsOn(second)[0].uuid, HitsOn(target)[0].uuid);
        EXPECT_NEAR(hits[1].time - hits[0].time, 0.2, 0.02);
    }
    EXPECT_EQ(Spawns(game::破冰击::ICE_BREAK_FX), 1);
    // The hit effect appears once per unit struck, whereas the strike's own effect above plays
    // once per cast.
    EXPECT_EQ(Spawns(game::破冰击::ICE_BREAK_HIT_FX), c.otherStruck ? 2 : 1);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

// In the last case slot 3 is dead so that slot 4 in the back row becomes the target; nobody is
// behind it, and the dead unit in front must stay unhit.
INSTANTIATE_TEST_SUITE_P(Cells, IceBreakBehindTest,
                         testing::Values(BehindCase{"BlueOnRed21Behind31", UnitForce::Blue, 1, 4, false, true},
                                         BehindCase{"RedOnBlue10DeadBehind00", UnitForce::Red, 0, 3, true, true},
                                         BehindCase{"FrontRowNobodyBehind", UnitForce::Blue, 1, 3, false, false},
                                         BehindCase{"BackRowTarget", UnitForce::Blue, 4, 3, true, false}),
                         [](const testing::TestParamInfo<BehindCase>& param) { return std::string(param.param.name); });

TEST_F(IceBreakStrikeTest, AMissedFirstHitShowsNoEffectAndNoShakeTheLandedSecondItsEffect) {
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::破冰击);
    BattleUnit* target = Unit(UnitForce::Red, 1);
    BattleUnit* behind = Unit(UnitForce::Red, 4);
    Dodging(target);
    // The blow on the unit behind lands in this cast, so seeing no shake also shows that the
    // second hit does not cause one.
    EXPECT_FALSE(CastWatchingShakes(user, SkillType::破冰击));
    EXPECT_TRUE(HitsOn(target).empty());
    ASSERT_EQ(HitsOn(behind).size(), 1u);
    ASSERT_EQ(Spawns(game::破冰击::ICE_BREAK_HIT_FX), 1);
    EXPECT_EQ(FirstSpawn(game::破冰击::ICE_BREAK_HIT_FX)->position, behind->moveableTransform()->Position());

    target->attribute().dodge = 0;
    // Without this the count below would be 3, one from the first cast and two from this one.
    effects.clear();
    EXPECT_TRUE(CastWatchingShakes(user, SkillType::破冰击));
    EXPECT_EQ(Spawns(game::破冰击::ICE_BREAK_HIT_FX), 2);
}

TEST_F(IceBreakStrikeTest, HammerDealsItsPercentageAfterHalfASecondAndSlowsOnALandedBlow) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::电磁锤);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    EXPECT_TRUE(CastWatchingShakes(user, SkillType::电磁锤));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage.physicalDamage, Damage(150));
    ASSERT_EQ(Spawns("LightningAttackFX"), 1);
    // Measured from the lightning effect to the recorded hit, so time spent on the approach does
    // not enter into the half second.
    EXPECT_NEAR(hits[0].time - FirstSpawn("LightningAttackFX")->time, 0.5, 0.02);
    const auto slows = Buffs(target, BuffType::速度下降);
    ASSERT_EQ(slows.size(), 1u);
    EXPECT_EQ(slows[0]->value, 30);
    EXPECT_EQ(slows[0]->leftRound, 2);
    EXPECT_FALSE(slows[0]->justAddBySelf);
    EXPECT_EQ(AwayFromSlot(user), 0);

    // A miss still shakes the screen and slows nobody.
    BattleUnit* dodger = Unit(UnitForce::Red, 1);
    // With the first target dead, the dodging unit is the one enemy left for the next cast to
    // pick.
    target->ChangeHp(0, false);
    Dodging(dodger);
    // Unlike 破冰击, whose shake depends on the first hit landing, this skill shakes either way; the
    // slow alone needs a landed blow.
    EXPECT_TRUE(CastWatchingShakes(user, SkillType::电磁锤));
    EXPECT_TRUE(Buffs(dodger, BuffType::速度下降).empty());
}

TEST_F(IceBreakStrikeTest, DescriptionsShowOnlyTheLevelsPhysicalPercentage) {
    ASSERT_TRUE(
        engine::Localization::LoadTable("test", R"({"技能说明-破冰击": "ice {0}", "技能说明-电磁锤": "hammer {0}"})"));
    // The name selected must match the one the table was loaded under, or the descriptions would
    // not come from these short texts.
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::StringExtensions;
    const engine::Color color = game::ColorDefine::PHYSICAL_DAMAGE_COLOR;
    game::SkillBase* ice = game::SkillFactory::FindSkill(SkillType::破冰击);
    game::SkillBase* hammer = game::SkillFactory::FindSkill(SkillType::电磁锤);
    // Each entry holds a rarity, then the percentages of 破冰击 and 电磁锤 in that order.
    const std::pair<int, std::pair<int, int>> levels[] = {{1, {120, 150}}, {8, {130, 165}}, {10, {150, 190}}};
    for (auto [rarity, percent] : levels) {
        SCOPED_TRACE(rarity);
        // GetDescription takes no rarity, so the data must be refreshed first on each pass, or the
        // text would show the previous level.
        ice->RefreshData(rarity);
        hammer->RefreshData(rarity);
        EXPECT_EQ(ice->GetDescription(),
                  "ice " + StringExtensions::Colorful(std::to_string(percent.first) + "%", color));
        EXPECT_EQ(hammer->GetDescription(),
                  "hammer " + StringExtensions::Colorful(std::to_string(percent.second) + "%", color));
    }
}

}  // namespace
