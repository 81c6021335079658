/*
 * Runs three shooting skills on a config table written by the tests, with chances of 0 or 100
 * where a roll matters, so that random branches become certain. The table has to be in place
 * before a skill first reads it; after that a shooter casts, watched targets record their hits and
 * effects are counted by name. The chained shots also move through the shooter's magazine and
 * leave a preparation buff that the next cast uses up. The last test turns to the packaged table
 * to check that its rows fit the skills.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/HuntingTime.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/Snipe.hpp"
#include "game/battle/skills/WeakPointShot.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/ReloadFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

// The rows with the chances a test asks for: 狙击 200 % (+30, +40); 弱点射击 150 %, defence -20 for
// 2 rounds; 狩猎时刻 300 % (+10, +20), 50 per prepared bullet.
std::string Rows(int snipeChance, int huntingChance) {
    // The additions pile up with rarity and apply to the values by position. 狙击 goes from 200 to
    // 230 at rarity 7 and to 270 at rarity 11; the defence value of 弱点射击 goes from -20 to -25 and
    // then -30.
    return R"([{"skillType": 12, "damageType": 1, "values": [200, )" + std::to_string(snipeChance) +
           R"(], "addition1": {"keys": ["a"], "values": [30]}, "addition2": {"keys": ["a"], "values": [40]}},
        {"skillType": 9, "damageType": 1, "values": [150, -20, 2],
         "addition1": {"keys": ["a", "b"], "values": [10, -5]}, "addition2": {"keys": ["a", "b"], "values": [10, -5]}},
        {"skillType": 68, "damageType": 1, "values": [300, )" +
           std::to_string(huntingChance) +
           R"(, 50], "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["a"], "values": [20]}}])";
}

class PrecisionShotsTest : public battletest::ReloadFixture {
protected:
    // Both chances start at 0, so a test that does not call UseRows gets no heavy shot and no
    // chain from the row's chance.
    void SetUp() override { SetUpWith(Rows(0, 0)); }
    // Replaces the rows before any skill has read them.
    void UseRows(int snipeChance, int huntingChance) {
        battletest::WriteConfigTable(DataPath(), "SkillConfig", Rows(snipeChance, huntingChance));
    }
    // With 100 energy damage a rate in percent reads directly as the damage dealt, 200 % as 200.
    // The career decides whether the unit has a magazine.
    BattleUnit* Shooter(Career career, SkillType skill, std::shared_ptr<game::CharacterData> member = nullptr,
                        int rarity = 1) {
        return Unit(UnitForce::Blue, 1, career, skill, rarity, 0, std::move(member),
                    [](game::UnitAttribute& a) { a.energyDamage = 100; });
    }
    static std::vector<std::uint64_t> Energy(const Hits& hits) {
        std::vector<std::uint64_t> parts;
        for (const auto& hit : hits.taken) parts.push_back(hit.energyDamage);
        return parts;
    }
    // Runs the cast and tells whether the battle's map shook at any frame of it.
    bool CastWatchingShake(BattleUnit* user, SkillType type) {
        // Steps the frames itself, since a shake can be over by the time the cast ends and would
        // then go unseen.
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        bool shook = false;
        // The cap of 1000 frames keeps a cast that never finishes from hanging the run; the
        // completion check after the loop then reports it.
        for (int frame = 0; frame < 1000 && !cast.IsDone(); ++frame) {
            Step(1, 0.02f);
            // Once seen, the shake stays noted for the frames that follow.
            shook = shook || engine::Tweens::IsTweening(executer->mapRoot());
        }
        EXPECT_TRUE(cast.IsCompletedSuccessfully());
        return shook;
    }
};

// ---- 狙击 ----

TEST_F(PrecisionShotsTest, SnipeWithExclusiveGearTriplesItsHeavyShotAndStillReadsTimesTwo) {
    UseRows(70, 0);  // + the exclusive value 30: the heavy shot is certain
    auto hits = Watch(Target(0));
    // Rarity 11 gives 200 + 30 + 40 = 270 %, and the gear makes the heavy shot three times that,
    // 810 %.
    ASSERT_TRUE(Cast(Shooter(Career::枪炮手, SkillType::狙击, Member(20001, true), 11), SkillType::狙击));
    // 810 % of 100 is 809.99994 in single precision.
    EXPECT_EQ(Energy(*hits), std::vector<std::uint64_t>{809});
    EXPECT_EQ(Spawned("SparkFX"), 1);
    EXPECT_EQ(TextsShown(executer, "伤害×2!"), 1);
}

TEST_F(PrecisionShotsTest, SnipeWhoseHeavyRollFailsDealsItsRateWithoutSpark) {
    auto hits = Watch(Target(0));
    ASSERT_TRUE(Cast(Shooter(Career::枪炮手, SkillType::狙击), SkillType::狙击));
    EXPECT_EQ(Energy(*hits), std::vector<std::uint64_t>{200});
    EXPECT_EQ(Spawned("SparkFX"), 0);
    EXPECT_EQ(TextsShown(executer, "伤害×2!"), 0);
    // This effect goes with a hit, heavy or not, and is absent on a miss. SparkFX is the one that
    // marks the heavy roll.
    EXPECT_EQ(Spawned("HeavyShootFX01"), 1);
    EXPECT_EQ(Spawned("SniperBulletFX"), 1);
}

TEST_F(PrecisionShotsTest, SnipeShakesTheScreenHitOrMiss) {
    BattleUnit* target = Target(0);
    // Makes the shot miss, so the shake below cannot come from damage being dealt.
    target->attribute().dodge = 1000;
    const std::uint64_t before = target->attribute().hp;
    EXPECT_TRUE(CastWatchingShake(Shooter(Career::枪炮手, SkillType::狙击), SkillType::狙击));
    EXPECT_EQ(target->attribute().hp, before) << "the shot missed";
    // The bullet flies even when it misses; only the effect of the hit is left out.
    EXPECT_EQ(Spawned("SniperBulletFX"), 1);
    EXPECT_EQ(Spawned("HeavyShootFX01"), 0);
}

TEST_F(PrecisionShotsTest, SnipeAimLineLiesLevelForATargetAlmostStraightAhead) {
    // The end of the line has the x of the hit point. Its y is the muzzle's while the angle
    // between facing and target is small, with the limit somewhere between 9.6 and 11 degrees, and
    // the hit point's beyond that.
    struct Case {
        engine::Vector3 hit, facing;
        float endY;
    };
    // A height of 2 for the muzzle makes an endY of 2 mean a level line.
    const engine::Vector3 muzzle{1, 2, 0};
    const Case cases[] = {
        {{11, 2.5f, 0}, {1, 0, 0}, 2},       // under 3 degrees: level
        {{11, 3.7f, 0}, {1, 0, 0}, 2},       // 9.6 degrees: still level
        {{11, 4, 0}, {1, 0, 0}, 4},          // 11 degrees: along the hit
        {{-9, 1.5f, 0}, {-1, 0, 0}, 2},      // facing left
        {{-9, 1.5f, 0}, {1, 0, 0}, 1.5f},    // behind the facing
    };
    for (const Case& c : cases) {
        const engine::Vector3 end = game::狙击::AimLineEnd(muzzle, c.hit, c.facing);
        EXPECT_FLOAT_EQ(end.x, c.hit.x);
        EXPECT_FLOAT_EQ(end.y, c.endY) << c.hit.y;
    }

    // The second half checks that a real cast draws its line with the same function and from the
    // live positions.
    BattleUnit* target = Target(0);
    BattleUnit* sniper = Shooter(Career::枪炮手, SkillType::狙击);
    auto cast = game::SkillFactory::FindSkill(SkillType::狙击)->Execute(sniper, false);
    // The line exists only while the sniper aims, so the run stops at the first moment it shows
    // and leaves the cast unfinished.
    ASSERT_TRUE(RunUntil([&] { return Showing("AimLine") == 1; }, 3, 0.02f));
    for (const auto& effect : executer->activeEffects()) {
        // The list can hold empty entries and other effects of the same cast.
        if (!effect || effect->GetGameObject()->Name() != "AimLine") continue;
        auto* line = effect->GetGameObject()->GetComponent<engine::LineRenderer>();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->PositionCount(), 2);
        const engine::Vector3 start = line->GetPosition(0);
        EXPECT_EQ(start, sniper->GetMuzzlePosition());
        EXPECT_EQ(line->GetPosition(1),
                  game::狙击::AimLineEnd(start, target->GetHitPosition(), sniper->directionalTransform()->Right()));
    }
    // Ending the cast must also clear away both aiming marks.
    ASSERT_TRUE(Finish(cast));
    EXPECT_EQ(Showing("AimLine"), 0);
    EXPECT_EQ(Showing("AimPoint"), 0);
}

// ---- 弱点射击 ----

TEST_F(PrecisionShotsTest, WeakPointShotThatHitsLowersEnergyDefenceByThePositiveAmount) {
    BattleUnit* target = Target(0);
    auto hits = Watch(target);
    // Rarity 9 adds both steps of 10 to the rate: 150 + 10 + 10 = 170.
    ASSERT_TRUE(Cast(Shooter(Career::枪炮手, SkillType::弱点射击, nullptr, 9), SkillType::弱点射击));
    EXPECT_EQ(Energy(*hits), std::vector<std::uint64_t>{170});
    // The debuff need not be in place as the cast returns, so a few more frames pass before it is
    // looked for.
    RunFor(0.3, 0.02f);
    const game::BuffBase* weakened = target->FindBuff(BuffType::能量防御削弱, false);
    ASSERT_NE(weakened, nullptr);
    EXPECT_EQ(weakened->value, 30) << "-20 - 5 - 5 counts as 30";
    EXPECT_EQ(weakened->leftRound, 2);
}

TEST_F(PrecisionShotsTest, WeakPointShotThatMissesGivesNoDebuff) {
    BattleUnit* target = Target(0);
    target->attribute().dodge = 1000;
    ASSERT_TRUE(Cast(Shooter(Career::枪炮手, SkillType::弱点射击), SkillType::弱点射击));
    // The same wait as after a hit; without it, a debuff that merely came late would pass for
    // none.
    RunFor(0.3, 0.02f);
    EXPECT_FALSE(target->HasBuff(BuffType::能量防御削弱, false));
    // The explosion is shown although nothing was hit.
    EXPECT_EQ(Spawned("WeakExplosionFX"), 1);
}

// ---- 狩猎时刻 ----

TEST_F(PrecisionShotsTest, HuntingFirstRollUsesTheBaseChanceAndLeavesItsPreparation) {
    auto hits = Watch(Target(0));
    BattleUnit* hunter = Shooter(Career::枪炮手, SkillType::狩猎时刻);
    ASSERT_TRUE(Cast(hunter, SkillType::狩猎时刻));
    EXPECT_EQ(Energy(*hits), std::vector<std::uint64_t>{300}) << "chance 0: no chained shot";
    // No chained shot means no step through the magazine. The three bullets have indices 0 to 2,
    // so two remain after this one.
    EXPECT_EQ(hunter->behaviourRunner()->currentBulletIndex, 0);
    RunFor(0.3, 0.02f);
    const game::BuffBase* preparation = hunter->FindBuff(BuffType::狩猎准备, false);
    ASSERT_NE(preparation, nullptr);
    EXPECT_EQ(preparation->value, 2) << "bullets 1 and 2 lie before the end of the magazine";
    EXPECT_EQ(preparation->leftRound, game::BuffBase::ENDLESS_ROUND);
    EXPECT_TRUE(preparation->justAddBySelf);
}

TEST_F(PrecisionShotsTest, HuntingPreparationRaisesOnlyTheFirstChainRollAndIsGone) {
    auto hits = Watch(Target(0));
    BattleUnit* hunter = Shooter(Career::枪炮手, SkillType::狩猎时刻);
    // Stands for the preparation an earlier cast would have left, with two bullets to its credit.
    hunter->AddBuff(BuffType::狩猎准备, game::BuffBase::ENDLESS_ROUND, 2, true, false, 0).Forget();
    auto cast = game::SkillFactory::FindSkill(SkillType::狩猎时刻)->Execute(hunter, false);
    // Checked before any frame is stepped: the skill reads and removes the buff ahead of its first
    // wait.
    EXPECT_FALSE(hunter->HasBuff(BuffType::狩猎准备, false)) << "read and removed as the cast starts";
    ASSERT_TRUE(Finish(cast));
    // 0 + 50 x 2 chains once; the next roll is back at 0. The chained shot deals 100 %.
    EXPECT_EQ(Energy(*hits), (std::vector<std::uint64_t>{300, 100}));
    game::BattleBehaviourRunner* runner = hunter->behaviourRunner();
    EXPECT_EQ(runner->currentBulletIndex, 1);
    // The chained shot moved on to bullet 1 and used it up.
    EXPECT_FALSE(runner->bulletItems()[1]->isFilled());
    RunFor(0.3, 0.02f);
    const game::BuffBase* preparation = hunter->FindBuff(BuffType::狩猎准备, false);
    ASSERT_NE(preparation, nullptr);
    // The new preparation counts from where the chain stopped: with bullet 1 spent, only bullet 2
    // lies ahead.
    EXPECT_EQ(preparation->value, 1);
}

TEST_F(PrecisionShotsTest, HuntingChainKeepsTheRateOnASpecialBullet) {
    // A certain chain runs through the whole magazine, here three shots.
    UseRows(0, 100);
    auto hits = Watch(Target(0));
    BattleUnit* hunter = Shooter(Career::枪炮手, SkillType::狩猎时刻);
    hunter->behaviourRunner()->bulletItems()[1]->SetIsSpecial(true);
    ASSERT_TRUE(Cast(hunter, SkillType::狩猎时刻));
    // Bullet 1 is special and keeps 300 %; bullet 2 is not, and from then on 100 %.
    EXPECT_EQ(Energy(*hits), (std::vector<std::uint64_t>{300, 300, 100}));
    RunFor(0.3, 0.02f);
    // With no bullet ahead the count would be 0, and then no buff is given at all.
    EXPECT_FALSE(hunter->HasBuff(BuffType::狩猎准备, false)) << "the chain reached the last bullet";
}

TEST_F(PrecisionShotsTest, HuntingChainPassesToTheNewNearestEnemy) {
    UseRows(0, 100);
    // The second argument leaves it so weak that the first shot kills it.
    BattleUnit* first = Target(1, 1);  // straight ahead of the hunter, so the nearest
    auto firstHits = Watch(first);
    auto secondHits = Watch(Target(0));
    ASSERT_TRUE(Cast(Shooter(Career::枪炮手, SkillType::狩猎时刻), SkillType::狩猎时刻));
    EXPECT_TRUE(first->isDead());
    EXPECT_EQ(firstHits->taken.size(), 1u);
    // The target is chosen anew for each chained shot: one of the three bullets goes to the first
    // enemy and the other two to the next.
    EXPECT_EQ(secondHits->taken.size(), 2u);
}

TEST_F(PrecisionShotsTest, HuntingEndsTheChainWhenNoEnemyIsLeft) {
    UseRows(0, 100);
    BattleUnit* only = Target(0, 1);
    auto hits = Watch(only);
    BattleUnit* hunter = Shooter(Career::枪炮手, SkillType::狩猎时刻);
    ASSERT_TRUE(Cast(hunter, SkillType::狩猎时刻));
    EXPECT_EQ(hits->taken.size(), 1u);
    // The chain stops before it moves to the next bullet, so none is spent on an empty field.
    EXPECT_EQ(hunter->behaviourRunner()->currentBulletIndex, 0);
}

TEST_F(PrecisionShotsTest, HuntingOnTheLastBulletShootsOnceAndPreparesNothing) {
    UseRows(0, 100);
    auto hits = Watch(Target(0));
    BattleUnit* hunter = Shooter(Career::枪炮手, SkillType::狩猎时刻);
    // Index 2 is the last of the three bullets, so even a certain chain has nowhere to go.
    hunter->behaviourRunner()->currentBulletIndex = 2;
    ASSERT_TRUE(Cast(hunter, SkillType::狩猎时刻));
    EXPECT_EQ(hits->taken.size(), 1u);
    RunFor(0.3, 0.02f);
    EXPECT_FALSE(hunter->HasBuff(BuffType::狩猎准备, false));
}

TEST_F(PrecisionShotsTest, HuntingWithoutAMagazineCastsAndEnds) {
    UseRows(0, 100);
    auto hits = Watch(Target(0));
    // This career has no magazine. The skill still plays its cast effect but fires nothing and
    // prepares nothing.
    BattleUnit* hunter = Shooter(Career::突击兵, SkillType::狩猎时刻);
    ASSERT_TRUE(Cast(hunter, SkillType::狩猎时刻));
    EXPECT_TRUE(hits->taken.empty());
    EXPECT_GE(Spawned("CastFX01"), 1);
    RunFor(0.3, 0.02f);
    EXPECT_FALSE(hunter->HasBuff(BuffType::狩猎准备, false));
}

TEST_F(PrecisionShotsTest, EveryShotWithoutAnEnemyEndsAtOnce) {
    BattleUnit* user = Shooter(Career::枪炮手, SkillType::狙击);
    for (SkillType type : {SkillType::狙击, SkillType::弱点射击, SkillType::狩猎时刻}) {
        // The task must come back already done, with no frame stepped. The unit carries 狙击
        // throughout, as Execute runs a skill whether or not it is the one carried.
        auto cast = game::SkillFactory::FindSkill(type)->Execute(user, false);
        EXPECT_TRUE(cast.IsDone()) << static_cast<int>(type);
    }
    // The search for a target comes before the effects, so neither of these may have appeared.
    EXPECT_EQ(Spawned("CastFX01") + Spawned("ChargeFX01"), 0);
}

TEST_F(PrecisionShotsTest, DescriptionsShowTheRefreshedValues) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-狙击":"S{0}","技能说明-弱点射击":"W{0} {1}","技能说明-狩猎时刻":"H{0} {1} {2}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    // Written before the first FindSkill below, so the refresh reads these chances. The 35 appears
    // in no text, because the template of 狙击 has just the rate.
    UseRows(35, 45);
    using game::StringExtensions;
    const auto energy = [](const char* text) { return StringExtensions::Colorful(text, game::ColorDefine::ENERGY_DAMAGE_COLOR); };
    const auto skill = [](const char* text) { return StringExtensions::Colorful(text, game::ColorDefine::SKILL_COLOR); };
    // Rarity 7 takes only the first addition: 230, 160 and 310 %, and -20 - 5, which is shown as a
    // positive 25 %. The chance of 45 and the 50 per bullet stay as in the row.
    for (SkillType type : {SkillType::狙击, SkillType::弱点射击, SkillType::狩猎时刻})
        game::SkillFactory::FindSkill(type)->RefreshData(7);
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::狙击)->GetDescription(), "S" + energy("230%"));
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::弱点射击)->GetDescription(), "W" + energy("160%") + " " + energy("25%"));
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::狩猎时刻)->GetDescription(),
              "H" + energy("310%") + " " + skill("45%") + " " + skill("50%"));
}

TEST_F(PrecisionShotsTest, ThePackagedTableHoldsTheRowsOfTheseSkills) {
    struct PackagedFolder {
        // Initialised before the constructor body runs, so it keeps the folder in use until then.
        std::string before = engine::Resources::BaseFolder();
        PackagedFolder() { engine::Resources::SetBaseFolder("assets"); }
        // Runs even when an ASSERT leaves the test early, so later tests find their own folder
        // again.
        ~PackagedFolder() { engine::Resources::SetBaseFolder(before); }
    } packaged;
    // Each number is the exact count of values the skill's row must hold. Two further skills are
    // checked here along with the three shots.
    const std::pair<SkillType, std::size_t> rows[] = {{SkillType::弱点射击, 3}, {SkillType::狙击, 2},
                                                       {SkillType::狩猎时刻, 3}, {SkillType::汲能火矛, 5},
                                                       {SkillType::前方危险, 1}};
    for (auto [type, count] : rows) {
        // Adds the skill's number to a failure message, which would otherwise not tell which row
        // was at fault.
        SCOPED_TRACE(static_cast<int>(type));
        const auto row = game::SkillFactory::FindConfig(type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->values.size(), count);
        // Every level refreshes from the row without a missing value.
        for (int rarity : {1, 7, 9}) EXPECT_NO_THROW(game::SkillFactory::FindSkill(type)->RefreshData(rarity));
    }
}

}  // namespace
