/*
 * Checks how a career becomes a battle behaviour and how team additions react to a unit's attack
 * events. The registry tests need no battle: they create behaviours directly and compare dynamic
 * type, battle mode and the level and texts that Init selects. The hook tests write a small
 * addition table, spawn acting units in a sandbox and raise the units' own events by hand instead
 * of casting a skill, so what changes comes from the listeners on those events. An addition counts
 * through the level stored in the unit's teamAdditionDict, which has to be set before the event is
 * raised.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/AndroidBehaviour.hpp"
#include "game/battle/actors/ArmoredBehaviour.hpp"
#include "game/battle/actors/AssaultBehaviour.hpp"
#include "game/battle/actors/BattleBehaviourRegistry.hpp"
#include "game/battle/actors/EngineerBehaviour.hpp"
#include "game/battle/actors/FlyerBehaviour.hpp"
#include "game/battle/actors/GunnerBehaviour.hpp"
#include "game/battle/actors/MedicBehaviour.hpp"
#include "game/battle/actors/MessengerBehaviour.hpp"
#include "game/battle/actors/MissileBehaviour.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"
#include "game/ui/StringExtensions.hpp"

using game::BattleBehaviourBase;
using game::BattleBehaviourRegistry;
using game::BattleMode;
using game::BattleUnit;
using game::Career;

namespace {

TEST(BattleBehaviourRegistryTest, EachBaseCareerGetsAFreshObjectOfItsClass) {
    struct Case {
        Career career;
        // A type_info cannot be copied, so the case keeps a reference; the object behind typeid
        // lives until the program ends.
        const std::type_info& type;
        BattleMode mode;
    };
    const Case cases[] = {
        {Career::突击兵, typeid(game::BB_突击兵), BattleMode::怒气},
        {Career::枪炮手, typeid(game::BB_枪炮手), BattleMode::换弹},
        {Career::医疗兵, typeid(game::BB_医疗兵), BattleMode::怒气},
        {Career::装甲兵, typeid(game::BB_装甲兵), BattleMode::怒气},
        {Career::导弹兵, typeid(game::BB_导弹兵), BattleMode::换弹},
        {Career::传令兵, typeid(game::BB_传令兵), BattleMode::怒气},
        {Career::工程兵, typeid(game::BB_工程兵), BattleMode::怒气},
        {Career::仿生人, typeid(game::BB_仿生人), BattleMode::换弹},
        {Career::飞行兵, typeid(game::BB_飞行兵), BattleMode::换弹},
    };
    for (const Case& c : cases) {
        std::unique_ptr<BattleBehaviourBase> first = BattleBehaviourRegistry::Create(c.career);
        std::unique_ptr<BattleBehaviourBase> second = BattleBehaviourRegistry::Create(c.career);
        ASSERT_NE(first, nullptr);
        // typeid gives the class of the created object only when applied to a polymorphic object,
        // not to the pointer that holds it.
        const BattleBehaviourBase& made = *first;
        EXPECT_EQ(typeid(made), c.type) << static_cast<int>(c.career);
        EXPECT_EQ(first->battleMode(), c.mode) << static_cast<int>(c.career);
        EXPECT_NE(first.get(), second.get());
    }
    // 突击尖兵 has 突击兵 as its base career, and the registry knows base careers only, so it throws here
    // just as it does for the value 0.
    EXPECT_THROW(BattleBehaviourRegistry::Create(Career::突击尖兵), std::invalid_argument);
    EXPECT_THROW(BattleBehaviourRegistry::Create(static_cast<Career>(0)), std::invalid_argument);
}

TEST(BattleBehaviourRegistryTest, BonusLevelAndTextsComeFromTheRarityAndBothCareers) {
    struct Case {
        int rarity;
        int level;
        const char* label;
    };
    auto career = std::make_shared<game::CareerConfig>();
    career->career = Career::突击尖兵;
    career->baseCareer = Career::突击兵;
    std::unique_ptr<BattleBehaviourBase> behaviour = BattleBehaviourRegistry::Create(Career::突击兵);
    // Rarities share levels: 6 and 7 give level 1, 8 and 9 give level 2, 10 and 12 give level 3.
    // The label counts from one, so rarity 9 reads Lv.3. One object goes through all the cases, so
    // Init must also replace what an earlier call left behind.
    for (Case c : {Case{5, 0, "Lv.1"}, Case{6, 1, "Lv.2"}, Case{7, 1, "Lv.2"}, Case{8, 2, "Lv.3"}, Case{9, 2, "Lv.3"},
                   Case{10, 3, "Lv.4"}, Case{12, 3, "Lv.4"}}) {
        behaviour->Init(career, c.rarity);
        EXPECT_EQ(behaviour->careerAdditionLevel(), c.level) << c.rarity;
        EXPECT_EQ(behaviour->GetLevelString(), c.label) << c.rarity;
    }
    // The raw description is keyed by the base career, the addition text by the unit's own career.
    // The argument 2 picks that text, although the last pass of the loop left the object at level
    // 3.
    EXPECT_EQ(behaviour->GetRawDescription(), game::Tr("职业说明-突击兵"));
    EXPECT_EQ(behaviour->GetAdditionDescription(2), game::Tr("职业加成-突击尖兵2"));
}

class TeamAdditionHookTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        // Only level 2 has rows, so a test can choose level 3 to get an addition that is present
        // on the unit but has no values.
        battletest::WriteConfigTable(DataPath(), "TeamAdditionConfig",
                                     R"([{"additionType": 0, "level": 2, "values": [0, 10], "attributeType": 0},
                                         {"additionType": 2, "level": 2, "values": [0, 100, 100], "attributeType": 0}])");
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
    }

    // Blue and Red each have their own slot 0, so an attacker and a target can both be spawned
    // with the default slot.
    BattleUnit* Unit(Career career, game::UnitForce force = game::UnitForce::Blue, int slot = 0) {
        return SpawnActingUnit(executer, force, slot, career, game::SkillType::普通攻击, 1);
    }

    game::BattleExecuter* executer = nullptr;
};

TEST_F(TeamAdditionHookTest, HeroicAdditionHealsTheAttackerInSinglePrecision) {
    BattleUnit* attacker = Unit(Career::突击兵);
    attacker->teamAdditionDict[game::TeamAdditionType::英勇无畏] = 2;
    // Lowering the health first leaves room for the healing to show.
    attacker->ChangeHp(500, true);
    game::DamageInfo hit;
    hit.isHit = true;
    hit.physicalDamage = 150;
    hit.energyDamage = 50;
    hit.damageSource = attacker;
    attacker->onInflictDamage.Invoke(attacker, hit);
    // Physical and energy damage are added before the percentage is taken: 150 + 50 = 200. The
    // fraction is cut, not rounded, so 19 points are healed and not 20.
    EXPECT_EQ(attacker->hp, 519u);  // 0.099999994 × 200 = 19.999998
}

TEST_F(TeamAdditionHookTest, WithoutTheHeroicAdditionNothingIsHealed) {
    BattleUnit* attacker = Unit(Career::突击兵);
    attacker->teamAdditionDict[game::TeamAdditionType::英勇无畏] = 3;  // a level without a row
    attacker->ChangeHp(500, true);
    game::DamageInfo hit;
    hit.physicalDamage = 150;
    hit.damageSource = attacker;
    attacker->onInflictDamage.Invoke(attacker, hit);
    EXPECT_EQ(attacker->hp, 500u);
}

TEST_F(TeamAdditionHookTest, CalmAdditionMakesTheBulletAfterTheMagazinesEndTheFirst) {
    BattleUnit* gunner = Unit(Career::枪炮手);
    BattleUnit* target = Unit(Career::突击兵, game::UnitForce::Red);
    gunner->teamAdditionDict[game::TeamAdditionType::从容不迫] = 2;
    game::BattleBehaviourRunner* runner = gunner->behaviourRunner();
    ASSERT_EQ(runner->totalBulletCount(), 3);
    // Flags are cleared first, because a bullet that was already special would satisfy the checks
    // without the addition having done anything.
    for (auto* bullet : runner->bulletItems()) bullet->SetIsSpecial(false);
    // Index 2 is the last of three bullets, so the one that follows wraps round to index 0.
    runner->currentBulletIndex = 2;
    gunner->onNormalAttack.Invoke(gunner, target);
    EXPECT_TRUE(runner->bulletItems()[0]->isSpecial());
    EXPECT_FALSE(runner->bulletItems()[1]->isSpecial());
    EXPECT_FALSE(runner->bulletItems()[2]->isSpecial());
    EXPECT_EQ(TextsShown(executer, "从容不迫"), 1);

    // Away from the end there is no wrap: from index 0 the next bullet is 1. Bullet 0 still
    // carries its flag from the first attack, so only bullet 1 is looked at.
    runner->currentBulletIndex = 0;
    gunner->onNormalAttack.Invoke(gunner, target);
    EXPECT_TRUE(runner->bulletItems()[1]->isSpecial());
}

TEST_F(TeamAdditionHookTest, CalmAdditionRaisesAngerByOneUpToTheMaximum) {
    BattleUnit* soldier = Unit(Career::突击兵);
    BattleUnit* target = Unit(Career::突击兵, game::UnitForce::Red);
    game::BattleBehaviourRunner* runner = soldier->behaviourRunner();
    soldier->teamAdditionDict[game::TeamAdditionType::从容不迫] = 2;
    // One below the maximum, the first attack reaches the limit and the second must not go past
    // it.
    runner->SetAnger(runner->maxAnger() - 1);
    soldier->onNormalAttack.Invoke(soldier, target);
    EXPECT_EQ(runner->anger(), runner->maxAnger());
    soldier->onNormalAttack.Invoke(soldier, target);
    EXPECT_EQ(runner->anger(), runner->maxAnger());
    // The text appears for both attacks, also for the one that found the gauge already full.
    EXPECT_EQ(TextsShown(executer, "从容不迫"), 2);
}

TEST_F(TeamAdditionHookTest, WithoutTheCalmAdditionNormalAttacksGainOnlyTheGaugesTwoPips) {
    BattleUnit* soldier = Unit(Career::突击兵);
    BattleUnit* target = Unit(Career::突击兵, game::UnitForce::Red);
    game::BattleBehaviourRunner* runner = soldier->behaviourRunner();
    runner->SetAnger(1);
    soldier->onNormalAttack.Invoke(soldier, target);
    // 1 + 2 = 3: the gauge's own gain for a normal attack, with no entry in teamAdditionDict
    // adding to it.
    EXPECT_EQ(runner->anger(), 3);
    EXPECT_EQ(TextsShown(executer, "从容不迫"), 0);
}

}  // namespace
