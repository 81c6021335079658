/*
 * Casts gunner skills between blue and red units in a simulated battle and checks the hits,
 * effects, buffs and descriptions that result. A test places its units, starts a skill through the
 * shared fixture and either runs the cast to its end or stops it midway, while recorders attached
 * beforehand keep a copy of the hits as they arrive. Where a shot count matters, the skill's
 * config row is replaced before the cast starts. Recorders and listeners have to be attached
 * before the cast, since a hit that lands earlier is not seen. The last test leaves the battle
 * aside and checks the packaged config table itself.
 */
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

#include "engine/content/Resources.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/skills/GunnerSkills.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/GunnerSkillsFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::SkillType;
using game::UnitForce;

namespace {

using BurstFireTest = gunnertest::GunnerSkillsTest;

TEST_F(BurstFireTest, NoLivingEnemyEndsTheCastAtOnceWithoutCasting) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::连射);
    // No red unit exists here, so each of the four skills has to finish inside Start itself,
    // before any battle time passes.
    for (SkillType type : {SkillType::连射, SkillType::掩护射击, SkillType::风暴射击, SkillType::隐蔽射击}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto cast = Start(user, type);
        EXPECT_TRUE(cast.IsDone());
    }
    // Checked once after the loop, so a cast effect from any of the four skills would fail it.
    EXPECT_EQ(Spawned("CastFX01"), 0);
}

TEST_F(BurstFireTest, AnEmptiedTargetTakesEveryShotOfTheBurstAndDiesWithTheLast) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::连射);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // With 1 hit point left the first shot already empties the target, yet the remaining shots
    // must still reach it.
    target->ChangeHp(1, true);
    auto hits = Record(target);
    ASSERT_TRUE(Cast(user, SkillType::连射));
    ASSERT_EQ(hits->hits.size(), 3u);
    // A set keeps only distinct ids, so a size of 1 for three hits means the whole burst shares
    // one uuid.
    std::set<std::int64_t> uuids;
    for (const game::DamageInfo& hit : hits->hits) uuids.insert(hit.uuid);
    EXPECT_EQ(uuids.size(), 1u);
    // The flag holds death back on all shots but the last. The target stands at 0 hit points
    // through shots one and two and dies at the third, which is why deadAfter is 3 and not 1.
    EXPECT_TRUE(hits->hits[0].skipDead);
    EXPECT_TRUE(hits->hits[1].skipDead);
    EXPECT_FALSE(hits->hits[2].skipDead);
    EXPECT_EQ(hits->deadAfter, 3);
    EXPECT_TRUE(target->isDead());
    EXPECT_GT(hits->hits[0].energyDamage, 0u);
}

TEST_F(BurstFireTest, ZeroShotsFireNothingAndOneShotIsAwaitedWithTheAimEnded) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::连射);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    auto hits = Record(target, user);

    // The second entry of values is the number of shots, the first the energy damage in percent. A
    // count of 0 must leave the target unhit and still let the cast finish.
    gunnertest::GunnerSkillsTest::UseRow<game::连射>(R"({"skillType": 7, "damageType": 1, "values": [40, 0]})");
    auto none = Start(user, SkillType::连射);
    // The cast ends the moment the closing 100 ms have passed after the cast animation.
    ASSERT_TRUE(Finish(none));
    EXPECT_TRUE(hits->hits.empty());
    EXPECT_EQ(Spawned("BulletFX01"), 0);

    // The row is replaced between two casts of the same unit, so the second cast has to pick up
    // the new count. The recorder is still empty at this point, which makes the single hit below
    // belong to this cast.
    gunnertest::GunnerSkillsTest::UseRow<game::连射>(R"({"skillType": 7, "damageType": 1, "values": [40, 1]})");
    auto one = Start(user, SkillType::连射);
    ASSERT_TRUE(Finish(one));
    ASSERT_EQ(hits->hits.size(), 1u);
    // A single shot is also the last one, so it carries no skipDead. The aim is already over when
    // its bullet lands, as the recorder, which was also given the user, noted at the hit.
    EXPECT_FALSE(hits->hits[0].skipDead);
    EXPECT_FALSE(hits->aiming[0]);
}

TEST_F(BurstFireTest, ZeroShotsEndAHundredMillisecondsAfterTheCastAndTheAim) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::连射);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Measures how much unscaled time passes while a task runs to its end. Both measurements below
    // go through it, so what they have in common cancels out in the difference.
    auto elapsed = [&](engine::Task<void> task) {
        const double start = engine::Time::UnscaledTime();
        EXPECT_TRUE(Finish(task));
        return engine::Time::UnscaledTime() - start;
    };
    // Plays only the cast and the aim, the part a skill with zero shots shares with a normal one.
    // The coroutine reaches user and target through the lambda's captures, so the lambda is a
    // named local that outlives the task.
    auto openingOnly = [&]() -> engine::Task<void> {
        auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
        co_await cast;
        auto aim = user->BeginAim(target);
        co_await aim;
    };
    const double opening = elapsed(openingOnly());
    gunnertest::GunnerSkillsTest::UseRow<game::连射>(R"({"skillType": 7, "damageType": 1, "values": [40, 0]})");
    const double skill = elapsed(Start(user, SkillType::连射));
    // What remains after subtracting the opening is the closing wait of 100 ms. The tolerance of
    // 15 ms leaves room for the clock advancing in steps.
    EXPECT_NEAR(skill - opening, 0.1, 0.015);
}

TEST_F(BurstFireTest, ABulletStillFlyingWhenTheLastShotClearsTheFlagLandsWithoutIt) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::连射);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Far enough that a bullet at 25 units a second is still in the air 200 ms later.
    target->GetTransform()->SetPosition(user->GetTransform()->Position() + engine::Vector3{20, 0, 0});
    // Guards the setup: in 200 ms a bullet covers 25 x 0.2 = 5 units, while the units stand about
    // 20 apart, a flight of roughly 0.8 s. If the distance shrank below 5, the first bullet could
    // land before the second shot and the test would prove nothing.
    ASSERT_GT(engine::Vector3::Distance(user->GetMuzzlePosition(), target->GetHitPosition()), 25 * 0.2f);
    target->ChangeHp(1, true);
    auto hits = Record(target, user);
    gunnertest::GunnerSkillsTest::UseRow<game::连射>(R"({"skillType": 7, "damageType": 1, "values": [40, 2]})");
    ASSERT_TRUE(Cast(user, SkillType::连射));
    ASSERT_EQ(hits->hits.size(), 2u);
    // The flag is read when the bullet lands, not when it is fired. The first bullet was fired
    // with the flag set, but the last shot has cleared it by then, so the target dies at hit one
    // and the second bullet arrives at a dead unit.
    EXPECT_FALSE(hits->hits[0].skipDead);
    EXPECT_EQ(hits->deadAfter, 1);
}

TEST_F(BurstFireTest, LevelsAddTheirAdditionsToTheDamageOnly) {
    struct Case {
        int rarity, edp;
    };
    // The base of 40 % gets nothing added at rarity 1, 5 at rarity 7 and 12 at rarity 9.
    for (Case c : {Case{1, 40}, Case{7, 45}, Case{9, 52}}) {
        SCOPED_TRACE(c.rarity);
        game::SkillBase* skill = game::SkillFactory::FindSkill(SkillType::连射);
        // The description is built from the values RefreshData last computed, so the refresh has
        // to come before GetDescription.
        skill->RefreshData(c.rarity);
        ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-连射":"Burst {0}"})"));
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
        EXPECT_EQ(skill->GetDescription(),
                  "Burst " + game::StringExtensions::Colorful(std::to_string(c.edp) + "%",
                                                              game::ColorDefine::ENERGY_DAMAGE_COLOR));
    }
}

using StormFireTest = gunnertest::GunnerSkillsTest;

// Counts the active effects of that name in the battle's effect container.
int ActiveEffects(game::BattleExecuter* executer, const std::string& name) {
    int count = 0;
    // Looks at direct children only and adds 1 for a child that has the name and is switched on.
    // An effect that has ended but still hangs in the container as an inactive object is thus not
    // counted.
    for (engine::GameObject* child : executer->effectContainer()->GetGameObject()->Children())
        count += child->Name() == name && child->ActiveSelf();
    return count;
}

// The storm has four shots for two enemies. One is spent on the first enemy and two on the second,
// and the fourth is dropped because no living target is left.
TEST_F(StormFireTest, ADeadEnemyIsNeverShotAgainAndTheLastDeathEndsTheStorm) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::风暴射击);
    user->attribute().hit = 10;
    BattleUnit* first = Unit(UnitForce::Red, 0);
    BattleUnit* second = Unit(UnitForce::Red, 1);
    auto firstHits = Record(first);
    auto secondHits = Record(second);
    // The first enemy falls to its first hit, the second to its second one.
    std::vector<float> hitDuringSkill;
    // The event is raised before the hit points are lowered. Setting them to 1 inside the listener
    // therefore makes the very hit being applied the deadly one.
    engine::Subscription weaken1 = first->onInjured.AddListener([&](BattleUnit* unit, game::DamageInfo&) {
        hitDuringSkill.push_back(user->attribute().hit);
        unit->ChangeHp(1, true);
    });
    // The recorder attached above has already counted the current hit when this runs, so a size of
    // 2 means the second hit is being applied.
    engine::Subscription weaken2 = second->onInjured.AddListener([&](BattleUnit* unit, game::DamageInfo&) {
        hitDuringSkill.push_back(user->attribute().hit);
        if (secondHits->hits.size() == 2) unit->ChangeHp(1, true);
    });
    auto cast = Start(user, SkillType::风暴射击);
    // Small steps of 0.01 s stop the run soon after the muzzle effect appears, while it is still
    // active. After the cast the same count has to be back at 0.
    ASSERT_TRUE(RunUntil([&] { return Spawned("StormMuzzleFX") > 0; }, 5, 0.01f));
    EXPECT_EQ(ActiveEffects(executer, "StormMuzzleFX"), 1);
    ASSERT_TRUE(Finish(cast));
    EXPECT_EQ(firstHits->hits.size(), 1u);
    EXPECT_EQ(secondHits->hits.size(), 2u);  // four shots, but nobody was left after the third
    EXPECT_TRUE(first->isDead() && second->isDead());
    // The skill lowers the shooter's hit by 15 while it fires, from 10 to -5, and has to give it
    // back even though the storm ends early.
    for (float hit : hitDuringSkill) EXPECT_EQ(hit, 10 - 15);
    EXPECT_EQ(user->attribute().hit, 10);
    EXPECT_EQ(ActiveEffects(executer, "StormMuzzleFX"), 0);
    EXPECT_FALSE(IsAiming(user));
}

TEST_F(StormFireTest, ExclusiveGearAddsItsTruncatedValueAndKeepsTheHitForThatCastOnly) {
    BattleUnit* member = Unit(UnitForce::Blue, 0, SkillType::风暴射击);
    member->characterData = Exclusive(7.9f);
    BattleUnit* monster = Unit(UnitForce::Blue, 1, SkillType::风暴射击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // Enough hit points to outlive both casts of four shots, so neither storm is cut short by a
    // death.
    target->maxHp = target->hp = 1000000;
    target->ChangeHp(1000000, true);
    target->attribute().dodge = -100;  // the monster's lowered hit still always hits
    auto hits = Record(target);
    std::vector<float> memberHit;
    // Both units shoot the same target, so the source is compared to keep only the member's own
    // shots.
    engine::Subscription watch = target->onInjured.AddListener(
        [&](BattleUnit*, game::DamageInfo& info) { if (info.damageSource.Get() == member) memberHit.push_back(member->attribute().hit); });
    ASSERT_TRUE(Cast(member, SkillType::风暴射击));
    ASSERT_TRUE(Cast(monster, SkillType::风暴射击));
    ASSERT_EQ(hits->hits.size(), 8u);
    // 100 energy at 37 % and at 30 % (0.3 in single precision truncates to 29).
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hits->hits[i].energyDamage, 37u) << i;
        EXPECT_EQ(hits->hits[i + 4].energyDamage, 29u) << i;
    }
    // The member started at 0, and a lowered hit would show as -15 here. The monster is checked
    // only after its cast, when its loss must have been returned.
    for (float hit : memberHit) EXPECT_EQ(hit, 0);
    EXPECT_EQ(monster->attribute().hit, 0);

    // A value under 1 adds no damage but still keeps the hit.
    member->characterData = Exclusive(0.5f);
    memberHit.clear();
    // Emptied so that index 0 is the first shot of the coming cast and the size check counts that
    // cast alone.
    hits->hits.clear();
    ASSERT_TRUE(Cast(member, SkillType::风暴射击));
    ASSERT_EQ(hits->hits.size(), 4u);
    EXPECT_EQ(hits->hits[0].energyDamage, 29u);
    for (float hit : memberHit) EXPECT_EQ(hit, 0);
}

// The listener throws in the middle of the storm. The cast still has to finish, log the skill's
// name, return the 15 points of hit and switch the muzzle effect off.
TEST_F(StormFireTest, AnErrorInTheScriptStillRestoresTheHitAndTheEffect) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::风暴射击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    engine::Subscription failing =
        target->onInjured.AddListener([](BattleUnit*, game::DamageInfo&) { throw std::runtime_error("listener"); });
    ASSERT_TRUE(Cast(user, SkillType::风暴射击));
    EXPECT_TRUE(log.Contains("风暴射击"));
    EXPECT_EQ(user->attribute().hit, 0);
    EXPECT_EQ(ActiveEffects(executer, "StormMuzzleFX"), 0);
}

using CoverAndConcealedShotTest = gunnertest::GunnerSkillsTest;

TEST_F(CoverAndConcealedShotTest, ACoveringHitLowersTheTargetsHitAndAMissDoesNothing) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::掩护射击);
    BattleUnit* target = Unit(UnitForce::Red, 0);
    ASSERT_TRUE(Cast(user, SkillType::掩护射击));
    // The hit leaves a debuff of 20 for two rounds on the target. Smoke and bullet are counted
    // here so that the second cast can be compared with them.
    game::BuffBase* lowered = target->FindBuff(BuffType::命中率下降, false);
    ASSERT_NE(lowered, nullptr);
    EXPECT_EQ(lowered->value, 20);
    EXPECT_EQ(lowered->totalRound, 2);
    EXPECT_EQ(Spawned("SmokeFX"), 1);
    EXPECT_EQ(Spawned("BulletFX03"), 1);

    BattleUnit* dodger = Unit(UnitForce::Red, 1);
    dodger->attribute().dodge = 1000;
    // The first target is removed so that the next cast must choose the dodger. The time that
    // follows lets the death play out, and the assertion on the nearest enemy confirms the choice
    // before the shot.
    target->ChangeHp(0, false);
    RunFor(2, 0.05f);
    ASSERT_EQ(executer->FindNearestEnemy(user), dodger);
    ASSERT_TRUE(Cast(user, SkillType::掩护射击));
    EXPECT_GE(TextsShown(executer, "Miss"), 1);
    // Still the one smoke of the first cast: a miss shows neither smoke nor debuff.
    EXPECT_EQ(Spawned("SmokeFX"), 1);
    EXPECT_FALSE(Has(dodger, BuffType::命中率下降));
}

TEST_F(CoverAndConcealedShotTest, AConcealedShotConcealsForGoodAlsoOnAMissAndGivesTheCriticalBonusBack) {
    BattleUnit* user = Unit(UnitForce::Blue, 0, SkillType::隐蔽射击);
    user->attribute().cri = 5;
    BattleUnit* target = Unit(UnitForce::Red, 0);
    // A dodge of 1000 forces the miss. The concealment has to appear all the same, since it does
    // not depend on the shot landing.
    target->attribute().dodge = 1000;
    std::vector<float> criAtDamage;
    engine::Subscription missed = target->onInjured.AddListener(
        [&](BattleUnit*, game::DamageInfo&) { criAtDamage.push_back(user->attribute().cri); });
    ASSERT_TRUE(Cast(user, SkillType::隐蔽射击));
    EXPECT_GE(TextsShown(executer, "Miss"), 1);
    game::BuffBase* concealed = user->FindBuff(BuffType::隐蔽, false);
    ASSERT_NE(concealed, nullptr);
    EXPECT_EQ(concealed->totalRound, game::BuffBase::ENDLESS_ROUND);
    // Concealment carries critical rate of its own, so it is removed before comparing. A result of
    // 5 then shows that the skill's temporary bonus is gone too, and the second cast starts from a
    // clean 5.
    user->RemoveBuff(BuffType::隐蔽, false);
    EXPECT_EQ(user->attribute().cri, 5);

    // A hit computes with the raised rate: 25 points, the exclusive value's 12 and the 30 of the
    // concealment the skill gave before its shot.
    target->attribute().dodge = 0;
    user->characterData = Exclusive(12.6f);
    ASSERT_TRUE(Cast(user, SkillType::隐蔽射击));
    // One entry after two casts: the miss raised no injury event, so the value recorded is that of
    // the hit.
    ASSERT_EQ(criAtDamage.size(), 1u);
    EXPECT_EQ(criAtDamage[0], 5 + 25 + 12 + 30);
    user->RemoveBuff(BuffType::隐蔽, false);
    EXPECT_EQ(user->attribute().cri, 5);
}

TEST_F(CoverAndConcealedShotTest, DescriptionsColourEachValueOfTheRefreshedLevel) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-掩护射击":"Cover {0}","技能说明-风暴射击":"Storm {0}","技能说明-隐蔽射击":"Hide {0} {1} {2}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    // The refresh and the description go through separate lookups, so this relies on the factory
    // returning the same skill object for a type.
    for (SkillType type : {SkillType::掩护射击, SkillType::风暴射击, SkillType::隐蔽射击})
        game::SkillFactory::FindSkill(type)->RefreshData(9);
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::掩护射击)->GetDescription(),
              "Cover " + StringExtensions::Colorful("64%", ColorDefine::ENERGY_DAMAGE_COLOR));
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::风暴射击)->GetDescription(),
              "Storm " + StringExtensions::Colorful("37%", ColorDefine::ENERGY_DAMAGE_COLOR));
    EXPECT_EQ(game::SkillFactory::FindSkill(SkillType::隐蔽射击)->GetDescription(),
              "Hide " + StringExtensions::Colorful("80%", ColorDefine::ENERGY_DAMAGE_COLOR) + " " +
                  StringExtensions::Colorful("25%", ColorDefine::BUFF_COLOR) + " " +
                  StringExtensions::Colorful("30%", ColorDefine::BUFF_COLOR));
    // Pins the literal markup once. The comparisons above build their expected text with the same
    // function and would not notice a change in its format.
    EXPECT_EQ(StringExtensions::Colorful("x", ColorDefine::ENERGY_DAMAGE_COLOR), "<color=#00AAFF>x</color>");
}

TEST_F(CoverAndConcealedShotTest, ThePackagedTableHoldsTheGunnerSkillsRows) {
    // Points the resources at the packaged folder for the length of this test. The member
    // initializer stores the old folder before the constructor body changes it, and the destructor
    // puts it back even when a failed assertion leaves the test early.
    struct PackagedFolder {
        std::string before = engine::Resources::BaseFolder();
        PackagedFolder() { engine::Resources::SetBaseFolder("assets"); }
        ~PackagedFolder() { engine::Resources::SetBaseFolder(before); }
    } packaged;
    // The indexes each class reads.
    struct Row {
        SkillType type;
        std::size_t values, additions;
    };
    // The sizes are compared exactly, so a class that starts reading another value needs both its
    // table row and its entry here changed.
    const Row rows[] = {{SkillType::连射, 2, 1},     {SkillType::掩护射击, 3, 1}, {SkillType::风暴射击, 3, 1},
                        {SkillType::隐蔽射击, 2, 1}, {SkillType::高级连射, 3, 1}, {SkillType::强力射击, 2, 2},
                        {SkillType::锁定射击, 1, 1}, {SkillType::致命射击, 3, 1}};
    for (auto [type, count, additions] : rows) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto row = game::SkillFactory::FindConfig(type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->values.size(), count);
        EXPECT_EQ(row->addition1.values.size(), additions);
        EXPECT_EQ(row->addition2.values.size(), additions);
        // A zero in the table would silently switch off damage, shots or another effect, so each
        // base value must be positive. The additions are checked for their count only.
        for (int value : row->values) EXPECT_GT(value, 0);
    }
}

}  // namespace
