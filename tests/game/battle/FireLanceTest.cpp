/*
 * Casts the skills 汲能火矛 and 前方危险 on small line-ups and checks whom they reach, what buffs they
 * leave and that the flying user lands again. The fixture loads its own skill rows before a test
 * creates units, so the expected numbers can be worked out from those rows. Watchers collect the
 * hits a unit takes from the moment they are attached, and a cast is either run to its end or
 * started by hand and stopped in mid-air. The skill objects are shared, so data refreshed on one
 * stays in effect for later calls within the test.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/Ignite.hpp"
#include "game/battle/buffs/TacticalConcealment.hpp"
#include "game/battle/skills/DangerAhead.hpp"
#include "game/battle/skills/FireLance.hpp"
#include "game/battle/skills/SkillFlight.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/ReloadFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

// The fire lance: 90 % physical (+15, +20), ignite 40 (+10 from level 1) for 2 rounds stacking to 3,
// heal 10 % (+5 at level 2). Danger ahead: 50 % (+5, +10).
constexpr const char* FIRE_LANCE_SKILL_ROWS = R"([
    {"skillType": 1008, "damageType": 0, "values": [90, 40, 2, 3, 10],
     "addition1": {"keys": ["a", "b"], "values": [15, 10]}, "addition2": {"keys": ["a", "b"], "values": [20, 5]}},
    {"skillType": 1009, "damageType": 1, "values": [50],
     "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["a"], "values": [10]}}])";

class FireLanceTest : public battletest::ReloadFixture {
protected:
    // Kept as an override so that a derived fixture can load edited rows in place of these.
    void SetUp() override { SetUpWith(FIRE_LANCE_SKILL_ROWS); }

    // A physicalDamage of 100 makes percentages easy to read: before defence, one percent is one
    // point of damage. The default rarity of 1 is the lowest level, without the additions of the
    // rows.
    BattleUnit* Lancer(std::shared_ptr<game::CharacterData> member = nullptr, int rarity = 1) {
        return Unit(UnitForce::Blue, 1, Career::飞行兵, SkillType::汲能火矛, rarity, 0, std::move(member),
                    [](game::UnitAttribute& a) { a.physicalDamage = 100; });
    }
    // Hands out the registered skill itself and not a copy, so RefreshData called through it is
    // still in effect at the next call.
    static game::汲能火矛& FireLance() {
        return *dynamic_cast<game::汲能火矛*>(game::SkillFactory::FindSkill(SkillType::汲能火矛));
    }
    // A "Shadow" beside the figure's skeleton, as the unit figures hold it.
    static engine::Transform* GiveShadow(BattleUnit* unit) {
        // The shadow has to be the skeleton's sibling and carry this exact name. Tests add it
        // before the cast, so that it is there when the flight begins.
        engine::GameObject* figure = unit->animator->skeletonGraphic()->GetGameObject()->Parent();
        return engine::GameObject::CreateUI(game::SkillFlight::SHADOW_NAME, figure)->GetTransform();
    }
};

TEST_F(FireLanceTest, FrontRowEnemiesOnlyTakeAllThreeMissiles) {
    auto left = Watch(Target(0));
    auto right = Watch(Target(1));
    BattleUnit* lancer = Lancer();
    ASSERT_TRUE(Cast(lancer, SkillType::汲能火矛));
    // How the missiles split between the two enemies is left open; the sum has to be three.
    EXPECT_EQ(left->taken.size() + right->taken.size(), 3u);
    EXPECT_EQ(Spawned("IncendiaryMissileFX"), 3);
}

TEST_F(FireLanceTest, BackRowFirstThenTheFrontRowOnceTheBackIsDead) {
    auto back = Watch(Target(4, 1));  // dies to the first missile
    auto front = Watch(Target(0));
    ASSERT_TRUE(Cast(Lancer(), SkillType::汲能火矛));
    ASSERT_EQ(back->taken.size(), 1u);
    // The target is picked anew for every missile: one kills the back enemy, which has 1 hp, and
    // the remaining two turn to the front row.
    EXPECT_EQ(front->taken.size(), 2u);
}

TEST_F(FireLanceTest, TwoLivingBackRowEnemiesTakeAllThree) {
    auto first = Watch(Target(3));
    auto second = Watch(Target(5));
    auto front = Watch(Target(0));
    ASSERT_TRUE(Cast(Lancer(), SkillType::汲能火矛));
    // Slots 3 and 5 are both in the back row. As long as one of them lives, the enemy in front
    // slot 0 must stay untouched.
    EXPECT_EQ(first->taken.size() + second->taken.size(), 3u);
    EXPECT_TRUE(front->taken.empty());
}

TEST_F(FireLanceTest, LoneBackEnemyKilledByTheFirstMissileSendsTheUserBack) {
    BattleUnit* enemy = Target(3, 1);
    auto hits = Watch(enemy);
    BattleUnit* lancer = Lancer();
    engine::Transform* shadow = GiveShadow(lancer);
    const engine::Vector3 shadowRest = shadow->Position();
    const engine::Vector3 home = lancer->moveableTransform()->Position();
    // Started directly instead of through Cast, so that the test can stop after 0.5 s and look at
    // the user in the air. Finish then runs the rest.
    auto cast = game::SkillFactory::FindSkill(SkillType::汲能火矛)->Execute(lancer, false);
    RunFor(0.5, 0.02f);
    EXPECT_GT(lancer->moveableTransform()->Position().y, home.y) << "in flight";
    EXPECT_GT(shadow->Position().y, shadowRest.y) << "the shadow follows, a fifth as high";
    EXPECT_LT(shadow->Position().y, lancer->moveableTransform()->Position().y);
    ASSERT_TRUE(Finish(cast));
    // With the one enemy dead after the first hit, the other missiles have no target and the cast
    // ends early.
    EXPECT_EQ(hits->taken.size(), 1u);
    EXPECT_TRUE(enemy->isDead());
    EXPECT_FALSE(enemy->HasBuff(BuffType::点燃, true)) << "a kill leaves no ignite";
    // Compared exactly, so the landing must put back the stored position; stopping close to it
    // would leave a small offset behind.
    EXPECT_EQ(lancer->moveableTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(shadow->Position(), shadowRest);
    // Removing a component may take effect later than the request, so one that is already marked
    // for destruction counts as gone.
    EXPECT_EQ(shadow->GetGameObject()->GetComponent<game::ShadowFollow>() == nullptr ||
                  shadow->GetGameObject()->GetComponent<game::ShadowFollow>()->IsPendingDestroy(),
              true);
    EXPECT_EQ(Showing("EjectorFX"), 0) << "the jet is despawned";
}

TEST_F(FireLanceTest, AFailingScriptStillLandsTheUser) {
    BattleUnit* enemy = Target(0);
    // Throws from inside the damage handling, which happens while the user is in the air.
    auto failing = enemy->onInjured.AddListener([](BattleUnit*, game::DamageInfo&) { throw std::runtime_error("boom"); });
    BattleUnit* lancer = Lancer();
    engine::Transform* shadow = GiveShadow(lancer);
    const engine::Vector3 shadowRest = shadow->Position();
    // Must exist before the cast, since it is what shows that the exception was logged.
    testsupport::LogCapture logs;
    // The cast still counts as finished: the exception is caught and logged on the way and does
    // not reach the test.
    ASSERT_TRUE(Cast(lancer, SkillType::汲能火矛));
    EXPECT_TRUE(logs.Contains("boom"));
    EXPECT_EQ(lancer->moveableTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(shadow->Position(), shadowRest);
    // Gives the requested removal of the follower time to happen, so that the next check can ask
    // for a null component.
    RunFor(0.1, 0.02f);
    EXPECT_EQ(shadow->GetGameObject()->GetComponent<game::ShadowFollow>(), nullptr);
    EXPECT_EQ(Showing("EjectorFX"), 0);
}

TEST_F(FireLanceTest, AUserWithoutAShadowFliesWithoutOne) {
    Target(0);
    BattleUnit* lancer = Lancer();
    ASSERT_TRUE(Cast(lancer, SkillType::汲能火矛));
    EXPECT_EQ(lancer->moveableTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(Showing("EjectorFX"), 0);
}

TEST_F(FireLanceTest, AHitOnASurvivorIgnitesItAndAMissIgnitesNothing) {
    BattleUnit* enemy = Target(0);
    ASSERT_TRUE(Cast(Lancer(), SkillType::汲能火矛));
    const game::BuffBase* ignite = enemy->FindBuff(BuffType::点燃, true);
    ASSERT_NE(ignite, nullptr);
    EXPECT_EQ(ignite->leftRound, 2);
    EXPECT_EQ(ignite->stackLimit, 3);
    // The hits merge into one buff whose value is the sum, 40 + 40 + 40 = 120, with 3 as the limit
    // of stacking.
    EXPECT_EQ(ignite->value, 40 * 3) << "three burns of 40 stack up to the limit";
    EXPECT_EQ(Spawned("FireFieldFX"), 3);

    BattleUnit* dodger = Target(1);
    // Brings the first enemy to 0 hp, which leaves the dodger as the one living target of the
    // second cast.
    enemy->ChangeHp(0, true);
    dodger->attribute().dodge = 1000;
    ASSERT_TRUE(Cast(Lancer(), SkillType::汲能火矛));
    EXPECT_FALSE(dodger->HasBuff(BuffType::点燃, true));
    // The count runs over the whole test, so staying at 3 means that the second cast made no fire
    // field.
    EXPECT_EQ(Spawned("FireFieldFX"), 3);
}

TEST_F(FireLanceTest, ExclusiveGearRaisesTheIgniteOfItsOwnCast) {
    BattleUnit* enemy = Target(0);
    ASSERT_TRUE(Cast(Lancer(Member(91001, true), 11), SkillType::汲能火矛));
    // Rarity 11: level 2, 40 + 10, and the exclusive value 30 on top; three stack to the limit.
    const game::BuffBase* ignite = enemy->FindBuff(BuffType::点燃, true);
    ASSERT_NE(ignite, nullptr);
    EXPECT_EQ(ignite->value, 80 * 3);
}

// The same rows with the lance's hits labelled mixed.
class MixedFireLanceTest : public FireLanceTest {
protected:
    void SetUp() override {
        // The replacement touches the first match, which is the lance's row; the other row has
        // damageType 1 and does not match. If the spelling or spacing of the rows changes, find
        // returns npos and replace throws, so the set-up fails loudly.
        std::string rows = FIRE_LANCE_SKILL_ROWS;
        const std::string physical = R"("damageType": 0)";
        rows.replace(rows.find(physical), physical.size(), R"("damageType": 2)");
        SetUpWith(rows);
    }
};

TEST_F(MixedFireLanceTest, TheIgniteBurnsWithItsUsersDamageAndTheHitsType) {
    BattleUnit* enemy = Target(0);
    enemy->attribute().physicalDef = enemy->attribute().energyDef = 0;  // rate 1: a burn is its percent
    BattleUnit* lancer = Lancer();
    ASSERT_TRUE(Cast(lancer, SkillType::汲能火矛));
    const auto* ignite = enemy->FindBuff<game::点燃>(true);
    ASSERT_NE(ignite, nullptr);
    EXPECT_EQ(ignite->source, lancer);
    EXPECT_EQ(ignite->damageType(), game::DamageType::混合);

    // Attached after the cast, so that the missiles' own hits are not in the list and the burn is
    // its sole entry.
    auto burns = Watch(enemy);
    const std::uint64_t before = enemy->hp;
    // Updating the buffs sets off the burn, and the time run afterwards lets it play out. The
    // three stacked ignites burn as one hit.
    enemy->UpdateBuffs();
    RunFor(2, 0.02f);
    ASSERT_EQ(burns->taken.size(), 1u);
    EXPECT_EQ(burns->taken[0].damageSource.Get(), lancer);
    EXPECT_EQ(burns->taken[0].damageType, game::DamageType::混合);
    // The stacked 120 % of the lancer's 100; 0.01 x 120 in single precision is 1.1999999.
    EXPECT_EQ(before - enemy->hp, 119u);
}

TEST_F(FireLanceTest, ApplyBuffHealsTheRateOfThePhysicalDamage) {
    BattleUnit* lancer = Lancer();
    lancer->ChangeHp(500000, true);
    game::DamageInfo hit;
    hit.physicalDamage = 12345;
    // Present to show that it is ignored: with energy damage included, 10 % would be 1734 instead
    // of 1234.
    hit.energyDamage = 5000;
    FireLance().ApplyBuff(lancer, hit);
    // 10 % of 12345 is 1234.5, and the fraction is dropped.
    EXPECT_EQ(lancer->attribute().hp, 500000u + 1234u);
    // The base is 10 at rarity 1 and 15 at rarity 9. A second argument of 30 adds 4 in both cases,
    // so it is an addition and does not scale with the base.
    EXPECT_EQ(FireLance().HealRateFor(1, 30), 14);
    EXPECT_EQ(FireLance().HealRateFor(9, 0), 15);
    EXPECT_EQ(FireLance().HealRateFor(9, 30), 19);
    hit.physicalDamage = 0;
    FireLance().ApplyBuff(lancer, hit);
    // Without physical damage there is nothing to heal, so the hp stay where the first call left
    // them.
    EXPECT_EQ(lancer->attribute().hp, 500000u + 1234u);
}

TEST_F(FireLanceTest, ApplyBuffLeavesTheSharedValuesOfARunningCastAlone) {
    // Rarity 9 puts the shared skill at level 2, as a cast in progress would.
    FireLance().RefreshData(9);
    // Reduces the description to its three inserted values, so that comparing texts compares the
    // skill's current numbers.
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-汲能火矛":"{0} {1} {2}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    const std::string before = FireLance().GetDescription();
    // This unit has rarity 1 and its own member, so its numbers differ from the shared level 2
    // data. ApplyBuff has to work them out on the side; writing them into the skill would change
    // the description.
    BattleUnit* lancer = Lancer(Member(91001, true));
    game::DamageInfo hit;
    hit.physicalDamage = 100;
    FireLance().ApplyBuff(lancer, hit);
    EXPECT_EQ(FireLance().GetDescription(), before);
    EXPECT_EQ(FireLance().skillLevel, 2);
    using game::StringExtensions;
    // Level 2 adds both additions of the row: 90 + 15 + 20 = 125 for the damage, 40 + 10 = 50 for
    // the ignite and 10 + 5 = 15 for the heal.
    EXPECT_EQ(before, StringExtensions::Colorful("125%", game::ColorDefine::PHYSICAL_DAMAGE_COLOR) + " " +
                          StringExtensions::Colorful("50%", game::ColorDefine::FIRE_COLOR) + " " +
                          StringExtensions::Colorful("15%", game::ColorDefine::HEAL_COLOR));
}

TEST_F(FireLanceTest, NoEnemyEndsAtOnce) {
    BattleUnit* lancer = Lancer();
    auto cast = game::SkillFactory::FindSkill(SkillType::汲能火矛)->Execute(lancer, false);
    // No time has been run, so the cast must complete within Execute itself, before any take-off.
    EXPECT_TRUE(cast.IsDone());
    EXPECT_EQ(Spawned("EjectorFX"), 0);
}

// ---- 前方危险 ----

class DangerAheadTest : public FireLanceTest {
protected:
    BattleUnit* Ally(int slot) { return Unit(UnitForce::Blue, slot, Career::突击兵, SkillType::普通攻击); }
    // The defences are chosen to give a round result: 50 % of 300 + 200 is 250, the value expected
    // throughout these tests.
    BattleUnit* User(int slot) {
        return Unit(UnitForce::Blue, slot, Career::飞行兵, SkillType::前方危险, 1, 0, nullptr, [](game::UnitAttribute& a) {
            a.physicalDef = 300;
            a.energyDef = 200;
        });
    }
};

TEST_F(DangerAheadTest, ALoneUserCoversItself) {
    Target(0);
    BattleUnit* user = User(1);
    ASSERT_EQ(game::前方危险::Targets(user), std::vector<BattleUnit*>{user});
    ASSERT_TRUE(Cast(user, SkillType::前方危险));
    auto* concealment = user->FindBuff<game::战术隐蔽>(false);
    ASSERT_NE(concealment, nullptr);
    EXPECT_EQ(concealment->value, 250);
    EXPECT_EQ(concealment->leftRound, game::BuffBase::ENDLESS_ROUND);
    EXPECT_EQ(concealment->source, user);
    EXPECT_EQ(Spawned("TacticsHiddenFX"), 1);
}

TEST_F(DangerAheadTest, MiddleRowUserCoversItsFourNeighboursInOrder) {
    Target(0);
    BattleUnit* above = Ally(0);  // front row: y 0, 1, 2; back row: 3, 4, 5
    BattleUnit* below = Ally(2);
    BattleUnit* behind = Ally(4);
    BattleUnit* diagonal = Ally(3);
    BattleUnit* user = User(1);
    // Slot 1 touches 0 and 2 in its own row and 4 behind it, while 3 is merely diagonal. Comparing
    // vectors also fixes the order, with slot 2 before slot 0 although slot 0 was created first.
    const std::vector<BattleUnit*> expected{user, below, above, behind};
    EXPECT_EQ(game::前方危险::Targets(user), expected);
    ASSERT_TRUE(Cast(user, SkillType::前方危险));
    for (BattleUnit* unit : expected) {
        auto* concealment = unit->FindBuff<game::战术隐蔽>(false);
        ASSERT_NE(concealment, nullptr);
        EXPECT_EQ(concealment->value, 250);
        EXPECT_EQ(concealment->source, user);
    }
    EXPECT_FALSE(diagonal->HasBuff(BuffType::战术隐蔽, false));
}

TEST_F(DangerAheadTest, TheValueIsTheShareOfBothDefences) {
    struct Case {
        std::uint64_t energyDef, physicalDef;
        int percent, value;
    };
    // The share is taken of the sum and the fraction dropped: 33 % of 333 is 109.89, giving 109,
    // and 65 % of 2000 is 1300.
    const Case cases[] = {{200, 300, 50, 250}, {0, 0, 50, 0}, {333, 0, 33, 109}, {1000, 1000, 65, 1300}};
    for (const Case& c : cases)
        EXPECT_EQ(game::前方危险::ConcealmentValue(c.energyDef, c.physicalDef, c.percent), c.value)
            << c.energyDef << " " << c.physicalDef << " " << c.percent;
}

TEST_F(DangerAheadTest, AHeldConcealmentKeepsItsSourceAndTakesTheNewValue) {
    Target(0);
    BattleUnit* ally = Ally(0);
    BattleUnit* user = User(1);
    ally->AddBuff(BuffType::战术隐蔽, 3, 10, false, false, 0).Forget();
    auto* held = ally->FindBuff<game::战术隐蔽>(false);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(Cast(user, SkillType::前方危险));
    // The same pointer means that the existing buff was updated in place and not replaced by a new
    // one.
    EXPECT_EQ(ally->FindBuff<game::战术隐蔽>(false), held);
    // The new value overwrites the earlier one; nothing is summed.
    EXPECT_EQ(held->value, 250);
    // The buff was first added without a source, and the later cast does not claim it.
    EXPECT_EQ(held->source, nullptr);
}

}  // namespace
