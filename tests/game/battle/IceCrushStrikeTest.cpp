/*
 * Plays casts of one melee skill on a small battlefield and checks who is struck, how hard, and
 * who ends up chilled. The skill's row is given by the test class itself, so the expected
 * percentages can be read off it. A cast strikes one enemy first and then sends shards at other
 * living enemies; the tests read the outcome from the log of hits, the spawned effects and the
 * buffs on the units. The timing test starts the script itself and steps the clock, while the
 * others cast to the end in one call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/IceCrushStrike.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

class IceCrushStrikeTest : public battletest::MeleeSkillsTest {
protected:
    // The values are the first hit's percentage, the number of shards and the shards' percentage.
    // Each addition has two numbers, which go to the two percentages and skip the count.
    std::string Rows() const override {
        return R"([{"skillType": 5, "damageType": 0, "values": [150, 3, 60],
                    "addition1": {"keys": ["a", "b"], "values": [10, 5]},
                    "addition2": {"keys": ["a", "b"], "values": [20, 7]}}])";
    }
    std::vector<const char*> SpiedEffects() const override {
        return {"IceCrashFX", game::碎冰击::ICE_BREAK_FX, game::碎冰击::ICE_BREAK_HIT_FX};
    }

    // The one chill of the unit and its rounds; -1 without one, -2 with more than one.
    static int ChillRounds(const BattleUnit* unit) {
        const auto chills = Buffs(unit, BuffType::极寒);
        if (chills.size() > 1) return -2;
        return chills.empty() ? -1 : chills[0]->leftRound;
    }
};

// Additions accumulate over the levels: at rarity 9 the first hit is 150 + 10 + 20 = 180 and a
// shard 60 + 5 + 7 = 72.
TEST_F(IceCrushStrikeTest, EachLevelAddsToBothPercentagesButNotToTheShardCount) {
    struct Case {
        int rarity;
        int first, shard;
    };
    const Case cases[] = {{1, 150, 60}, {7, 160, 65}, {9, 180, 72}};
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-碎冰击": "{0} then {1}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    // Four enemies besides the target: three shards fly at every level.
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    for (int slot : {1, 2, 3, 4}) Unit(UnitForce::Red, slot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // The same units serve all three casts. A chill left by the previous cast would raise the
        // next first hit, and lost hp would add up, so both are reset.
        for (BattleUnit* unit : executer->redTeam) {
            unit->ClearBuffs();
            unit->ChangeHp(ACTING_UNIT_HP, true);
        }
        hits.clear();
        user->rarity = c.rarity;
        ASSERT_TRUE(Cast(user, SkillType::碎冰击));
        // One first hit and three shards; the fourth of the other enemies is spared.
        ASSERT_EQ(hits.size(), 4u);
        EXPECT_EQ(hits[0].unit, target);
        EXPECT_EQ(hits[0].damage.physicalDamage, Damage(c.first));
        for (std::size_t i = 1; i < hits.size(); ++i) {
            EXPECT_NE(hits[i].unit, target);
            EXPECT_EQ(hits[i].damage.physicalDamage, Damage(c.shard));
            EXPECT_EQ(hits[i].damage.damageEffect, game::DamageProperty::冰);
        }
        game::SkillBase* skill = game::SkillFactory::FindSkill(SkillType::碎冰击);
        using game::StringExtensions;
        const engine::Color color = game::ColorDefine::PHYSICAL_DAMAGE_COLOR;
        // The description is read straight after the cast, so it must show the level that the cast
        // took from the user's rarity.
        EXPECT_EQ(skill->GetDescription(), StringExtensions::Colorful(std::to_string(c.first) + "%", color) + " then " +
                                               StringExtensions::Colorful(std::to_string(c.shard) + "%", color));
    }
}

TEST_F(IceCrushStrikeTest, AMissedFirstHitChillsNobodyWhileTheShardsStillFlyAndChill) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* second = Unit(UnitForce::Red, 1);
    BattleUnit* third = Unit(UnitForce::Red, 2);
    Dodging(target);
    ASSERT_TRUE(Cast(user, SkillType::碎冰击));
    EXPECT_EQ(HitsOn(target).size(), 0u);
    EXPECT_EQ(target->hp, ACTING_UNIT_HP);
    EXPECT_EQ(ChillRounds(target), -1);
    EXPECT_EQ(Spawns("IceCrashFX"), 1);
    EXPECT_EQ(Spawns(game::碎冰击::ICE_BREAK_FX), 2);
    for (BattleUnit* shardTarget : {second, third}) {
        ASSERT_EQ(HitsOn(shardTarget).size(), 1u);
        EXPECT_EQ(HitsOn(shardTarget)[0].physicalDamage, Damage(60));
        EXPECT_EQ(ChillRounds(shardTarget), 3);
        EXPECT_EQ(Buffs(shardTarget, BuffType::极寒)[0]->value, 0);
    }
    // A hit and a chill effect at each shard's target, none at the target that dodged.
    EXPECT_EQ(Spawns(game::碎冰击::ICE_BREAK_HIT_FX), 4);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(IceCrushStrikeTest, ShardsGoToTheOtherEnemiesTheFirstHitLeftRunningAndTheLastAwaited) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    BattleUnit* second = Unit(UnitForce::Red, 1);
    BattleUnit* third = Unit(UnitForce::Red, 2);
    BattleUnit* dead = Unit(UnitForce::Red, 3);
    dead->ChangeHp(0, false);
    // The script is started without waiting for its end, so that the state between its hits can be
    // seen.
    auto cast = game::SkillFactory::FindSkill(SkillType::碎冰击)->Execute(user, false);
    // Steps of 0.01 s keep the measured gap between hits within the 0.02 tolerated below.
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 3; }, 10, 0.01f));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{target, second, third}));
    // 300 ms between the shards: the first shard's hit did not hold the script.
    EXPECT_NEAR(hits[2].time - hits[1].time, 0.3, 0.02);
    EXPECT_EQ(ChillRounds(target), 3);
    // The last shard's hit (300 ms) is awaited before the user runs back.
    const float atTarget = AwayFromSlot(user);
    EXPECT_GT(atTarget, 0);
    // 0.25 s ends just short of the 300 ms, so the user must still stand exactly where it stood.
    RunFor(0.25, 0.01f);
    EXPECT_EQ(AwayFromSlot(user), atTarget);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 10, 0.01f));
    EXPECT_TRUE(cast.IsCompletedSuccessfully());
    EXPECT_EQ(AwayFromSlot(user), 0);
    EXPECT_EQ(ChillRounds(dead), -1);
}

TEST_F(IceCrushStrikeTest, AChilledTargetKeepsItsOneChillWhichIsAddedAgainForThreeRounds) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::碎冰击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Adding a buff is a script too, so the chill is awaited before the cast starts.
    auto chilled = target->AddBuff(BuffType::极寒, 1, 0, false, false, -1);
    ASSERT_TRUE(RunUntil([&] { return chilled.IsDone(); }, 2));
    // The address is kept only to be compared after the cast: the same object must remain, with
    // its rounds raised to 3.
    const game::BuffBase* before = Buffs(target, BuffType::极寒).at(0);
    ASSERT_TRUE(Cast(user, SkillType::碎冰击));
    // No other enemy: one hit, no shard.
    ASSERT_EQ(hits.size(), 1u);
    // Twice the row's 150 %: a target that is already chilled takes a doubled first hit.
    EXPECT_EQ(hits[0].damage.physicalDamage, 300u);
    EXPECT_EQ(Spawns(game::碎冰击::ICE_BREAK_FX), 0);
    EXPECT_EQ(ChillRounds(target), 3);
    EXPECT_EQ(Buffs(target, BuffType::极寒).at(0), before);
}

TEST_F(IceCrushStrikeTest, WithoutAnEnemyNothingHappens) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::碎冰击);
    // The enemy team is not empty, but its one unit is dead and must not be chosen.
    Unit(UnitForce::Red, 0)->ChangeHp(0, false);
    // The limit of 0.05 leaves room only for a cast that ends almost at once.
    ASSERT_TRUE(Cast(user, SkillType::碎冰击, 0.05));
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(effects.empty());
}

}  // namespace
