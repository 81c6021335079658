/*
 * Checks two melee skills, 旋风斩 and 燕返连闪, against a configuration table that the tests write
 * themselves. Most tests cast a skill on placed units, let the fixture collect every hit, and
 * compare targets, order and damage with that table. What is visible only during a cast, such as
 * frozen renderers, the dark background or the spin, is sampled frame by frame while the cast
 * runs. Tests that need other counts rewrite the table before a skill first reads it.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/media/Audio.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/skills/WhirlwindSlash.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/MeleeSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

constexpr const char* FLASH_FX = "SwallowFlashAttackFX";

class WhirlwindSlashTest : public battletest::MeleeSkillsTest {
protected:
    // Virtual, so the parameterised class below can supply its own strike count.
    std::string Rows() const override { return RowsWith(3, 3); }
    std::vector<const char*> SpiedEffects() const override {
        return {game::旋风斩::WHIRLWIND_FX, FLASH_FX, game::BattleUnit::DEFAULT_CAST_FX};
    }
    // 旋风斩 with `attacks` attacks of 100 % energy damage, 燕返连闪 striking `strikes` enemies with
    // 80 % energy damage for a dodge of 5 a landed hit over 2 rounds.
    static std::string RowsWith(int attacks, int strikes) {
        // In the second row, key a raises the energy percentage and key b the dodge per hit; the
        // description test at the end adds both up.
        return R"([{"skillType": 22, "damageType": 1, "values": [100, )" + std::to_string(attacks) + R"(],
                    "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}},
                   {"skillType": 24, "damageType": 1, "values": [80, )" +
               std::to_string(strikes) + R"(, 5, 2],
                    "addition1": {"keys": ["a", "b"], "values": [10, 1]},
                    "addition2": {"keys": ["a", "b"], "values": [20, 2]}}])";
    }
    // Rewrites the table; only before the skills' first read.
    void UseRows(int attacks, int strikes) {
        battletest::WriteConfigTable(DataPath(), "SkillConfig", RowsWith(attacks, strikes));
    }

    static engine::SkeletonGraphic* Renderer(BattleUnit* unit) {
        return unit->GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    }

    // What a cast of 燕返连闪 did to the units' renderers and the background while it ran.
    struct Watched {
        std::set<BattleUnit*> frozen;  // units whose renderer was seen frozen
        bool darkened = false;
        bool done = false;
    };
    // Freezing and darkness are over when the cast ends, so each frame is inspected and anything
    // seen once stays recorded.
    Watched WatchFlurry(BattleUnit* user) {
        Watched watched;
        auto cast = game::SkillFactory::FindSkill(SkillType::燕返连闪)->Execute(user, false);
        watched.done = RunUntil(
            [&] {
                // Units are collected one by one, so the result also tells who was never frozen.
                for (BattleUnit* unit : executer->allUnits())
                    if (Renderer(unit)->Freeze()) watched.frozen.insert(unit);
                watched.darkened = watched.darkened || executer->blackScreen()->Alpha() > 0.5f;
                return cast.IsDone();
            },
            30, 0.01f);
        RunFor(0.5, 0.01f);  // the background fades back
        return watched;
    }
    void ExpectThawedAndRestored() {
        for (BattleUnit* unit : executer->allUnits()) EXPECT_FALSE(Renderer(unit)->Freeze());
        EXPECT_EQ(executer->blackScreen()->Alpha(), 0);
    }
    // The user's one dodge buff.
    static const game::BuffBase* Dodge(const BattleUnit* user) {
        // Null for no buff and also for several, so a test that asserts a non-null result rules
        // out duplicates too.
        const auto found = Buffs(user, BuffType::闪避率上升);
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(WhirlwindSlashTest, EveryAttackHitsEveryTargetAndOnlyTheLastMayKill) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::旋风斩);
    BattleUnit* weak = Unit(UnitForce::Red, 0);
    BattleUnit* other = Unit(UnitForce::Red, 4);
    // Ten hit points are meant to be fewer than one hit takes, so it is skipDead that keeps this
    // unit alive through the first two attacks.
    weak->ChangeHp(10, true);
    std::optional<std::size_t> hitsWhenDying;
    auto cast = game::SkillFactory::FindSkill(SkillType::旋风斩)->Execute(user, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            // Remembers the number of hits at the first frame in which the unit is seen dying.
            if (!hitsWhenDying && weak->m_IsDeading) hitsWhenDying = hits.size();
            return cast.IsDone();
        },
        20, 0.01f));
    // The order is by attack first and by target second, so two targets and three attacks give six
    // hits.
    ASSERT_EQ(HitUnits(), (std::vector<BattleUnit*>{weak, other, weak, other, weak, other}));
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // The first four hits belong to attacks one and two and must spare the target; the last
        // two may kill.
        EXPECT_EQ(hits[i].damage.skipDead, i < 4) << i;
        EXPECT_EQ(hits[i].damage.energyDamage, Damage(100));
    }
    ASSERT_TRUE(hitsWhenDying);
    // The fifth hit is the first of the last attack. The count can be higher, since it is sampled
    // once a frame.
    EXPECT_GE(*hitsWhenDying, 5u);
    EXPECT_EQ(Spawns(game::旋风斩::WHIRLWIND_FX), 1);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

TEST_F(WhirlwindSlashTest, ExclusiveGearAddsAnAttackAndItsValueToTheEnergyPercentage) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::旋风斩, 1, Exclusive(12.5f));
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Plenty of hit points, so the target outlives all four attacks.
    target->maxHp = 100000;
    target->ChangeHp(target->maxHp, true);
    ASSERT_TRUE(Cast(user, SkillType::旋风斩));
    ASSERT_EQ(hits.size(), 4u);
    // The gear's 12.5 is added to the configured 100, fraction included, and the three configured
    // attacks become four.
    for (const Hit& hit : hits) EXPECT_EQ(hit.damage.energyDamage, Damage(112.5f));
    // The shared instance keeps the configured values.
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-旋风斩": "spin {0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    // The geared cast must not leave 112.5 behind in the instance that all units share, so the
    // text still says 100%.
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::旋风斩)->GetDescription(),
              "spin " + game::StringExtensions::Colorful("100%", game::ColorDefine::ENERGY_DAMAGE_COLOR));
}

TEST_F(WhirlwindSlashTest, NoAttackStillSpinsForThreeAndAHalfSecondsAtTheOtherSidesMiddleLine) {
    UseRows(0, 3);
    BattleUnit* user = Unit(UnitForce::Red, 0, SkillType::旋风斩);
    Unit(UnitForce::Blue, 0);
    // The user is Red, so the target area is the Blue side: halfway between its two middle
    // locations, moved by the user's attack offset.
    const engine::Vector3 middle =
        (executer->GetLocationTransform(0, 1)->Position() + executer->GetLocationTransform(1, 1)->Position()) * 0.5f +
        user->GetAttackOffset();
    const double start = engine::Time::ElapsedTime();
    std::optional<double> spinStart;
    float turned = 0;
    auto cast = game::SkillFactory::FindSkill(SkillType::旋风斩)->Execute(user, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The effect's first appearance marks the start of the spin, and the user must already
            // have arrived by then.
            if (!spinStart && Spawns(game::旋风斩::WHIRLWIND_FX) == 1) {
                spinStart = engine::Time::ElapsedTime();
                EXPECT_LT(engine::Vector3::Distance(user->moveableTransform()->Position(), middle), 1e-4f);
            }
            // The largest turn is kept, because the rotation may be back near zero in the last
            // frame.
            turned = std::max(turned, std::abs(user->moveableTransform()->LocalRotation().y));
            return cast.IsDone();
        },
        20, 0.01f));
    EXPECT_TRUE(hits.empty());
    ASSERT_TRUE(spinStart);
    EXPECT_GT(turned, 0.5f);
    // Measured from the start of the spin, so the way there does not count.
    EXPECT_GE(engine::Time::ElapsedTime() - *spinStart, game::旋风斩::SPIN_SECONDS);
    EXPECT_GT(*spinStart, start);
    EXPECT_EQ(AwayFromSlot(user), 0);
}

// 燕返连闪 striking the first number of enemies among five, the second the number struck.
class FlurryCountTest : public WhirlwindSlashTest, public testing::WithParamInterface<std::pair<int, std::size_t>> {
protected:
    std::string Rows() const override { return RowsWith(3, GetParam().first); }
};

TEST_P(FlurryCountTest, FlurryStrikesItsCountOfDistinctEnemiesOrAllOfThemInListOrder) {
    const std::size_t expected = GetParam().second;
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::燕返连闪);
    std::vector<BattleUnit*> enemies;
    for (int slot : {0, 1, 2, 3, 4}) enemies.push_back(Unit(UnitForce::Red, slot));
    ASSERT_TRUE(Cast(user, SkillType::燕返连闪));
    const std::vector<BattleUnit*> struck = HitUnits();
    EXPECT_EQ(struck.size(), expected);
    // As many distinct units as hits means that nobody was struck twice.
    EXPECT_EQ(std::set<BattleUnit*>(struck.begin(), struck.end()).size(), expected);
    // The order is checked only when every enemy is struck; for a smaller count the test leaves
    // the choice open.
    if (expected == enemies.size()) {
        EXPECT_EQ(struck, enemies);
    }
    // The hits land together after the dashes, with the same identity.
    for (const Hit& hit : hits) {
        EXPECT_NEAR(hit.time, hits[0].time, 1e-9);
        EXPECT_EQ(hit.damage.uuid, hits[0].damage.uuid);
        EXPECT_EQ(hit.damage.energyDamage, Damage(80));
    }
    ASSERT_NE(Dodge(user), nullptr);
    // Five for each hit: two strikes give 10, five give 25.
    EXPECT_EQ(Dodge(user)->value, static_cast<std::int64_t>(5 * expected));
    EXPECT_EQ(Dodge(user)->leftRound, 2);
    EXPECT_TRUE(Dodge(user)->justAddBySelf);
}

// Two is below the five enemies present; nine is above and is limited to those five.
INSTANTIATE_TEST_SUITE_P(Counts, FlurryCountTest,
                         testing::Values(std::pair<int, std::size_t>{2, 2}, std::pair<int, std::size_t>{9, 5}));

TEST_F(WhirlwindSlashTest, FlurryOfNoStrikeDarkensFreezesAndThawsAndGivesADodgeOfZero) {
    UseRows(3, 0);
    executer->SetVisible(true);
    executer->timeScale = 1;
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::燕返连闪);
    BattleUnit* ally = Unit(UnitForce::Blue, 1);
    BattleUnit* enemy = Unit(UnitForce::Red, 0);
    BattleUnit* deadEnemy = Unit(UnitForce::Red, 1);
    // Dead before the cast, so this enemy must not turn up among the frozen units.
    deadEnemy->ChangeHp(0, true);
    engine::Audio::ClearRecentSounds();
    const Watched watched = WatchFlurry(user);
    ASSERT_TRUE(watched.done);
    EXPECT_TRUE(watched.darkened);
    // The user and the dead enemy are missing from the set: everyone else alive is frozen, friend
    // and foe alike.
    EXPECT_EQ(watched.frozen, (std::set<BattleUnit*>{ally, enemy}));
    ExpectThawedAndRestored();
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(Spawns(FLASH_FX), 1);
    const auto& sounds = engine::Audio::RecentSounds();
    // The sound belongs to the single strikes, so without strikes it stays silent, while the flash
    // effect still appears once.
    EXPECT_TRUE(std::none_of(sounds.begin(), sounds.end(),
                             [](const engine::PlayedSound& s) { return s.name == game::燕返连闪::FLYBY_SOUND; }));
    ASSERT_NE(Dodge(user), nullptr);
    // The buff is added even with nothing to count, and its value is 0.
    EXPECT_EQ(Dodge(user)->value, 0);
}

TEST_F(WhirlwindSlashTest, EachLandedHitAddsTheDodgeAndExclusiveGearRaisesItAndTheEnergy) {
    executer->SetVisible(true);
    executer->timeScale = 1;
    BattleUnit* dodger = Unit(UnitForce::Red, 0);
    Unit(UnitForce::Red, 1);
    Unit(UnitForce::Red, 2);
    // One of three enemies dodges, so three strikes lead to two landed hits.
    Dodging(dodger);
    struct Case {
        const char* name;
        int slot;
        float exclusive;
        std::int64_t perHit;
        float energy;
    };
    // The second case drops the fraction of 12.9. The 12 takes the place of the configured 5 per
    // hit and is added to the energy: 80 + 12 = 92.
    for (const Case& c : {Case{"plain", 0, 0, 5, 80}, Case{"exclusive 12.9", 1, 12.9f, 12, 92}}) {
        SCOPED_TRACE(c.name);
        BattleUnit* user =
            Unit(UnitForce::Blue, c.slot, SkillType::燕返连闪, 1, c.exclusive > 0 ? Exclusive(c.exclusive) : nullptr);
        // Hits and sounds of the first case are cleared, or the second would count them again.
        hits.clear();
        engine::Audio::ClearRecentSounds();
        ASSERT_TRUE(Cast(user, SkillType::燕返连闪));
        ASSERT_EQ(hits.size(), 2u);
        for (const Hit& hit : hits) EXPECT_EQ(hit.damage.energyDamage, Damage(c.energy));
        ASSERT_NE(Dodge(user), nullptr);
        // Two landed hits give 10 in the plain case and 24 with gear.
        EXPECT_EQ(Dodge(user)->value, 2 * c.perHit);
        const auto& sounds = engine::Audio::RecentSounds();
        // Three sounds for two hits: the strike that was dodged is heard as well.
        EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                                [](const engine::PlayedSound& s) { return s.name == game::燕返连闪::FLYBY_SOUND; }),
                  3);
    }
}

TEST_F(WhirlwindSlashTest, AFlurryWhoseScriptFailsStillThawsEveryUnitAndRestoresTheBackground) {
    // The flash effect cannot be built: the script fails right after the freeze.
    std::set<BattleUnit*> frozenAtFailure;
    int built = 0;
    game::EffectFactory::Pool()->AddTemplate(FLASH_FX, [&](engine::GameObject* parent) -> engine::GameObject* {
        // The first call builds a normal object; each later one notes who is frozen at that moment
        // and then throws.
        if (built++ == 0) return engine::GameObject::CreateUI(FLASH_FX, parent);
        // Recorded inside the builder, because the units may be thawed again before the next frame
        // is sampled.
        for (BattleUnit* unit : executer->allUnits())
            if (Renderer(unit)->Freeze()) frozenAtFailure.insert(unit);
        throw std::runtime_error("no flash");
    });
    testsupport::LogCapture logs;
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::燕返连闪);
    BattleUnit* ally = Unit(UnitForce::Blue, 1);
    BattleUnit* enemy = Unit(UnitForce::Red, 0);
    const Watched watched = WatchFlurry(user);
    // The cast's task has to finish although its script failed; otherwise a caller would wait for
    // it forever.
    ASSERT_TRUE(watched.done);
    EXPECT_EQ(frozenAtFailure, (std::set<BattleUnit*>{ally, enemy}));
    EXPECT_TRUE(watched.darkened);
    ExpectThawedAndRestored();
    EXPECT_TRUE(logs.Contains("no flash"));
    EXPECT_TRUE(hits.empty());
}

TEST_F(WhirlwindSlashTest, FlurryDescriptionShowsTheEnergyAndTheDodgePerHit) {
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-燕返连闪": "{0} and {1}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    game::SkillBase* skill = game::SkillFactory::FindSkill(SkillType::燕返连闪);
    // At 9 both additions count: 80 + 10 + 20 gives 110% energy, and 5 + 1 + 2 gives 8% dodge.
    skill->RefreshData(9);
    using game::StringExtensions;
    EXPECT_EQ(skill->GetDescription(), StringExtensions::Colorful("110%", game::ColorDefine::ENERGY_DAMAGE_COLOR) +
                                           " and " +
                                           StringExtensions::Colorful("8%", game::ColorDefine::MIX_DAMAGE_COLOR));
}

}  // namespace
