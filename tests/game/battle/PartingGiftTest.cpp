/*
 * Casts skills in a simulated battle and judges them by what they leave behind: the hits that
 * land, the flags on those hits and the buffs on the units. A test builds its units, attaches
 * listeners before anything is thrown, then runs the cast to its end. Counters are started by a
 * miss and awaited by nobody, so frames are stepped for them separately. The navigation tests swap
 * the follow-up shot for a recording double, which leaves just the buffs and the hand-over to
 * check.
 */
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/skills/EnergyBurstImpact.hpp"
#include "game/battle/skills/FarewellGift.hpp"
#include "game/battle/skills/PerfectNavigation.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/SkillRunFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

// Given to MemberWith for the units that answer a miss with a counter. The number passed beside it
// is the gear's exclusive value, and 0 stands for no gear.
constexpr int DODGE_MEMBER = 50008;

class PartingGiftTest : public battletest::SkillRunFixture {
protected:
    // The fixed stats are what later numbers rest on: 100 energy damage is the starting point of
    // the energy burst and 200 energy defence is what it converts. Tests that place several units
    // on one side pass their own slots.
    BattleUnit* User(SkillType skill, std::shared_ptr<game::CharacterData> member = nullptr, int rarity = 1,
                     UnitForce force = UnitForce::Blue, int slot = 1) {
        return Unit(force, slot, Career::突击兵, skill, rarity, 0, std::move(member), [](game::UnitAttribute& a) {
            a.physicalDamage = 100;
            a.energyDamage = 100;
            a.energyDef = 200;
        });
    }
    // Five are more than the three throws, so a repeated target would show up as a missing
    // distinct one.
    std::vector<BattleUnit*> FiveEnemies() {
        std::vector<BattleUnit*> enemies;
        for (int slot : {0, 1, 2, 3, 4}) enemies.push_back(Target(slot));
        return enemies;
    }
    // Hands out the factory's own instance, so a RefreshData through one call is seen by
    // GetDescription through the next.
    static game::临别赠礼& Gift() {
        return *dynamic_cast<game::临别赠礼*>(game::SkillFactory::FindSkill(SkillType::临别赠礼));
    }
    // A hit that missed the unit, as an enemy's attack would bring it.
    static void MissOn(BattleUnit* unit) {
        game::DamageInfo miss;
        miss.isHit = false;
        // The task is started and not awaited. Whatever the miss sets off needs frames afterwards,
        // so callers follow with RunFor.
        unit->ApplyDamage(miss).Forget();
    }
    // The hits of several units, in the order they landed, by unit.
    struct Landed {
        // Filled in step with hits: units[i] is the one that took hits[i].
        std::vector<BattleUnit*> units;
        std::vector<game::DamageInfo> hits;
        // Declared last and therefore destroyed first, before the vectors its callbacks write to.
        std::vector<engine::Subscription> listeners;
    };
    // The record lives on the heap because the listeners keep its address. Returning it by value
    // could move it and leave them writing to the old place.
    static std::unique_ptr<Landed> Record(const std::vector<BattleUnit*>& units) {
        auto landed = std::make_unique<Landed>();
        Landed* raw = landed.get();
        for (BattleUnit* unit : units)
            raw->listeners.push_back(unit->onInjured.AddListener([raw, unit](BattleUnit*, game::DamageInfo& damage) {
                raw->units.push_back(unit);
                // Stores a copy, as the reference belongs to the event being raised.
                raw->hits.push_back(damage);
            }));
        return landed;
    }
};

TEST_F(PartingGiftTest, ThreeThrowsReachBothOfTwoEnemiesInListOrder) {
    // Slot 2 is created before slot 0, so the expected order is that of creation; going by slots
    // would give the reverse. With two enemies the third throw finds no new target and adds no
    // hit.
    BattleUnit* first = Target(2);
    BattleUnit* second = Target(0);
    auto landed = Record({first, second});
    ASSERT_TRUE(Cast(User(SkillType::临别赠礼), SkillType::临别赠礼));
    EXPECT_EQ(landed->units, (std::vector<BattleUnit*>{first, second}));
    // A normal use carries none of the three flags that a counter sets.
    for (const game::DamageInfo& hit : landed->hits) {
        EXPECT_FALSE(hit.isIndirect);
        EXPECT_FALSE(hit.skipDead);
        EXPECT_FALSE(hit.isReflection);
    }
}

TEST_F(PartingGiftTest, ThreeThrowsReachThreeDistinctOfFiveEnemies) {
    auto landed = Record(FiveEnemies());
    ASSERT_TRUE(Cast(User(SkillType::临别赠礼), SkillType::临别赠礼));
    EXPECT_EQ(landed->units.size(), 3u);
    // The set drops duplicates, so a size of 3 beside three hits proves that no enemy was hit
    // twice. Which three were picked is left open.
    EXPECT_EQ(std::set<BattleUnit*>(landed->units.begin(), landed->units.end()).size(), 3u);
}

TEST_F(PartingGiftTest, AMissOnTheGearedMemberCountersWithOneMoreReflectedGrenade) {
    auto landed = Record(FiveEnemies());
    // The unit carries another skill, so the grenades come from the member's reaction to the miss
    // and not from a cast.
    BattleUnit* member = User(SkillType::普通攻击, MemberWith(DODGE_MEMBER, 30));
    MissOn(member);
    RunFor(5, 0.02f);
    ASSERT_EQ(landed->hits.size(), 3u) << "m_ECount 2 and one for the gear";
    for (const game::DamageInfo& hit : landed->hits) {
        EXPECT_TRUE(hit.isIndirect);
        EXPECT_TRUE(hit.skipDead);
        EXPECT_TRUE(hit.isReflection);
    }
}

TEST_F(PartingGiftTest, ACounterWithoutGearThrowsTheCounterCount) {
    auto landed = Record(FiveEnemies());
    MissOn(User(SkillType::普通攻击, MemberWith(DODGE_MEMBER, 0)));
    RunFor(5, 0.02f);
    EXPECT_EQ(landed->hits.size(), 2u);
}

TEST_F(PartingGiftTest, ACounterGrenadeMissingAnotherDodgeMemberStartsItsCounter) {
    BattleUnit* ours = User(SkillType::普通攻击, MemberWith(DODGE_MEMBER, 0));
    BattleUnit* theirs = User(SkillType::普通攻击, MemberWith(DODGE_MEMBER, 0), 1, UnitForce::Red, 0);
    // High enough that our grenade misses. That miss makes their unit counter in turn, and its
    // grenade is the one that reaches ours.
    theirs->attribute().dodge = 100000;
    auto oursHit = Record({ours});
    MissOn(ours);
    RunFor(6, 0.02f);
    // Only the arrival of an answer and the flag of its first hit are fixed, not the number of
    // hits.
    ASSERT_FALSE(oursHit->hits.empty()) << "their counter answered";
    EXPECT_TRUE(oursHit->hits.front().isReflection);
}

TEST_F(PartingGiftTest, OverlappingNormalUseAndCounterKeepTheirOwnFlags) {
    BattleUnit* enemy = Target(0);
    auto landed = Record({enemy});
    BattleUnit* member = User(SkillType::临别赠礼, MemberWith(DODGE_MEMBER, 0));
    // Executed directly and kept as a task, so that the miss can be slipped in between two
    // stretches of frames.
    auto cast = game::SkillFactory::FindSkill(SkillType::临别赠礼)->Execute(member, false);
    RunFor(0.1, 0.02f);
    MissOn(member);  // the counter starts while the normal use is still throwing
    ASSERT_TRUE(Finish(cast));
    // Finish waits for the normal use alone; the counter needs these further frames to land.
    RunFor(3, 0.02f);
    int reflected = 0, plain = 0;
    // With a single enemy each use yields one hit. Flags shared between the two uses would turn
    // this into 2 and 0.
    for (const game::DamageInfo& hit : landed->hits) (hit.isReflection ? reflected : plain) += 1;
    EXPECT_EQ(plain, 1) << "one enemy for the normal use";
    EXPECT_EQ(reflected, 1) << "one enemy for the counter";
}

TEST_F(PartingGiftTest, ExclusiveValueRaisesTheDamagePercentage) {
    BattleUnit* enemy = Target(0);
    auto landed = Record({enemy});
    BattleUnit* member = User(SkillType::临别赠礼, MemberWith(71001, 12));
    ASSERT_TRUE(Cast(member, SkillType::临别赠礼));
    ASSERT_EQ(landed->hits.size(), 1u);
    // The base 150 % plus the exclusive value 12 gives 162. The same calculator is run on the same
    // pair, so defence and other stats weigh equally on both sides.
    const game::DamageInfo expected = game::BattleExecuter::CalculateDamage(
        game::SkillExtraInfo::Create(162, 0, game::DamageType::物理), member, enemy, game::DamageProperty::无);
    EXPECT_EQ(landed->hits[0].physicalDamage, expected.physicalDamage);
    // Keeps the comparison above from passing on two zeros.
    EXPECT_GT(expected.physicalDamage, 0u);
}

TEST_F(PartingGiftTest, GiftDescriptionColoursItsCounts) {
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"技能说明-临别赠礼":"{0} {1} {2}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    // Must come before GetDescription, which fills the three placeholders with the refreshed
    // throws, damage rate and counter throws.
    Gift().RefreshData(1);
    using game::ColorDefine;
    using game::StringExtensions;
    EXPECT_EQ(Gift().GetDescription(), StringExtensions::Colorful("3", ColorDefine::SKILL_COLOR) + " " +
                                           StringExtensions::Colorful("150%", ColorDefine::PHYSICAL_DAMAGE_COLOR) +
                                           " " + StringExtensions::Colorful("2", ColorDefine::SKILL_COLOR));
}

// ---- 爆能冲击 ----

TEST_F(PartingGiftTest, EnergyBurstLeavesTheEnergyDamageAsFoundAndWeakensItself) {
    for (float exclusive : {0.0f, 30.0f}) {
        BattleUnit* enemy = Target(0);
        BattleUnit* user = User(SkillType::爆能冲击, MemberWith(32001, exclusive));
        // Five rounds of 99 cannot be mistaken for the two rounds of 30 the skill adds. It also
        // shows that the conversion counts the full 200 of defence despite the old weakening.
        user->AddBuff(BuffType::能量防御削弱, 5, 99, false, false, 0).Forget();
        const std::uint64_t before = user->attribute().energyDamage;
        std::uint64_t peak = before;
        // The raise is gone when the cast ends, so it has to be sampled on the way. From 100 the
        // peak is 300 without gear and 360 with an exclusive value of 30.
        ASSERT_TRUE(CastSampled(user, SkillType::爆能冲击, [&] { peak = std::max(peak, user->attribute().energyDamage); }));
        EXPECT_EQ(peak, before + game::爆能冲击::ConversionBonus(200, exclusive)) << exclusive;
        EXPECT_EQ(user->attribute().energyDamage, before) << exclusive;
        const game::BuffBase* weakened = user->FindBuff(BuffType::能量防御削弱, false);
        ASSERT_NE(weakened, nullptr);
        EXPECT_EQ(weakened->value, 30) << "the previous one was removed";
        EXPECT_EQ(weakened->leftRound, 2);
        EXPECT_TRUE(weakened->justAddBySelf);
        // The next pass puts a new enemy and a new user into the same slots, so this pair is
        // brought down first.
        enemy->ChangeHp(0, true);
        user->ChangeHp(0, true);
    }
}

TEST_F(PartingGiftTest, EnergyBurstConversionAndLevelledDebuff) {
    struct Case {
        std::uint64_t energyDef;
        float exclusive;
        std::uint64_t bonus;
    };
    // The defence is raised by the exclusive percentage and the fraction dropped: 333 x 1.068 is
    // 355.644 and counts as 355. No defence gives no bonus, whatever the gear.
    for (const Case c : {Case{200, 0, 200}, Case{200, 30, 260}, Case{333, 6.8f, 355}, Case{0, 30, 0}})
        EXPECT_EQ(game::爆能冲击::ConversionBonus(c.energyDef, c.exclusive), c.bonus) << c.energyDef << " " << c.exclusive;

    Target(0);
    BattleUnit* user = User(SkillType::爆能冲击, nullptr, 9);  // level 2: 30 less 5 and 5
    ASSERT_TRUE(Cast(user, SkillType::爆能冲击));
    ASSERT_NE(user->FindBuff(BuffType::能量防御削弱, false), nullptr);
    EXPECT_EQ(user->FindBuff(BuffType::能量防御削弱, false)->value, 20);
}

// ---- 完美导航 ----

// Stands in for 强力射击 and records who fired it.
class PowerShotDouble : public game::SkillBase {
public:
    // Registers under the real skill's type and so takes its place in lookups. The vector is held
    // by reference and must outlive each cast of the double.
    explicit PowerShotDouble(std::vector<BattleUnit*>& calls) : SkillBase(SkillType::强力射击), m_Calls(calls) {}
    engine::Task<void> OnExecute(BattleUnit* user) override {
        m_Calls.push_back(user);
        co_return;
    }

private:
    std::vector<BattleUnit*>& m_Calls;
};

TEST_F(PartingGiftTest, NavigationWithoutDataShareBuffsNobodyAndFiresThePowerShot) {
    std::vector<BattleUnit*> shots;
    game::SkillFactory::Register(std::make_unique<PowerShotDouble>(shots));
    Target(0);
    BattleUnit* user = User(SkillType::完美导航, MemberWith(46001, 6.8f));
    ASSERT_TRUE(Cast(user, SkillType::完美导航));
    // One entry proves both that the shot was handed on once and that it was fired in the
    // navigating unit's name.
    EXPECT_EQ(shots, std::vector<BattleUnit*>{user});
    for (BuffType type : {BuffType::命中率上升, BuffType::暴击率上升, BuffType::物理防御增幅, BuffType::能量防御增幅})
        EXPECT_FALSE(user->HasBuff(type, false));
}

TEST_F(PartingGiftTest, NavigationBuffsTheReceiversAndTheUserThenShoots) {
    std::vector<BattleUnit*> shots;
    game::SkillFactory::Register(std::make_unique<PowerShotDouble>(shots));
    Target(0);
    BattleUnit* a = User(SkillType::普通攻击, nullptr, 1, UnitForce::Blue, 0);
    BattleUnit* b = User(SkillType::普通攻击, nullptr, 1, UnitForce::Blue, 2);
    BattleUnit* user = User(SkillType::完美导航, MemberWith(46001, 6.8f), 1, UnitForce::Blue, 4);
    auto share = std::make_shared<game::数据分享>();
    // The user is not among the receivers, yet the loop below expects the same four buffs on it.
    share->AddReceivers({a, b});
    user->AddBuff(share, 3, 0, false).Forget();
    ASSERT_TRUE(Cast(user, SkillType::完美导航));
    EXPECT_EQ(shots, std::vector<BattleUnit*>{user});
    for (BattleUnit* unit : {a, b, user}) {
        const bool self = unit == user;
        struct Expect {
            BuffType type;
            std::int64_t value;
            bool self;
        };
        // Only the hit and critical buffs count as just added by the user itself; its two defence
        // buffs do not. Those two take the exclusive value 6.8 as the whole number 6.
        for (const Expect e : {Expect{BuffType::命中率上升, 10, self}, Expect{BuffType::暴击率上升, 15, self},
                               Expect{BuffType::物理防御增幅, 6, false}, Expect{BuffType::能量防御增幅, 6, false}}) {
            const game::BuffBase* buff = unit->FindBuff(e.type, false);
            ASSERT_NE(buff, nullptr) << static_cast<int>(e.type);
            EXPECT_EQ(buff->value, e.value) << static_cast<int>(e.type);
            EXPECT_EQ(buff->leftRound, 2) << static_cast<int>(e.type);
            EXPECT_EQ(buff->justAddBySelf, e.self) << static_cast<int>(e.type);
        }
    }
}

}  // namespace
