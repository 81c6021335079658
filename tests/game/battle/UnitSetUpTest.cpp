/*
 * Checks what a BattleUnit holds once it has been set up as a monster or as a member of the
 * roster: statistics, hit points, figure, weapon point and facing. The fixture writes the
 * configuration tables and registers two monster figures before it creates the executer; the
 * member fixture adds the member figure and preloads the character factory. Each test spawns a
 * unit, runs the asynchronous set-up to its end on the hand-driven clock, and then reads the unit.
 * Several tests first choose a battle field type or stored game data, which the set-up reads, so
 * those must be in place before it starts.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/buffs/BuffType.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleFieldType;
using game::BattleUnit;
using game::UnitAttribute;

namespace {

// This figure has an attack point in its skeleton but no shoot point; the bare one has neither,
// which drives the fallback test.
constexpr const char* MONSTER_FIGURE = "Monster_Test";
constexpr const char* BARE_MONSTER_FIGURE = "Monster_Bare";

class UnitSetUpTest : public testsupport::BattleSandbox {
protected:
    // The order matters: the config folder is set before any table is written, and tables and
    // figures exist before the executer is created.
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        // Level 3 doubles the amounts, while the listed rarities all grow by 1. A difference
        // between rarities therefore comes from the set-up rules and not from growth.
        WriteTable("LevelGrowth", R"([{"level": 1, "growth": 1.0}, {"level": 3, "growth": 2.0}])");
        WriteTable("RarityGrowth", R"([{"rarity": 1, "growth": 1.0}, {"rarity": 4, "growth": 1.0},
                                       {"rarity": 5, "growth": 1.0}])");
        // Members take their base from this row, which is why the member tests start from 1000 hit
        // points.
        WriteTable("CareerConfig", R"([{"career": 101, "baseCareer": 101, "damageType": 0,
                                        "baseAttribute": {"hp": 1000, "speed": 80}}])");
        WriteTable("CharacterConfig", R"([{"id": 3001, "name": "Scout", "rarity": 1, "career": 101, "images": [1]}])");
        WriteTable("PersonalityConfig", R"([{"personality": 0, "additionType": 0, "additionValue": 10,
                                             "additionType2": 3, "additionValue2": 5}])");
        // The battle screen's commander buttons read their table.
        WriteTable("CommanderSkillConfig", "[]");
        // Monster set-up reads the survey additions that weaken monsters.
        WriteTable("SpaceTimeSurveyConfig", "[]");
        for (auto [address, attack, shoot] :
             {std::tuple{MONSTER_FIGURE, true, false}, std::tuple{BARE_MONSTER_FIGURE, false, false}}) {
            // The flags are copied under new names because a lambda could not capture structured
            // bindings directly before C++20. The factory runs later than this loop, so it needs
            // its own copies.
            engine::Content::Register(address, [withAttack = attack, withShoot = shoot](engine::GameObject* parent) {
                engine::GameObject* go = engine::GameObject::CreateUI("Monster", parent);
                go->AddComponent<game::SimpleSkeletonAnimator>();
                AddSkeleton(go, withAttack, withShoot);
                return go;
            });
        }
        executer = Executer();
        ASSERT_NE(executer, nullptr);
    }

    void WriteTable(const std::string& table, const std::string& json) {
        battletest::WriteConfigTable(DataPath(), table, json);
    }

    // The odd damages 101 and 51 make halving visible in the boss test. Each call builds a new
    // record, so a test can ask for another one to work out its expectation.
    static std::shared_ptr<game::MonsterConfig> Monster(const char* figure = MONSTER_FIGURE) {
        auto config = std::make_shared<game::MonsterConfig>();
        config->name = "Wolf";
        config->career = game::Career::突击兵;
        config->personality = static_cast<game::Personality>(0);
        config->resPath = figure;
        config->baseAttribute.hp = 1000;
        config->baseAttribute.physicalDamage = 101;
        config->baseAttribute.energyDamage = 51;
        config->baseAttribute.physicalDef = 40;
        config->baseAttribute.energyDef = 20;
        config->baseAttribute.speed = 90;
        return config;
    }
    static std::shared_ptr<game::MonsterSpawnConfig> Spawn(int level, int rarity, float attrRate) {
        auto spawn = std::make_shared<game::MonsterSpawnConfig>();
        spawn->level = level;
        spawn->rarity = rarity;
        spawn->attrRate = attrRate;
        return spawn;
    }

    // The default argument is evaluated at each call, so two units never share a monster record by
    // default. EXPECT is used because the fatal assertions of googletest need a function that
    // returns void.
    BattleUnit* SetUpMonster(game::UnitForce force, int slot, std::shared_ptr<game::MonsterSpawnConfig> spawn,
                             std::shared_ptr<game::MonsterConfig> config = Monster()) {
        BattleUnit* unit = SpawnUnit(executer, force, slot);
        auto setUp = unit->InitMonsterAsync(executer, config, spawn, nullptr, slot, force, false);
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 2));
        EXPECT_TRUE(setUp.IsCompletedSuccessfully());
        return unit;
    }

    game::BattleExecuter* executer = nullptr;
    testsupport::LogCapture logs;
};

TEST_F(UnitSetUpTest, MonsterStatisticsGrowByLevelRateAndSquareRoot) {
    BattleUnit* unit = SetUpMonster(game::UnitForce::Red, 0, Spawn(3, 4, 4.0f));
    UnitAttribute grown;
    // The level and rarity growth is computed apart from the unit, so the lines below test the
    // spawn rate on top of it, including the passage through a float.
    UnitAttribute::CalculateAttributeGrowth(Monster()->baseAttribute, 3, 4, grown);
    EXPECT_EQ(unit->attribute().hp, game::FloatToAmount(4.0f * game::AmountToFloat(grown.hp)));
    EXPECT_EQ(unit->attribute().physicalDamage, game::FloatToAmount(4.0f * game::AmountToFloat(grown.physicalDamage)));
    EXPECT_EQ(unit->attribute().hp, 8000u);  // level growth 2, rate 4
    // The damage additions take the square root of the rate: 4 gives 2.
    EXPECT_FLOAT_EQ(unit->attribute().physicalDamageAddition, 2.0f);
    EXPECT_FLOAT_EQ(unit->attribute().energyDamageAddition, 2.0f);
    EXPECT_EQ(unit->maxHp, 8000u);
    EXPECT_EQ(unit->hp, 8000u);
    EXPECT_EQ(unit->m_HpSlider->MaxValue(), 8000.0f);
    EXPECT_TRUE(unit->isMonster);
    EXPECT_EQ(unit->rarity, 4);
    EXPECT_EQ(unit->attackAnimation, game::AnimationType::Attack);
    EXPECT_NE(unit->m_AttackPoint, nullptr);
    EXPECT_EQ(unit->initFaceDirection, game::FaceDirection::Left);
    EXPECT_EQ(unit->animator->faceDirection(), game::FaceDirection::Left);
    EXPECT_EQ(unit->location(), (game::UnitLocation{2, 0}));
    EXPECT_EQ(unit->locationTransform.Get(), executer->redPosition(0));
}

TEST_F(UnitSetUpTest, PersonalityCountsAboveRarityFour) {
    BattleUnit* plain = SetUpMonster(game::UnitForce::Red, 0, Spawn(1, 4, 1.0f));
    BattleUnit* personal = SetUpMonster(game::UnitForce::Red, 1, Spawn(1, 5, 1.0f));
    // Level, rate and rarity growth are 1 for both units, so personality 0 is the only difference:
    // 1000 hit points plus 10 percent. Rarity 4 is still without it.
    UnitAttribute expected = plain->attribute();
    Monster()->ApplyPersonalityAddition(expected);
    EXPECT_NE(expected.hp, plain->attribute().hp);
    EXPECT_EQ(personal->attribute().hp, expected.hp);
}

TEST_F(UnitSetUpTest, StormBossKeepsItsDamageAndActsAtNinetySixPlusItsBuff) {
    executer->battleFieldType = BattleFieldType::时空风暴;
    // The lists are read by slot: the boss in slot 1 takes the second entries, 6000 and 4500, and
    // its own 1000 hit points do not count.
    game::SpaceTimeStormPanel::bossInfo.maxHps = {5000, 6000};
    game::SpaceTimeStormPanel::bossInfo.currentHps = {3000, 4500};
    game::SpaceTimeStormPanel::bossInfo.weeklyBossBuff = {game::AttributeType::速度, 10};
    BattleUnit* boss = SetUpMonster(game::UnitForce::Red, 1, Spawn(1, 1, 1.0f));
    EXPECT_EQ(boss->maxHp, 6000u);
    EXPECT_EQ(boss->hp, 4500u);
    // The base speed of 90 is replaced by 96, and ten percent more gives 105.6, truncated to 105.
    EXPECT_EQ(boss->attribute().speed, 105);
    // The half is truncated before it is taken away, so an odd damage keeps the larger part: 50.5
    // becomes 50 and leaves 51.
    EXPECT_EQ(boss->attribute().physicalDamage, 51u);  // 101 - 50
    EXPECT_EQ(boss->attribute().energyDamage, 26u);    // 51 - 25
}

TEST_F(UnitSetUpTest, TimedActivityBossScalesByDifficulty) {
    executer->battleFieldType = BattleFieldType::仿生暴走;
    struct Case {
        game::TA01BossDifficulty difficulty;
        std::uint64_t hp, physicalDamage, physicalDef;
    };
    // Base 1000 / 101 / 40 at rate 1.
    for (Case c :
         {Case{game::TA01BossDifficulty::简单, 2000, 30, 40}, Case{game::TA01BossDifficulty::寒冬, 5000, 121, 84}}) {
        game::GameData::current->TA01Data.bossDifficulty = c.difficulty;
        // The speed addition is a percentage, 90 + 50 % = 135, while the dodge addition is flat
        // points on a base of 0. Both apply at either difficulty.
        game::GameData::current->TA01Data.bossAdditionDict = {{game::AttributeType::速度, 50},
                                                              {game::AttributeType::闪避率, 7}};
        // The number of the difficulty also serves as the slot, which keeps the two bosses apart.
        BattleUnit* boss = SetUpMonster(game::UnitForce::Red, static_cast<int>(c.difficulty), Spawn(1, 1, 1.0f));
        EXPECT_EQ(boss->maxHp, c.hp);
        EXPECT_EQ(boss->hp, c.hp);
        EXPECT_EQ(boss->attribute().physicalDamage, c.physicalDamage);
        EXPECT_EQ(boss->attribute().physicalDef, c.physicalDef);
        EXPECT_EQ(boss->attribute().speed, 135);
        EXPECT_FLOAT_EQ(boss->attribute().dodge, 7);
    }
    BattleUnit* blue = SetUpMonster(game::UnitForce::Blue, 0, Spawn(1, 1, 1.0f));
    EXPECT_EQ(blue->maxHp, 1000u);  // the boss rules are the red side's
}

TEST_F(UnitSetUpTest, SnowFoxMonstersStartAtTheirStoredPercentage) {
    executer->battleFieldType = BattleFieldType::雪狐行动;
    engine::GameObject* pointObject = engine::GameObject::Create("Point");
    auto* point = pointObject->AddComponent<game::BattlePoint>();
    point->index = 7;
    game::DrivingGameManager::battlePointComponent = point;
    // The stored percentage is found by the index of the current battle point and then by slot: 50
    // percent of 1000 is 500. Slot 3 has no entry and starts full.
    game::GameData::current->specialEventData.monsterHpDict[7][2] = 50;
    BattleUnit* hurt = SetUpMonster(game::UnitForce::Red, 2, Spawn(1, 1, 1.0f));
    BattleUnit* fresh = SetUpMonster(game::UnitForce::Red, 3, Spawn(1, 1, 1.0f));
    EXPECT_EQ(hurt->hp, 500u);
    EXPECT_EQ(hurt->maxHp, 1000u);
    EXPECT_EQ(fresh->hp, 1000u);
    // A stored 0 is not the same as a missing entry: the monster is set up dead instead of full.
    game::GameData::current->specialEventData.monsterHpDict[7][4] = 0;
    BattleUnit* dead = SetUpMonster(game::UnitForce::Red, 4, Spawn(1, 1, 1.0f));
    EXPECT_EQ(dead->hp, 0u);
    EXPECT_EQ(dead->canvasGroup()->Alpha(), 0.0f);  // set up dead, without a death sequence
    EXPECT_FALSE(dead->m_IsDeading);
}

TEST_F(UnitSetUpTest, MonsterFigureWithoutPointsShootsAndLogsOnce) {
    BattleUnit* unit = SetUpMonster(game::UnitForce::Red, 0, Spawn(1, 1, 1.0f), Monster(BARE_MONSTER_FIGURE));
    EXPECT_EQ(unit->attackAnimation, game::AnimationType::Shoot);
    EXPECT_EQ(unit->m_ShootPoint, nullptr);
    EXPECT_EQ(unit->m_AttackPoint, nullptr);
    EXPECT_EQ(logs.ErrorCount(), 1);
    EXPECT_TRUE(logs.Contains("Cannot find any point attachment in Wolf"));
    // Without any point the muzzle falls back to the position of the unit's moving transform, so a
    // shot still has an origin.
    EXPECT_EQ(unit->GetMuzzlePosition(), unit->moveableTransform()->Position());
}

TEST_F(UnitSetUpTest, PoolHooksClearTheRunnerTheListenersTheBuffsAndTheDevices) {
    BattleUnit* unit = SetUpMonster(game::UnitForce::Red, 0, Spawn(1, 1, 1.0f));
    unit->careerConfig = std::make_shared<game::CareerConfig>();
    unit->careerConfig->baseCareer = game::Career::突击兵;
    // The runner, a listener and a buff are all put in use first, so that the checks below find
    // something to clear.
    unit->behaviourRunner()->Init(unit);
    int heard = 0;
    auto listener = unit->onDead.AddListener([&](BattleUnit*) { ++heard; });
    auto adding = unit->AddBuff(game::BuffType::命中率上升, 2, 1, false, false, 0);
    RunUntil([&] { return adding.IsDone(); }, 1);
    ASSERT_EQ(unit->buffs().size(), 1u);

    unit->OnDespawned();
    // The buffs are already gone after the despawn. The runner and the listeners are checked only
    // after the next spawn, so a change between the two hooks must keep both steps in the cycle.
    EXPECT_TRUE(unit->buffs().empty());
    unit->OnSpawned();
    EXPECT_FALSE(unit->behaviourRunner()->isInited());
    EXPECT_EQ(unit->onNormalAttack.ListenerCount(), 0u);
    // The listener from the unit's former use must not hear the death of its next one.
    unit->onDead.Invoke(unit);
    EXPECT_EQ(heard, 0);
}

TEST_F(UnitSetUpTest, TeamAdditionsOfLevelTwoAndAboveJoinTheStatistics) {
    // The level 1 row carries 90 so that applying it by mistake would show in the second case,
    // which expects plain values.
    WriteTable("TeamAdditionConfig", R"([{"additionType": 0, "level": 2, "values": [50]},
                                          {"additionType": 0, "level": 1, "values": [90]},
                                          {"additionType": 5, "level": 3, "values": [25]},
                                          {"additionType": 4, "level": 2, "values": [6]}])");
    struct Case {
        game::TeamAdditionDict additions;
        std::uint64_t hp;
        int speed;
        float dodge;
    };
    int slot = 0;
    // In the third case two additions work together: 1000 + 50 % = 1500 hit points, and 90 + 25 %
    // = 112.5, truncated to a speed of 112. The last one adds 6 flat points of dodge.
    for (const Case& c :
         {Case{{}, 1000, 90, 0}, Case{{{game::TeamAdditionType::英勇无畏, 1}}, 1000, 90, 0},
          Case{{{game::TeamAdditionType::英勇无畏, 2}, {game::TeamAdditionType::七窍玲珑, 3}}, 1500, 112, 0},
          Case{{{game::TeamAdditionType::心无旁骛, 2}}, 1000, 90, 6}}) {
        BattleUnit* unit = SpawnUnit(executer, game::UnitForce::Red, slot);
        // The additions are handed over before the set-up because it works them into the
        // statistics.
        unit->teamAdditionDict = c.additions;
        auto setUp = unit->InitMonsterAsync(executer, Monster(), Spawn(1, 1, 1.0f), nullptr, slot++,
                                            game::UnitForce::Red, false);
        ASSERT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 2));
        EXPECT_EQ(unit->maxHp, c.hp);
        EXPECT_EQ(unit->attribute().speed, c.speed);
        EXPECT_FLOAT_EQ(unit->attribute().dodge, c.dodge);
    }
}

class MemberSetUpTest : public UnitSetUpTest {
protected:
    // The base set-up comes first since it writes the character and career tables. The preload is
    // a task of its own and has to finish before a test looks up character 3001.
    void SetUp() override {
        UnitSetUpTest::SetUp();
        RegisterMemberFigure();
        auto preload = game::CharacterFactory::PreloadAsync();
        ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }, 2));
        ASSERT_TRUE(preload.IsCompletedSuccessfully());
    }

    // The uuid is the key under which stored hit points are found. The rifle names the shoot point
    // of the skeleton, which makes the member a ranged attacker.
    static std::shared_ptr<game::CharacterData> Member() {
        auto member = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(3001));
        member->uuid = "m-1";
        auto rifle = std::make_shared<game::WeaponData>();
        rifle->weaponType = game::WeaponType::步枪;
        rifle->skeletonPoint = BattleUnit::SHOOT_POINT_NAME;
        member->equipments[0] = rifle;
        return member;
    }

    // Slot and side come from the unit itself, so this also works on a unit that has already been
    // set up as something else.
    BattleUnit* SetUpMember(BattleUnit* unit, std::shared_ptr<game::CharacterData> member) {
        auto setUp = unit->InitCharacterAsync(executer, member, unit->index(), unit->unitForce());
        EXPECT_TRUE(RunUntil([&] { return setUp.IsDone(); }, 2));
        EXPECT_TRUE(setUp.IsCompletedSuccessfully());
        return unit;
    }
};

TEST_F(MemberSetUpTest, MemberTakesItsRecordWeaponAndPoint) {
    auto member = Member();
    BattleUnit* unit = SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 4), member);
    EXPECT_FALSE(unit->isMonster);
    // The unit shares the member's career row and does not hold a copy of it.
    EXPECT_EQ(unit->careerConfig, member->careerConfig());
    EXPECT_EQ(unit->attribute().hp, member->attribute().hp);
    EXPECT_EQ(unit->maxHp, member->attribute().hp);
    EXPECT_EQ(unit->hp, unit->maxHp);
    EXPECT_EQ(unit->attackAnimation, game::AnimationType::Shoot);
    EXPECT_EQ(unit->attackType(), game::AttackType::远程);
    EXPECT_NE(unit->m_ShootPoint, nullptr);
    EXPECT_EQ(unit->m_AttackPoint, nullptr);
    EXPECT_EQ(unit->initFaceDirection, game::FaceDirection::Right);
    EXPECT_EQ(unit->location(), (game::UnitLocation{0, 1}));
    EXPECT_NE(dynamic_cast<game::CharacterAnimator*>(unit->animator.Get()), nullptr);
}

// A piece worn between two battles (as the member detail equips it) reaches the next battle's unit,
// and taking it off again takes its bonus away.
TEST_F(MemberSetUpTest, EquipmentChangedBetweenBattlesReachesTheNextBattle) {
    auto member = Member();
    // The same member record goes into three units in different slots, as in three battles, so a
    // change in its maximum can come only from the equipment.
    const std::uint64_t bare = SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 4), member)->maxHp;
    ASSERT_GT(bare, 0u);
    auto armour = std::make_shared<game::ArmorData>();
    armour->entryDict[game::EntryType::生命值] = 50;
    member->equipments[static_cast<int>(game::EquipmentPosition::护甲)] = armour;
    const std::uint64_t worn = SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 3), member)->maxHp;
    EXPECT_GT(worn, bare);
    // The unit takes the value the member computes now, which shows that no total from the first
    // set-up is reused.
    EXPECT_EQ(worn, member->attribute().hp);
    // An empty slot is a null entry, and the maximum returns exactly to the bare value.
    member->equipments[static_cast<int>(game::EquipmentPosition::护甲)] = nullptr;
    EXPECT_EQ(SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 5), member)->maxHp, bare);
}

TEST_F(MemberSetUpTest, MemberOverAMonsterShellReleasesTheMonsterFigure) {
    BattleUnit* unit = SetUpMonster(game::UnitForce::Blue, 0, Spawn(1, 1, 1.0f));
    // The Ref turns false once its object is destroyed, so the old figure can still be asked about
    // after the unit has replaced it.
    engine::Ref<game::SimpleSkeletonAnimator> monsterFigure = unit->animator;
    EXPECT_EQ(engine::Content::InstanceCount(MONSTER_FIGURE), 1);
    SetUpMember(unit, Member());
    // The figure's release is checked only after a short run of the clock.
    RunFor(0.1);
    EXPECT_EQ(engine::Content::InstanceCount(MONSTER_FIGURE), 0);
    EXPECT_FALSE(monsterFigure);
    EXPECT_NE(dynamic_cast<game::CharacterAnimator*>(unit->animator.Get()), nullptr);
}

TEST_F(MemberSetUpTest, RecomputingKeepsTheHitPointRatio) {
    struct Case {
        std::uint64_t hpBefore;
        std::uint64_t hpAfter;
    };
    // The share of hit points is kept and the result truncated: 500 of 1000 becomes 500.5 of 1001
    // and so 500. A full unit stays full, and a dead one stays at 0.
    for (Case c : {Case{500, 500}, Case{1000, 1001}, Case{0, 0}}) {
        auto member = Member();
        BattleUnit* unit = SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 0), member);
        ASSERT_EQ(unit->maxHp, 1000u);
        unit->ChangeHp(c.hpBefore, true);
        member->careerConfig()->baseAttribute.hp = 1001;  // the member's new maximum
        unit->RefreshCharacterAttribute();
        EXPECT_EQ(unit->maxHp, 1001u);
        EXPECT_EQ(unit->m_HpSlider->MaxValue(), 1001.0f);
        EXPECT_EQ(unit->hp, c.hpAfter) << c.hpBefore;
        // The career row outlives this member, so its value is put back; otherwise the next case
        // would fail its check for a maximum of 1000.
        member->careerConfig()->baseAttribute.hp = 1000;
    }
}

TEST_F(MemberSetUpTest, SnowFoxMembersStartAtTheirStoredPercentage) {
    executer->battleFieldType = BattleFieldType::雪狐行动;
    game::GameData::current->specialEventData.memberHpDict["m-1"] = 25;
    BattleUnit* hurt = SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 0), Member());
    EXPECT_EQ(hurt->hp, 250u);
    // Both members carry the same uuid, so emptying the dictionary is what makes the second one
    // start full.
    game::GameData::current->specialEventData.memberHpDict.clear();
    BattleUnit* fresh = SetUpMember(SpawnUnit(executer, game::UnitForce::Blue, 1), Member());
    EXPECT_EQ(fresh->hp, 1000u);
}

TEST_F(UnitSetUpTest, HitPointRatioOfAZeroMaximumIsZero) {
    BattleUnit* unit = SpawnUnit(executer, game::UnitForce::Red, 0);
    // Hit points are written directly here, without ChangeHp. Dividing 0 by 0 in floating point
    // would give NaN, so a zero maximum has to be answered with 0 before the division.
    unit->maxHp = 0;
    unit->hp = 0;
    EXPECT_EQ(unit->hpRatio(), 0.0f);
    unit->maxHp = 1000;
    unit->hp = 250;
    EXPECT_EQ(unit->hpRatio(), 0.25f);
}

}  // namespace
