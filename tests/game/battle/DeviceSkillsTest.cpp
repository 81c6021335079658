/*
 * Checks the three skills that deploy devices: the values they hand over, the bonus from exclusive
 * gear, the skill descriptions and the packaged config rows. Start launches a cast, and Deployed
 * waits for it and returns the caster's newest device, whose fields the tests compare with sums
 * worked out from the table above them. The skill objects are shared by all casters, so one test
 * lets two casts overlap to show that each keeps its own values. The table is written before a
 * skill first reads it.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/battle/actors/SupportDevices.hpp"
#include "game/battle/skills/DeviceSkills.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/data/CharacterData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleEntityBase;
using game::BattleUnit;
using game::SkillType;

namespace {

// Values that differ per place, so that a value taken from the wrong place shows.
constexpr const char* DEVICE_SKILL_ROWS = R"([
    {"skillType": 39, "damageType": 0, "values": [100, 3],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["b"], "values": [20]}},
    {"skillType": 42, "damageType": 1, "values": [40, 2],
     "addition1": {"keys": ["a"], "values": [5]}, "addition2": {"keys": ["b"], "values": [7]}},
    {"skillType": 1005, "damageType": 0, "values": [60, 2, 25, 1],
     "addition1": {"keys": ["a"], "values": [10]}, "addition2": {"keys": ["b"], "values": [15]}}])";

class DeviceSkillsTest : public testsupport::BattleSandbox {
protected:
    // The table is written before the executer is fetched and before any skill is looked up, so
    // that the test rows are the ones read.
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", DEVICE_SKILL_ROWS);
        executer = ExecuterOnPhoneScale();
        ASSERT_NE(executer, nullptr);
    }

    // Rarity is what selects the skill level in these tests. It is set directly on the unit, so a
    // unit without a character can have a level as well.
    BattleUnit* Unit(game::UnitForce force, int slot, SkillType skill = SkillType::普通攻击, int rarity = 1) {
        BattleUnit* unit = SpawnActingUnit(executer, force, slot, game::Career::突击兵, skill);
        GiveFigure(unit, true);
        unit->rarity = rarity;
        unit->attribute().physicalDamage = 100;
        executer->AddUnit(unit);
        return unit;
    }

    // Starts a cast; the device it deploys, once the cast has ended.
    engine::Task<void> Start(BattleUnit* user, SkillType type) {
        return game::SkillFactory::FindSkill(type)->Execute(user, false);
    }
    // Takes the last entry of the owner's list, so an owner with earlier devices still yields the
    // new one. The result is null when the list is empty or the newest device is of another class.
    template <class T>
    T* Deployed(BattleUnit* user, engine::Task<void>& cast) {
        EXPECT_TRUE(RunUntil([&] { return cast.IsDone(); }, 3, 0.01f));
        EXPECT_TRUE(cast.IsCompletedSuccessfully());
        return user->battleEntities().empty() ? nullptr : dynamic_cast<T*>(user->battleEntities().back().Get());
    }
    template <class T>
    T* Cast(BattleUnit* user, SkillType type) {
        auto cast = Start(user, type);
        return Deployed<T>(user, cast);
    }

    // A member whose own exclusive gear is worth `value`.
    static std::shared_ptr<game::CharacterData> Exclusive(float value) {
        // The member comes with its gear already in the exclusive slot, and only the bonus values
        // are replaced.
        std::shared_ptr<game::CharacterData> member = Member(10001, true);
        auto gear = std::dynamic_pointer_cast<game::ExclusiveData>(
            member->equipments[game::CharacterData::EXCLUSIVE_SLOT]);
        gear->additionValues = {value};
        return member;
    }

    game::BattleExecuter* executer = nullptr;
};

TEST_F(DeviceSkillsTest, EachLevelHandsItsValuesToTheDevice) {
    BattleUnit* enemy = Unit(game::UnitForce::Red, 0);
    (void)enemy;
    struct Case {
        int rarity;  // level 0 up to 6, 1 at 7 and 8, 2 above
        int attackPdp, healPercent, robotPdp, robotProp;
    };
    // The additions pile up by level. The attack power goes 100, 110, 130 and the healing 40, 45,
    // 52. For the robot, the first addition raises its power from 60 to 70 and the second its
    // chance from 25 to 40, so neither changes at the other's level.
    const Case cases[] = {{1, 100, 40, 60, 25}, {7, 110, 45, 70, 25}, {9, 130, 52, 70, 40}};
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // A new caster per case starts with no devices, which the checks for point 0 depend on.
        BattleUnit* user = Unit(game::UnitForce::Blue, slot++, SkillType::普通攻击, c.rarity);
        auto* attack = Cast<game::BE_攻击装置>(user, SkillType::攻击装置);
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->pdp, c.attackPdp);
        EXPECT_EQ(attack->roundRemain(), 3);
        auto* heal = Cast<game::BE_治疗装置>(user, SkillType::治疗装置);
        ASSERT_NE(heal, nullptr);
        EXPECT_EQ(heal->healPercent, c.healPercent);
        EXPECT_EQ(heal->roundRemain(), 2);
        // The robot's row reads in the order power, rounds, chance, stun rounds: 60, 2, 25, 1. The
        // additions leave both round counts alone.
        auto* robot = Cast<game::BE_小美一号>(user, SkillType::小美一号);
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(robot->pdp, c.robotPdp);
        EXPECT_EQ(robot->prop, c.robotProp);
        EXPECT_EQ(robot->buffRound, 1);
        EXPECT_EQ(robot->roundRemain(), 2);
        // Devices of different classes each take the first point of their set.
        EXPECT_EQ(attack->placedIndex(), 0);
        EXPECT_EQ(heal->placedIndex(), 0);
        EXPECT_EQ(robot->placedIndex(), 0);
    }
}

TEST_F(DeviceSkillsTest, RobotOnesExclusiveBonusHoldsForItsOwnCastOnly) {
    BattleUnit* member = Unit(game::UnitForce::Blue, 0, SkillType::普通攻击, 9);
    member->characterData = Exclusive(12.5f);
    BattleUnit* monster = Unit(game::UnitForce::Blue, 1, SkillType::普通攻击, 9);
    Unit(game::UnitForce::Red, 0);

    // At rarity 9 the power is 60 + 10 = 70. The gear adds 12.5, and the fraction is dropped,
    // which gives 82. The gear also adds one round, 2 + 1 = 3, while the chance stays at 25 + 15 =
    // 40.
    auto* boosted = Cast<game::BE_小美一号>(member, SkillType::小美一号);
    ASSERT_NE(boosted, nullptr);
    EXPECT_EQ(boosted->roundRemain(), 3);
    EXPECT_EQ(boosted->pdp, 82);
    EXPECT_EQ(boosted->prop, 40);
    // This caster uses the same skill object right after the geared one, so a bonus written into
    // the shared fields would show up here.
    auto* plain = Cast<game::BE_小美一号>(monster, SkillType::小美一号);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->roundRemain(), 2);
    EXPECT_EQ(plain->pdp, 70);

    // A second caster refreshes the shared skill while the first one's device is still deploying.
    auto first = Start(member, SkillType::小美一号);
    RunFor(0.2, 0.01f);
    auto second = Start(monster, SkillType::小美一号);
    // Both casters already own a device from the casts above, so these checks rely on Deployed
    // taking the newest entry.
    auto* mine = Deployed<game::BE_小美一号>(member, first);
    auto* theirs = Deployed<game::BE_小美一号>(monster, second);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->roundRemain(), 3);
    EXPECT_EQ(mine->pdp, 82);
    EXPECT_EQ(theirs->roundRemain(), 2);
    EXPECT_EQ(theirs->pdp, 70);
}

TEST_F(DeviceSkillsTest, AOneRoundDeviceActsOnceAtTheEndOfTheDeployingTurnAndGoes) {
    // Written before the table's first read.
    battletest::WriteConfigTable(DataPath(), "SkillConfig", R"([{"skillType": 39, "damageType": 0, "values": [100, 1]}])");
    // The deploying skill is the unit's own here, so that a normal turn casts it and no test
    // helper has to.
    BattleUnit* caster = Unit(game::UnitForce::Blue, 0, SkillType::攻击装置);
    BattleUnit* enemy = Unit(game::UnitForce::Red, 0);
    int shots = 0;
    // The device's shot names its owner as the damage source. Any other hit by the caster would be
    // counted too, so a total of one also shows that the caster did not attack on its own.
    const engine::Subscription counted = enemy->onInjured.AddListener(
        [&](BattleUnit*, game::DamageInfo& hit) { shots += hit.damageSource.Get() == caster; });
    game::BattleBehaviourRunner* runner = caster->behaviourRunner();
    // A full gauge makes the coming turn cast the skill in place of a normal attack.
    runner->SetAnger(runner->maxAnger());
    int listedDuringTurn = 0;
    auto act = caster->ExecuteAction();
    ASSERT_TRUE(RunUntil(
        [&] {
            // The device comes and goes within one turn, so the list is sampled every frame and
            // its peak is kept; a look after the turn would find it empty.
            listedDuringTurn = std::max(listedDuringTurn, static_cast<int>(caster->battleEntities().size()));
            return act.IsDone();
        },
        10, 0.01f));
    EXPECT_EQ(listedDuringTurn, 1);
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(caster->battleEntities().empty());
}

TEST_F(DeviceSkillsTest, DescriptionsShowTheRefreshedPercentages) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-攻击装置":"Shots of {0}","技能说明-治疗装置":"Heals {0}","技能说明-小美一号":"Bullets of {0}, stun {1}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::StringExtensions;
    game::SkillBase* attack = game::SkillFactory::FindSkill(SkillType::攻击装置);
    game::SkillBase* heal = game::SkillFactory::FindSkill(SkillType::治疗装置);
    game::SkillBase* robot = game::SkillFactory::FindSkill(SkillType::小美一号);
    // Descriptions show the values of the last refresh. Rarity 9 means level 2, hence 130, 52, 70
    // and 40 in the checks below.
    for (game::SkillBase* skill : {attack, heal, robot}) skill->RefreshData(9);
    EXPECT_EQ(attack->GetDescription(),
              "Shots of " + StringExtensions::Colorful("130%", game::ColorDefine::PHYSICAL_DAMAGE_COLOR));
    EXPECT_EQ(heal->GetDescription(), "Heals " + StringExtensions::Colorful("52%", game::ColorDefine::HEAL_COLOR));
    EXPECT_EQ(robot->GetDescription(),
              "Bullets of " + StringExtensions::Colorful("70%", game::ColorDefine::PHYSICAL_DAMAGE_COLOR) +
                  ", stun 40%");
}

TEST_F(DeviceSkillsTest, ThePackagedTableHoldsTheDeviceSkillsRows) {
    struct PackagedFolder {
        // This member is initialised before the constructor body runs, so it holds the old folder.
        // The destructor puts that back even when an assertion leaves the test early.
        std::string before = engine::Resources::BaseFolder();
        PackagedFolder() { engine::Resources::SetBaseFolder("assets"); }
        ~PackagedFolder() { engine::Resources::SetBaseFolder(before); }
    } packaged;
    // The counts match what the skills take from a row: power and rounds for the first two, and
    // the robot's chance and stun rounds on top.
    const std::pair<SkillType, std::size_t> rows[] = {
        {SkillType::攻击装置, 2}, {SkillType::治疗装置, 2}, {SkillType::小美一号, 4}};
    for (auto [type, count] : rows) {
        const auto row = game::SkillFactory::FindConfig(type);
        // A missing row ends the test here, before the checks below dereference it.
        ASSERT_NE(row, nullptr) << static_cast<int>(type);
        EXPECT_EQ(row->values.size(), count);
        EXPECT_EQ(row->addition1.values.size(), 1u);
        EXPECT_EQ(row->addition2.values.size(), 1u);
        for (int value : row->values) EXPECT_GT(value, 0);
    }
}

}  // namespace
