/*
 * Checks the bonuses the armoured career draws from rarity, passive level and anger, along with
 * its life leech, its chain skill and its description. Action hooks are called directly and
 * finished as tasks. Reactions to raised events hand back no task, so those tests let the world
 * run for half a second before they read hp or buffs. The chain tests write their own skill table
 * before they create the units.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/actors/ArmoredBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/AngerCareerFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;

namespace {

// The chain's dodge per hit comes from the fourth value, 5, plus the second entry of each
// addition, 2 and 3.
constexpr const char* CHAIN_ROW = R"([{"skillType": 1007, "damageType": 1, "values": [120, 20, 2, 5, 2],
    "addition1": {"keys": ["a", "b"], "values": [10, 2]}, "addition2": {"keys": ["a", "b"], "values": [15, 3]}}])";

class ArmoredSoldierTest : public battletest::AngerCareerTest {};

// At rarity 10 the passive levels 3, 4 and 5 lift 6 and 4 to 8 and 5, then 9 and 5, then 9 and 6,
// so damage and speed do not step up at the same levels. At rarity 5 there is no bonus for the
// passive to raise, and even level 5 leaves both at 0.
TEST_F(ArmoredSoldierTest, BonusesFollowTheLevelAndThePassiveSteps) {
    struct Case {
        int rarity, passive, damage, speed;
    };
    for (Case c : {Case{5, 5, 0, 0}, Case{6, 0, 2, 1}, Case{8, 2, 6, 2}, Case{10, 0, 6, 4}, Case{10, 3, 8, 5},
                   Case{10, 4, 9, 5}, Case{10, 5, 9, 6}}) {
        BattleUnit* soldier = Unit(Career::装甲兵, c.rarity, game::UnitForce::Blue, 0, 1, nullptr, c.passive);
        auto* behaviour = Behaviour<game::BB_装甲兵>(soldier);
        EXPECT_EQ(behaviour->damageAddition(), c.damage) << c.rarity << " " << c.passive;
        EXPECT_EQ(behaviour->speedAddition(), c.speed) << c.rarity << " " << c.passive;
    }
}

// At rarity 6 each point of anger is worth 2 damage and 1 speed. Anger 3 at the start gives 6
// damage, and anger 4 at the end gives 4 speed.
TEST_F(ArmoredSoldierTest, DamageByAngerForTheActionAndSpeedByTheAngerItEndsWith) {
    BattleUnit* soldier = Unit(Career::装甲兵, 6);
    auto* behaviour = Behaviour<game::BB_装甲兵>(soldier);
    game::BattleBehaviourRunner* gauge = soldier->behaviourRunner();
    gauge->SetAnger(3);
    auto started = behaviour->OnActionStarted(false);
    Finish(started);
    EXPECT_EQ(soldier->attribute().physicalDamageAddition, 6);
    EXPECT_EQ(soldier->attribute().energyDamageAddition, 6);
    // The anger changes in mid-action on purpose. The end must remove the 6 that was added;
    // recomputing it from the new anger would take off 8.
    gauge->SetAnger(4);
    auto ended = behaviour->OnActionEnded(false);
    Finish(ended);
    EXPECT_EQ(soldier->attribute().physicalDamageAddition, 0);
    EXPECT_EQ(soldier->attribute().energyDamageAddition, 0);
    const game::BuffBase* speed = soldier->FindBuff(BuffType::速度上升, false);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->value, 4);
    EXPECT_EQ(speed->leftRound, game::BuffBase::ENDLESS_ROUND);
    // With no anger left the speed buff has to go, although it is endless and would not run out by
    // itself.
    gauge->SetAnger(0);
    auto skillEnded = behaviour->OnActionEnded(true);
    Finish(skillEnded);
    EXPECT_FALSE(soldier->HasBuff(BuffType::速度上升, false));
}

// Half of the 300 energy damage is 150, which lifts hp from 100 to 250. The 1000 physical damage
// would show at once if it counted.
TEST_F(ArmoredSoldierTest, LifeLeechHealsAShareOfTheEnergyDamageOnly) {
    BattleUnit* soldier = Unit(Career::装甲兵, 1, game::UnitForce::Blue, 0, 1, Wearing(10001, 14));
    soldier->ChangeHp(100, true);
    game::DamageInfo hit;
    hit.physicalDamage = 1000;
    hit.energyDamage = 300;
    soldier->onInflictDamage.Invoke(soldier, hit);
    RunFor(0.5, 0.05f);
    EXPECT_EQ(soldier->hp, 250u);
}

TEST_F(ArmoredSoldierTest, MemberOfTheChainGainsStackableDodgeOnEachUnreflectedHit) {
    battletest::WriteConfigTable(DataPath(), "SkillConfig", CHAIN_ROW);
    BattleUnit* chained = Unit(Career::装甲兵, 9, game::UnitForce::Blue, 0, 1, Member(41001, false));
    // Same career and rarity as the chained unit, so the member is what decides who gains dodge.
    BattleUnit* other = Unit(Career::装甲兵, 9, game::UnitForce::Blue, 1, 1, Member(40001, false));
    BattleUnit* attacker = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    for (std::int64_t uuid : {1, 2}) {
        game::DamageInfo hit = Hit(attacker, uuid);
        chained->onInjured.Invoke(chained, hit);
        other->onInjured.Invoke(other, hit);
    }
    // A new identity, so the hit is left out for being a reflection and not for being a repeat.
    game::DamageInfo reflected = Hit(attacker, 3);
    reflected.isReflection = true;
    chained->onInjured.Invoke(chained, reflected);
    RunFor(0.5, 0.05f);
    const game::BuffBase* dodge = chained->FindBuff(BuffType::闪避率上升, true);
    ASSERT_NE(dodge, nullptr);
    EXPECT_EQ(dodge->value, 2 * (5 + 2 + 3));  // level 2 at rarity 9, twice
    EXPECT_EQ(dodge->leftRound, 2);
    EXPECT_FALSE(other->HasBuff(BuffType::闪避率上升, true));
}

// The row lacks the fifth value. The hit must still take its 10 hp and grant no buff, while the
// log names the skill and the number of values found.
TEST_F(ArmoredSoldierTest, AChainRowTooShortIsLoggedNotRaisedIntoTheHit) {
    battletest::WriteConfigTable(DataPath(), "SkillConfig", R"([{"skillType": 1007, "values": [120, 20, 2, 5]}])");
    BattleUnit* chained = Unit(Career::装甲兵, 5, game::UnitForce::Blue, 0, 1, Member(41001, false));
    BattleUnit* attacker = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    auto applied = chained->ApplyDamage(Hit(attacker, 9));
    Finish(applied);
    EXPECT_EQ(chained->hp, ACTING_UNIT_HP - 10);
    EXPECT_FALSE(chained->HasBuff(BuffType::闪避率上升, true));
    const auto& entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.message.find("疾绞连环") != std::string::npos &&
               entry.message.find("4 values") != std::string::npos;
    }));
}

TEST_F(ArmoredSoldierTest, DescriptionColoursBothBonuses) {
    ASSERT_TRUE(engine::Localization::LoadTable("test", R"({"职业说明-装甲兵":"dmg {0} spd {1}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::StringExtensions;
    // Rarity 10 with passive level 5 is the last case of the bonus table, 9 damage and 6 speed.
    BattleUnit* armoured = Unit(Career::装甲兵, 10, game::UnitForce::Blue, 0, 1, nullptr, 5);
    EXPECT_EQ(Behaviour<game::BB_装甲兵>(armoured)->GetDescription(),
              "dmg " + StringExtensions::Colorful("9%", game::ColorDefine::ENERGY_DAMAGE_COLOR) + " spd " +
                  StringExtensions::Colorful("6%", game::ColorDefine::SKILL_COLOR));
}

}  // namespace
