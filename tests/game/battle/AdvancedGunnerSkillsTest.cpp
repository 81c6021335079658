/*
 * Casts four gunner skills on a sandbox grid and checks who is hit, in what order and how hard,
 * plus the effects, texts and bullets left behind. Each test places units by side and slot,
 * attaches a recorder or listener to the targets, and then casts; recorders have to be in place
 * first, because they see hits as events. Some tests swap in their own skill row or set attributes
 * so that chance plays no part in the result. The last one reads the skills' descriptions at three
 * rarities and casts nothing.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Particles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/skills/AdvancedGunnerSkills.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/GunnerSkillsFixture.hpp"

using game::BattleUnit;
using game::SkillType;
using game::UnitForce;

namespace {

using AdvancedBurstTest = gunnertest::GunnerSkillsTest;

// The row asks for five units and three shots each, but two enemies stand, so 2 x 3 = 6 hits are
// expected instead of 15. No enemy is shot a second round to fill up the count.
TEST_F(AdvancedBurstTest, MoreUnitsThanEnemiesShootsEachInListOrderWithOneUuidPerTarget) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级连射);
    BattleUnit* first = Unit(UnitForce::Red, 0);
    BattleUnit* second = Unit(UnitForce::Red, 1);
    first->ChangeHp(1, true);  // dies on its first shot and still takes the other two
    std::vector<BattleUnit*> order;
    std::vector<std::int64_t> uuids;
    std::vector<bool> aiming;
    std::vector<engine::Subscription> listeners;
    // The callbacks write by reference into the three vectors, which are declared before the
    // listener list and therefore outlive it. Whether the user is aiming is sampled inside the
    // event, because after the cast only the final state could be read.
    for (BattleUnit* target : {first, second})
        listeners.push_back(target->onInjured.AddListener([&](BattleUnit* unit, game::DamageInfo& info) {
            order.push_back(unit);
            uuids.push_back(info.uuid);
            aiming.push_back(IsAiming(user));
            EXPECT_EQ(info.damageType, game::DamageType::能量);
            EXPECT_FALSE(info.skipDead);
        }));
    auto firstHits = Record(first);
    UseRow<game::高级连射>(R"({"skillType": 60, "damageType": 0, "values": [35, 5, 3]})");
    ASSERT_TRUE(Cast(user, SkillType::高级连射));
    // Has to stop the test on a wrong count, since the checks below index and slice at element 3.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order, (std::vector<BattleUnit*>{first, first, first, second, second, second}));
    // The first target was already dead after one hit although it took three, so a burst does not
    // break off on a kill.
    EXPECT_EQ(firstHits->deadAfter, 1);
    // A set of the three identities has size 1 when they are all equal; the same is checked for
    // the second half, and then the two halves have to differ.
    EXPECT_EQ(std::set<std::int64_t>(uuids.begin(), uuids.begin() + 3).size(), 1u);
    EXPECT_EQ(std::set<std::int64_t>(uuids.begin() + 3, uuids.end()).size(), 1u);
    EXPECT_NE(uuids[0], uuids[3]);
    // The aim is held through five hits and is already dropped when the sixth hit's event arrives,
    // so it ends before the last damage and not after it.
    EXPECT_EQ(aiming, (std::vector<bool>{true, true, true, true, true, false}));
}

// With 0 as the unit count the cast still succeeds and shows its cast effect once, but the living
// enemy takes nothing.
TEST_F(AdvancedBurstTest, NoUnitCountPlaysTheCastOnly) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::高级连射);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    auto hits = Record(target);
    UseRow<game::高级连射>(R"({"skillType": 60, "damageType": 0, "values": [35, 0, 3]})");
    ASSERT_TRUE(Cast(user, SkillType::高级连射));
    EXPECT_EQ(Spawned("CastFX01"), 1);
    EXPECT_TRUE(hits->hits.empty());
}

using PowerShotTest = gunnertest::GunnerSkillsTest;

// The unit behind is the one three slots further on the same side: 0 leads to 3 and 1 leads to 4.
// Slots 3 and 4 have nobody behind them and give null, and so does a front unit whose partner is
// dead, so callers have to handle null.
TEST_F(PowerShotTest, ThePowerShotPiercesOnlyToALivingUnitInTheBackColumnBehind) {
    BattleUnit* front = Unit(UnitForce::Red, 0);
    BattleUnit* behind = Unit(UnitForce::Red, 3);
    BattleUnit* besideBehind = Unit(UnitForce::Red, 4);
    BattleUnit* blueFront = Unit(UnitForce::Blue, 1);
    BattleUnit* blueBack = Unit(UnitForce::Blue, 4);
    EXPECT_EQ(game::强力射击::FindUnitBehind(front), behind);
    EXPECT_EQ(game::强力射击::FindUnitBehind(blueFront), blueBack);
    EXPECT_EQ(game::强力射击::FindUnitBehind(behind), nullptr);  // a back column pierces nothing
    EXPECT_EQ(game::强力射击::FindUnitBehind(besideBehind), nullptr);
    // Checked last because it kills the partner that the first expectation needs alive.
    behind->ChangeHp(0, true);
    EXPECT_EQ(game::强力射击::FindUnitBehind(front), nullptr);
}

// The 9 selects the highest of the three levels, and the false makes the user a melee one, which
// walks to its target instead of firing a bullet.
TEST_F(PowerShotTest, AMeleeUserChargesStrikesBothAndReturns) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::强力射击, 9, false);
    BattleUnit* front = Unit(UnitForce::Red, 0);
    BattleUnit* behind = Unit(UnitForce::Red, 3);
    auto frontHits = Record(front);
    auto behindHits = Record(behind);
    const engine::Vector3 home = user->moveableTransform()->Position();
    float farthest = 0;
    auto cast = Start(user, SkillType::强力射击);
    // The position is sampled step by step because the user is home again when the cast ends,
    // where the distance would read as nearly 0 whether it had moved or not. The time check keeps
    // a cast that never finishes from looping forever; the assertion after the loop then reports
    // it.
    while (!cast.IsDone() && RunUntil([] { return true; }, 0.01, 0.01f)) {
        farthest = std::max(farthest, engine::Vector3::Distance(home, user->moveableTransform()->Position()));
        RunFor(0.01, 0.01f);
        if (engine::Time::UnscaledTime() > 60) break;
    }
    ASSERT_TRUE(cast.IsCompletedSuccessfully());
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LT(engine::Vector3::Distance(home, user->moveableTransform()->Position()), 1e-3f);
    ASSERT_EQ(frontHits->hits.size(), 1u);
    ASSERT_EQ(behindHits->hits.size(), 1u);
    // Both strikes belong to one attack and share its identity, unlike the burst above, where each
    // target gets its own.
    EXPECT_EQ(frontHits->hits[0].uuid, behindHits->hits[0].uuid);
    EXPECT_EQ(frontHits->hits[0].damageType, game::DamageType::混合);
    // Level 2: 70 + 10 + 20 physical and 45 + 4 + 6 energy percent of 100.
    EXPECT_EQ(frontHits->hits[0].physicalDamage, 100u);
    EXPECT_EQ(frontHits->hits[0].energyDamage, 55u);
    EXPECT_EQ(Spawned("PowerShotFX"), 1);
    EXPECT_EQ(Spawned("SwordFlybyFX"), 0);
}

// The unit behind is dead before the cast, so the pierce finds nobody and one hit lands in front.
// The flyby effect appears for this user and is absent for the melee one.
TEST_F(PowerShotTest, ARangedUserFiresTheFlybyBulletAtTheNearestAlone) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::强力射击);
    BattleUnit* front = Unit(UnitForce::Red, 0);
    BattleUnit* behind = Unit(UnitForce::Red, 3);
    behind->ChangeHp(0, true);
    auto frontHits = Record(front);
    auto behindHits = Record(behind);
    ASSERT_TRUE(Cast(user, SkillType::强力射击));
    EXPECT_EQ(frontHits->hits.size(), 1u);
    EXPECT_TRUE(behindHits->hits.empty());
    EXPECT_EQ(Spawned("SwordFlybyFX"), 1);
}

using LockOnShotTest = gunnertest::GunnerSkillsTest;

// Both weak units stand at 400 hp, so their ratios tie and the earlier slot wins. A change from a
// strict to a non-strict comparison would pick the later one and fail here.
TEST_F(LockOnShotTest, TheFirstOfTwoEqualLowestRatiosIsMarkedAndShot) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::锁定射击);
    BattleUnit* healthy = Unit(UnitForce::Red, 0);
    BattleUnit* firstWeak = Unit(UnitForce::Red, 1);
    BattleUnit* secondWeak = Unit(UnitForce::Red, 2);
    firstWeak->ChangeHp(400, true);
    secondWeak->ChangeHp(400, true);
    auto healthyHits = Record(healthy);
    auto firstHits = Record(firstWeak);
    auto secondHits = Record(secondWeak);
    ASSERT_TRUE(Cast(user, SkillType::锁定射击));
    EXPECT_EQ(Spawned("LockonFX"), 1);
    EXPECT_TRUE(healthyHits->hits.empty());
    ASSERT_EQ(firstHits->hits.size(), 1u);
    EXPECT_TRUE(secondHits->hits.empty());
    EXPECT_EQ(firstHits->hits[0].physicalDamage, 150u);  // level 0
}

// Sets up the magazine cases: bullet 0 is the special one, and the index and the pips of the
// runner show afterwards how many shots were taken.
class FatalShotTest : public gunnertest::GunnerSkillsTest {
protected:
    // A gunner whose magazine of three starts with the special bullet; exclusive gear of that value
    // when it is not 0.
    BattleUnit* Sniper(float exclusive) {
        BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::致命射击);
        // A value of 0 leaves the character data as it was spawned, which is the case without
        // exclusive gear.
        if (exclusive != 0) user->characterData = Exclusive(exclusive);
        game::BattleBehaviourRunner* runner = user->behaviourRunner();
        // Expectations instead of assertions, because a fatal assertion can only be used in a
        // function that returns void.
        EXPECT_EQ(runner->totalBulletCount(), 3);
        EXPECT_TRUE(runner->bulletItems().at(0)->isSpecial());
        return user;
    }
    // One flag for each pip in magazine order, so a whole magazine can be compared in a single
    // check.
    std::vector<bool> Filled(BattleUnit* user) {
        std::vector<bool> filled;
        for (const game::BulletItem* pip : user->behaviourRunner()->bulletItems()) filled.push_back(pip->isFilled());
        return filled;
    }
    // With 1 hp left, a landed hit that does damage kills, which is what sets off a further shot.
    game::BattleUnit* Weak(int slot) {
        BattleUnit* unit = Unit(UnitForce::Red, slot);
        unit->ChangeHp(1, true);
        return unit;
    }
};

// The kill alone starts no second shot: the index stays on bullet 0, the other weak enemy is
// untouched and the text for acting again never shows.
TEST_F(FatalShotTest, WithoutExclusiveGearOneShotAlsoOnAKill) {
    BattleUnit* user = Sniper(0);
    BattleUnit* first = Weak(0);
    BattleUnit* second = Weak(1);
    auto firstHits = Record(first);
    auto secondHits = Record(second);
    ASSERT_TRUE(Cast(user, SkillType::致命射击));
    EXPECT_EQ(firstHits->hits.size(), 1u);
    EXPECT_TRUE(first->isDead());
    EXPECT_TRUE(secondHits->hits.empty());
    EXPECT_EQ(user->behaviourRunner()->currentBulletIndex, 0);
    EXPECT_EQ(TextsShown(executer, "再次行动"), 0);
}

// Bullet 0 kills the first enemy, the text shows once and bullet 1 goes to the second enemy, which
// dodges it. Without a kill the chain stops, so the index rests at 1 and bullet 2 is unused.
TEST_F(FatalShotTest, WithExclusiveGearAKillFiresTheNextBulletAtTheNewNearest) {
    BattleUnit* user = Sniper(5.5f);
    BattleUnit* first = Weak(0);
    BattleUnit* second = Unit(UnitForce::Red, 1);
    second->attribute().dodge = 1000;  // a magazine shot can miss
    auto firstHits = Record(first);
    auto cast = Start(user, SkillType::致命射击);
    ASSERT_TRUE(Finish(cast));
    EXPECT_EQ(firstHits->hits.size(), 1u);
    EXPECT_GE(TextsShown(executer, "Miss"), 1);
    EXPECT_EQ(TextsShown(executer, "再次行动"), 1);
    EXPECT_EQ(user->behaviourRunner()->currentBulletIndex, 1);
    // Pip 0 still reads as filled although its shot was taken; only pip 1 was emptied.
    EXPECT_EQ(Filled(user), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(second->isDead());  // the miss ended it
}

// Four enemies with 1 hp face three bullets, so the magazine and not a lack of targets has to end
// the chain. The index stays at 2, the last valid position, and does not run past the list.
TEST_F(FatalShotTest, AKillOnTheLastBulletEndsIt) {
    BattleUnit* user = Sniper(0.5f);  // under 1: no more chance, but kills still fire on
    std::vector<BattleUnit*> enemies{Weak(0), Weak(1), Weak(2), Weak(3)};
    ASSERT_TRUE(Cast(user, SkillType::致命射击));
    EXPECT_TRUE(enemies[0]->isDead() && enemies[1]->isDead() && enemies[2]->isDead());
    EXPECT_FALSE(enemies[3]->isDead());
    EXPECT_EQ(user->behaviourRunner()->currentBulletIndex, 2);
    EXPECT_EQ(Filled(user), (std::vector<bool>{true, false, false}));
}

TEST_F(FatalShotTest, TheChargedShotNeverMissesAndMultipliesAtACertainRoll) {
    BattleUnit* user = Sniper(0);
    user->attribute().cri = 70;  // with m_Prob 30 the roll is certain
    user->attribute().criDamage = 200;
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // The same dodge makes an ordinary magazine bullet miss in the test above; the special bullet
    // has to land in spite of it.
    target->attribute().dodge = 1000;
    auto hits = Record(target);
    ASSERT_TRUE(Cast(user, SkillType::致命射击));
    ASSERT_EQ(hits->hits.size(), 1u);
    EXPECT_TRUE(hits->hits[0].isHit);
    EXPECT_EQ(TextsShown(executer, "伤害×3!"), 1);
    // 200 % times 3 of 100 energy, doubled when critical; an unmultiplied shot gives 200 or 400.
    EXPECT_EQ(hits->hits[0].energyDamage % 600u, 0u);
    // Needed beside the remainder check, because a damage of 0 also leaves no remainder. Valid
    // amounts are 600 and, when critical, 1200.
    EXPECT_GT(hits->hits[0].energyDamage, 0u);
    EXPECT_EQ(Spawned("SparkFX"), 1);
    EXPECT_EQ(Spawned("HeavyShootFX01"), 1);
}

TEST_F(FatalShotTest, AnEmptyMagazineOrAPipOutsideTheListFiresNothing) {
    BattleUnit* user = Sniper(5.5f);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    auto hits = Record(target);
    game::BattleBehaviourRunner* runner = user->behaviourRunner();
    // The magazine holds three pips, so 7 lies outside the list. The cast has to end normally
    // without reading that entry.
    runner->currentBulletIndex = 7;
    ASSERT_TRUE(Cast(user, SkillType::致命射击));
    // Back to a valid index, so that the second cast tests the empty magazine alone.
    runner->currentBulletIndex = 0;
    runner->SetTotalBulletCount(0);
    ASSERT_TRUE(Cast(user, SkillType::致命射击));
    EXPECT_TRUE(hits->hits.empty());
    EXPECT_EQ(Spawned("SniperBulletFX"), 0);
    EXPECT_FALSE(log.Contains("致命射击"));
}

TEST_F(FatalShotTest, TheAimLineKeepsTheMuzzleHeightForANearlyLevelTarget) {
    BattleUnit* user = Sniper(0);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // The line's two points while it is shown.
    auto aimLine = [&] {
        // The line is visible only during the cast, so the cast is started without waiting for its
        // end and caught while the line is up.
        auto cast = Start(user, SkillType::致命射击);
        engine::LineRenderer* shown = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                // A child named AimLine may exist while hidden or before its points are set, hence
                // the tests for active state and for exactly two points.
                for (engine::GameObject* child : executer->effectContainer()->GetGameObject()->Children())
                    if (child->Name() == "AimLine" && child->ActiveSelf())
                        if (auto* line = child->GetComponent<engine::LineRenderer>(); line && line->PositionCount() == 2)
                            shown = line;
                return shown != nullptr;
            },
            10, 0.01f));
        // Both points are copied before the cast goes on, as the line need not last until its end.
        // If no line was found, zero vectors are returned and the failed expectation above tells
        // why.
        const auto points = shown ? std::pair{shown->GetPosition(0), shown->GetPosition(1)}
                                  : std::pair{engine::Vector3{}, engine::Vector3{}};
        EXPECT_TRUE(Finish(cast));
        return points;
    };
    const auto [muzzle, end] = aimLine();
    EXPECT_FLOAT_EQ(end.y, muzzle.y);
    EXPECT_FLOAT_EQ(end.x, target->GetHitPosition().x);
    // Shows that the two heights really differ; if they were equal, the level line above would
    // prove nothing.
    EXPECT_NE(target->GetHitPosition().y, muzzle.y);

    // Far above: the line ends at the target's height.
    target->ChangeHp(1000, true);
    // The hp was refilled first so that the target can be aimed at again after the first cast.
    // Raised by 30 units, it is no longer nearly level, and the line has to follow it up.
    target->GetTransform()->SetPosition(target->GetTransform()->Position() + engine::Vector3{0, 30, 0});
    const auto [muzzle2, end2] = aimLine();
    EXPECT_FLOAT_EQ(end2.y, target->GetHitPosition().y);
    EXPECT_NE(end2.y, muzzle2.y);
}

// Each template only places the values, so the expected strings show which number goes to which
// placeholder and in which colour. The table has to be loaded before its language can be selected.
TEST_F(FatalShotTest, LevelsAndDescriptions) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-致命射击":"Fatal {0} {1} {2}","技能说明-强力射击":"Power {0} {1}","技能说明-高级连射":"Adv {0}","技能说明-锁定射击":"Lock {0}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    auto energy = [](const char* v) { return StringExtensions::Colorful(v, ColorDefine::ENERGY_DAMAGE_COLOR); };
    auto physical = [](const char* v) { return StringExtensions::Colorful(v, ColorDefine::PHYSICAL_DAMAGE_COLOR); };
    auto buff = [](const char* v) { return StringExtensions::Colorful(v, ColorDefine::BUFF_COLOR); };
    struct Case {
        int rarity;
        std::string fatal, power, advanced, lock;
    };
    // Rarities 1, 7 and 9 stand for the three levels. Power Shot, for example, goes from 70% to
    // 80% to 100% physical, while Fatal Shot gains its damage at the second level and its last
    // value, 3 to 5, only at the third.
    const Case cases[] = {
        {1, "Fatal " + energy("200%") + " 30% " + buff("3"), "Power " + physical("70%") + " " + energy("45%"),
         "Adv " + energy("35%"), "Lock " + physical("150%")},
        {7, "Fatal " + energy("240%") + " 30% " + buff("3"), "Power " + physical("80%") + " " + energy("49%"),
         "Adv " + energy("37%"), "Lock " + physical("162%")},
        {9, "Fatal " + energy("240%") + " 30% " + buff("5"), "Power " + physical("100%") + " " + energy("55%"),
         "Adv " + energy("40%"), "Lock " + physical("175%")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // All four skills are refreshed before a description is read, because the values of the
        // previous rarity would otherwise still be in the text.
        for (SkillType type : {SkillType::致命射击, SkillType::强力射击, SkillType::高级连射, SkillType::锁定射击})
            game::SkillFactory::FindSkill(type)->RefreshData(c.rarity);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::致命射击)->GetDescription(), c.fatal);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::强力射击)->GetDescription(), c.power);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::高级连射)->GetDescription(), c.advanced);
        EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::锁定射击)->GetDescription(), c.lock);
    }
}

}  // namespace
