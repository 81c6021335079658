/*
 * Checks whom the cross slash and the sweep hit, where the user stands at the blow, how the slash
 * effect is turned and what percentage each skill deals. The fixture records hits and spawned
 * effects in two lists that grow over a test, so a test clears them before it casts again. Skills
 * are either run to their end with Cast or started by hand and stepped, where the state in the
 * middle of the cast matters.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/CrossSlash.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::SkillType;
using game::UnitForce;

namespace {

class CrossSlashTest : public battletest::MeleeSkillsTest {
protected:
    // Each row has a base percentage and two additions. At rarity 6 the bases alone count, 120 and
    // 90; at rarity 9 both additions are in, 120 + 10 + 20 = 150 and 90 + 15 + 25 = 130.
    std::string Rows() const override {
        return R"([{"skillType": 20, "damageType": 1, "values": [120],
                    "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
                   {"skillType": 19, "damageType": 1, "values": [90],
                    "addition1": {"keys": ["a"], "values": [15]}, "addition2": {"keys": ["a"], "values": [25]}}])";
    }
    // The default cast effect is in the list so that a test can tell from an empty record that not
    // even the cast was shown.
    std::vector<const char*> SpiedEffects() const override {
        return {game::十字斩::CROSS_ATTACK_FX, game::横扫::SWEEP_FX, game::BattleUnit::DEFAULT_CAST_FX};
    }

    // The result follows the order of the list, not the slot numbers: for {0, 1, 2, 3, 5} the last
    // entry, index 4, is the unit in slot 5.
    std::vector<BattleUnit*> Reds(std::initializer_list<int> slots) {
        std::vector<BattleUnit*> units;
        for (int slot : slots) units.push_back(Unit(UnitForce::Red, slot));
        return units;
    }
};

TEST_F(CrossSlashTest, CrossHitsTheTargetAndItsLivingNeighboursAboveBelowAndBehind) {
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::十字斩);
    // Red (2, 1) is the target: (2, 2) is dead, (2, 0) above, (3, 1) behind; (3, 0) and (3, 2) are no neighbours.
    const std::vector<BattleUnit*> red = Reds({0, 1, 2, 3, 4, 5});
    red[2]->ChangeHp(0, true);
    // The cast is started by hand so that the clock can stop at the third hit.
    auto cast = game::SkillFactory::FindSkill(SkillType::十字斩)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 3; }, 10, 0.01f));
    // The target comes first, then the cell above and the one behind. Slots 0 to 2 are the front
    // row and 3 to 5 the back row, so red[4] stands at (3, 1).
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{red[1], red[0], red[4]}));
    for (const Hit& hit : hits) {
        EXPECT_EQ(hit.damage.energyDamage, Damage(120));
        EXPECT_EQ(hit.damage.physicalDamage, 0u);
        // All hits of one slash share one id.
        EXPECT_EQ(hit.damage.uuid, hits[0].damage.uuid);
    }
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 10, 0.01f));
    // The count is taken again after the end, so a late fourth hit would show.
    EXPECT_EQ(hits.size(), 3u);
    ASSERT_EQ(Spawns(game::十字斩::CROSS_ATTACK_FX), 1);
    // The hits land 0.4 s after the slash appears; the margin of 0.02 is two steps of the clock.
    EXPECT_NEAR(hits[0].time - FirstSpawn(game::十字斩::CROSS_ATTACK_FX)->time, 0.4, 0.02);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(CrossSlashTest, ATopCellTargetOrALoneOneHasOnlyTheNeighboursThatLive) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::十字斩);
    const std::vector<BattleUnit*> red = Reds({0, 1});
    ASSERT_TRUE(Cast(user, SkillType::十字斩));
    // The target in slot 0 has no cell above it and nobody behind it, which leaves the unit below
    // as its one neighbour.
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{red[0], red[1]}));

    // Hits pile up over the test, so the first cast's are removed before the second is judged.
    hits.clear();
    red[1]->ChangeHp(0, true);
    ASSERT_TRUE(Cast(user, SkillType::十字斩));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{red[0]}));
}

TEST_F(CrossSlashTest, FacingLeftTheSlashTakesTheIdentityRotationFacingRightItsTemplates) {
    BattleUnit* user = Unit(UnitForce::Blue, 2, SkillType::十字斩);
    BattleUnit* target = Unit(UnitForce::Red, 2);
    std::vector<game::FaceDirection> faced;
    // The user stops on the side the target faces, so the target's facing turns the user.
    for (game::FaceDirection targetFacing : {game::FaceDirection::Right, game::FaceDirection::Left}) {
        SCOPED_TRACE(static_cast<int>(targetFacing));
        effects.clear();
        target->SetFaceDirection(targetFacing);
        std::optional<game::FaceDirection> atSlash;
        auto cast = game::SkillFactory::FindSkill(SkillType::十字斩)->Execute(user, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                // The facing is noted on the step where the slash first exists, because the user
                // can turn again before the cast is over.
                if (!atSlash && Spawns(game::十字斩::CROSS_ATTACK_FX) == 1) atSlash = user->faceDirection();
                return cast.IsDone();
            },
            10, 0.01f));
        ASSERT_TRUE(atSlash);
        faced.push_back(*atSlash);
        const auto* slash = FirstSpawn(game::十字斩::CROSS_ATTACK_FX);
        ASSERT_TRUE(slash && slash->rotation);
        const engine::Quaternion expected = *atSlash == game::FaceDirection::Left
                                                ? engine::Quaternion::Identity()
                                                : engine::Quaternion::Euler(0, 0, TEMPLATE_ROLL);
        // A roll about the z axis leaves x and y at zero, so z and w describe the whole rotation.
        EXPECT_NEAR(slash->rotation->z, expected.z, 1e-5f);
        EXPECT_NEAR(slash->rotation->w, expected.w, 1e-5f);
    }
    // Makes sure that both facings occurred; otherwise one of the two expected rotations would
    // never have been tested.
    EXPECT_NE(faced[0], faced[1]);
}

TEST_F(CrossSlashTest, SweepHitsTheLivingFrontRowElseTheBackRowShortOfItsMiddleCell) {
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::横扫);
    // Slot 4, the middle of the back row, stays empty, so red[3] and red[4] are the units in slots
    // 3 and 5.
    const std::vector<BattleUnit*> red = Reds({0, 1, 2, 3, 5});
    ASSERT_TRUE(Cast(user, SkillType::横扫));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{red[0], red[1], red[2]}));
    EXPECT_EQ(Spawns(game::横扫::SWEEP_FX), 1);

    hits.clear();
    for (int i : {0, 1, 2}) red[i]->ChangeHp(0, true);
    // The user is expected in front of the middle cell of the back row even though nobody stands
    // there.
    const engine::Vector3 stop = executer->GetLocationTransform(3, 1)->Position() + user->GetAttackOffset();
    auto cast = game::SkillFactory::FindSkill(SkillType::横扫)->Execute(user, false);
    // The position is read at the first hit, since by the end of the cast the user is back in its
    // slot.
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 10, 0.01f));
    EXPECT_LT(engine::Vector3::Distance(user->moveableTransform()->Position(), stop), 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 10, 0.01f));
    EXPECT_EQ(HitUnits(), (std::vector<BattleUnit*>{red[3], red[4]}));
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(CrossSlashTest, SweepWithoutALivingEnemyDoesNothingNotEvenTheCast) {
    BattleUnit* user = Unit(UnitForce::Blue, 1, SkillType::横扫);
    Reds({0})[0]->ChangeHp(0, true);
    // The short limit of 0.05 s is part of the check: with nobody to hit, the skill has to end
    // almost at once.
    ASSERT_TRUE(Cast(user, SkillType::横扫, 0.05));
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(hits.empty());
}

TEST_F(CrossSlashTest, BothDealTheirLevelsEnergyPercentageAndDescribeIt) {
    // The {0} in each text is the place where the description puts the coloured percentage.
    ASSERT_TRUE(
        engine::Localization::LoadTable("test", R"({"技能说明-十字斩": "cross {0}", "技能说明-横扫": "sweep {0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    BattleUnit* user = Unit(UnitForce::Blue, 1);
    BattleUnit* target = Reds({1})[0];
    // A large maximum, refilled before each cast, leaves the target room to take one hit after
    // another.
    target->maxHp = 100000;
    using game::StringExtensions;
    const engine::Color color = game::ColorDefine::ENERGY_DAMAGE_COLOR;
    struct Case {
        int rarity, cross, sweep;
    };
    for (const Case& c : {Case{6, 120, 90}, Case{9, 150, 130}}) {
        SCOPED_TRACE(c.rarity);
        user->rarity = c.rarity;
        for (auto [type, percent, text] :
             {std::tuple{SkillType::十字斩, c.cross, "cross "}, std::tuple{SkillType::横扫, c.sweep, "sweep "}}) {
            hits.clear();
            target->ChangeHp(target->maxHp, true);
            ASSERT_TRUE(Cast(user, type));
            // The target is the lone enemy, so the neighbour and row rules add no further hits.
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].damage.energyDamage, Damage(static_cast<float>(percent)));
            // GetDescription takes no unit, yet it must give the percentage for the rarity just
            // used, so it is asked after the cast.
            EXPECT_EQ(game::SkillFactory::FindSkill(type)->GetDescription(),
                      text + StringExtensions::Colorful(std::to_string(percent) + "%", color));
        }
    }
}

}  // namespace
