/*
 * Checks how a battle is set up: which floors and wave types belong to a level, at which wave it
 * starts, how strong its monsters are, whom a unit attacks first and how the stage is named.
 * Floors, wave types and the boss addition are static rules tested with plain numbers. The other
 * tests run in a sandbox, where MainLevel() writes chapter and level to both the stored data and
 * the executer, RefreshInitWave() derives the starting wave and floor, and Living() supplies units
 * for the target search. The storm strength tests fill a static boss record themselves.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/progression/spacetime/SpaceTimeIncrementManager.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleExecuter;
using game::BattleFieldType;
using game::BattleUnit;
using game::FloorRange;
using game::GameData;
using game::MonsterWaveType;
using game::UnitForce;

namespace {

// A chapter spans 200 floors and a level 10, one per wave, so a range starts at (chapter - 1) *
// 200 + (level - 1) * 10 + 1: for 3-20 that is 400 + 190 + 1 = 591. GetFloor adds wave - 1, which
// puts wave 10 on floor 600.
TEST(BattleFloors, RangesAndFloorsFollowChapterAndLevel) {
    EXPECT_EQ(BattleExecuter::GetFloorRange(1, 1), (FloorRange{1, 10}));
    EXPECT_EQ(BattleExecuter::GetFloorRange(2, 1), (FloorRange{201, 210}));
    EXPECT_EQ(BattleExecuter::GetFloorRange(3, 20), (FloorRange{591, 600}));
    EXPECT_EQ(BattleExecuter::GetFloor(1, 1, 1), 1);
    EXPECT_EQ(BattleExecuter::GetFloor(12, 1, 1), 2201);
    EXPECT_EQ(BattleExecuter::GetFloor(3, 20, 10), 600);
}

// The arguments are level and wave. Wave 10 is a boss at level 20 and an elite at level 19, while
// wave 9 stays normal even at level 20.
TEST(BattleFloors, WaveTypes) {
    EXPECT_EQ(BattleExecuter::GetMonsterWaveType(20, 10), MonsterWaveType::Boss);
    EXPECT_EQ(BattleExecuter::GetMonsterWaveType(19, 10), MonsterWaveType::Elite);
    EXPECT_EQ(BattleExecuter::GetMonsterWaveType(20, 9), MonsterWaveType::Normal);
}

class BattleSetUpTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        // initWave in a row is the number of waves left to fight out of ten, so 3 skips 10 - 3 = 7
        // waves and 1 skips 9.
        battletest::WriteConfigTable(DataPath(), "InitWaveConfig",
                                     R"([{"chapter": 4, "level": 2, "initWave": 3}, {"chapter": 4, "level": 3,
                                         "initWave": 1}])");
    }
    // RefreshInitWave looks up its row by the stored progress, while the stage label reads the
    // executer's values, so both are set alike. A test for a mismatch changes one of them
    // afterwards.
    BattleExecuter* MainLevel(int chapter, int level) {
        BattleExecuter* executer = Executer();
        GameData::current->currentChapter = chapter;
        GameData::current->currentLevel = level;
        executer->currentChapter.SetValue(chapter);
        executer->currentLevel.SetValue(level);
        return executer;
    }
    BattleUnit* Living(BattleExecuter* executer, UnitForce force, int slot) {
        BattleUnit* unit = SpawnUnit(executer, force, slot);
        // maxHp comes first, so that 100 is full health and not more than the unit can hold.
        unit->maxHp = 100;
        unit->ChangeHp(100, true);
        return unit;
    }
};

// Level 4-2 covers floors 611 to 620. Skipping 7 waves starts it at wave 8 on floor 611 + 7 = 618
// and leaves waves 8, 9 and 10.
TEST_F(BattleSetUpTest, ShortLevelStartsOnItsLastWaves) {
    BattleExecuter* executer = MainLevel(4, 2);
    executer->RefreshInitWave();
    EXPECT_EQ(executer->extraInitWave, 7);
    EXPECT_EQ(executer->initWave.Value(), 8);
    EXPECT_EQ(executer->currentWave.Value(), 8);
    EXPECT_EQ(executer->currentFloor.Value(), BattleExecuter::GetFloorRange(4, 2).x + 7);
}

TEST_F(BattleSetUpTest, BonusesAreCappedSoTheLastWaveIsAlwaysFought) {
    BattleExecuter* executer = MainLevel(4, 3);  // the row skips 9 waves
    // An owned car whose row carries one level of the space-time chariot.
    battletest::WriteConfigTable(DataPath(), "CarConfig",
                                 R"([{"id": 0, "name": "a", "rarity": 3}, {"id": 7, "name": "b", "rarity": 4,
                                     "addition": 4, "additionParam": 1}])");
    GameData::current->garageData.refitData.collection = {7};
    // The chariot's row: one wave per level, so level 2 adds 2.
    battletest::WriteConfigTable(DataPath(), "SpaceTimeIncreaseConfig",
                                 R"([{"nameType": 11, "maxUpgradeLevel": 30, "upgradeIncrementGains": [1, 2]}])");
    GameData::current->spaceTimeIncreaseLevelDict[game::SpaceTimeIncreaseNameType::时空战车] = 2;
    executer->RefreshInitWave();  // 9 + 1 + 2 = 12
    // Capped at 9: a skip of 12 would start at wave 13 of 10. The battle begins at wave 10
    // instead, on the level's last floor, 630.
    EXPECT_EQ(executer->extraInitWave, 9);
    EXPECT_EQ(executer->initWave.Value(), 10);
    EXPECT_EQ(executer->currentFloor.Value(), BattleExecuter::GetFloorRange(4, 3).y);
}

TEST_F(BattleSetUpTest, NoRowAndNoBonusFightsEveryWave) {
    BattleExecuter* executer = MainLevel(5, 7);
    // A level without a row skips nothing, so 5-7 starts at wave 1 on its first floor, 861.
    executer->RefreshInitWave();
    EXPECT_EQ(executer->extraInitWave, 0);
    EXPECT_EQ(executer->initWave.Value(), 1);
    EXPECT_EQ(executer->currentFloor.Value(), BattleExecuter::GetFloorRange(5, 7).x);
}

TEST_F(BattleSetUpTest, StoredProgressDecidesTheShortLevel) {
    BattleExecuter* executer = MainLevel(4, 2);
    GameData::current->currentLevel = 5;  // the executer still shows 4-2
    executer->RefreshInitWave();
    // Level 4-5 has no row, hence wave 1; going by the executer's 4-2 would have given 8.
    EXPECT_EQ(executer->initWave.Value(), 1);
}

// The first three fields are the input, the last three the expected result.
struct StrengthCase {
    int chapter;
    int floor;
    int timeline;
    float attrRate;
    int level;
    int rarity;
};

class ActualStrengthTest : public BattleSetUpTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(ActualStrengthTest, MainBattlefieldScalesByChapterFloorAndTimeline) {
    const StrengthCase c = GetParam();
    BattleExecuter* executer = Executer();
    GameData::current->SetCurrentTimelineLevel(c.timeline);
    executer->currentChapter.SetValue(c.chapter);
    executer->currentFloor.SetValue(c.floor);
    game::MonsterSpawnConfig init;
    init.attrRate = 1.5f;
    // This level has to give way to the one computed from the floor, whereas the rate of 1.5 and
    // the rarity of 3 are the basis for the scaling.
    init.level = 99;
    init.rarity = 3;
    init.position1 = 7;
    const game::MonsterSpawnConfig& actual = executer->GetActualMonsterSpawnConfig(init);
    EXPECT_NEAR(actual.attrRate, c.attrRate, 1e-4);
    EXPECT_EQ(actual.level, c.level);
    EXPECT_EQ(actual.rarity, c.rarity);
    EXPECT_EQ(init.level, 99) << "the table's record is never written";
}

// Timeline level 2 multiplies the rate by 1.2, as in 1.5 * 1.2 = 1.8. Chapter 3 still keeps the
// table's 1.5, while chapter 12 raises it to 8.62 and the rarity from 3 to 7.
INSTANTIATE_TEST_SUITE_P(Table, ActualStrengthTest,
                         ::testing::Values(StrengthCase{1, 1, 0, 1.5f, 2, 3}, StrengthCase{12, 2201, 0, 8.62f, 194, 7},
                                           StrengthCase{1, 1, 2, 1.8f, 2, 3},
                                           StrengthCase{12, 2201, 2, 8.62f * 1.2f, 194, 7},
                                           StrengthCase{30, 60000, 0, 23.2f, 1000, 8},
                                           StrengthCase{3, 500, 0, 1.5f, 45, 3}));

TEST_F(BattleSetUpTest, OtherFieldsKeepTheTableStrength) {
    BattleExecuter* executer = Executer(BattleFieldType::极寒区域);
    game::MonsterSpawnConfig init;
    init.attrRate = 2;
    init.level = 40;
    init.rarity = 20;
    const game::MonsterSpawnConfig& actual = executer->GetActualMonsterSpawnConfig(init);
    // The same address, not just equal values: in this field the caller gets its own record back,
    // so init must outlive the reference. The rarity of 20 stays too, although the storm field
    // caps it at 15.
    EXPECT_EQ(&actual, &init);
    EXPECT_EQ(actual.rarity, 20);
}

TEST_F(BattleSetUpTest, StormBossGrowsWithItsDeathsAndRarityIsCapped) {
    BattleExecuter* executer = Executer(BattleFieldType::时空风暴);
    game::SpaceTimeStormPanel::bossInfo.deadCount = 700;  // addition 7200
    game::MonsterSpawnConfig init;
    init.attrRate = 1;
    init.level = 10;
    init.rarity = 5;
    const game::MonsterSpawnConfig& actual = executer->GetActualMonsterSpawnConfig(init);
    // The addition counts as percent: 7200 adds 72 to the rate of 1, giving 73. The level rises by
    // 144, from 10 to 154.
    EXPECT_NEAR(actual.attrRate, 73, 1e-3);
    EXPECT_EQ(actual.level, 154);
    EXPECT_EQ(actual.rarity, 15);  // 5 + 14, capped
}

TEST(StormBossAddition, DeathsAndAliveDays) {
    struct Case {
        int dead, alive, addition;
    };
    // Fifty deaths give ten each, while 700 give more than ten each. In the last row five days
    // alive leave nothing of two deaths.
    for (Case c : {Case{50, 0, 500}, Case{700, 0, 7200}, Case{1000, 3, 11770}, Case{2, 5, 0}}) {
        game::SpaceTimeStormPanel::bossInfo.deadCount = c.dead;
        game::SpaceTimeStormPanel::bossInfo.aliveDays = c.alive;
        EXPECT_EQ(game::SpaceTimeStormPanel::GetBossAttributeAddition(), c.addition) << c.dead << " " << c.alive;
    }
    // bossInfo is static and outlives the test, so it goes back to its defaults for whichever test
    // runs next.
    game::SpaceTimeStormPanel::bossInfo = {};
}

TEST_F(BattleSetUpTest, NearestEnemyPrefersTheFrontRow) {
    BattleExecuter* executer = Executer();
    BattleUnit* self = Living(executer, UnitForce::Blue, 2);
    executer->blueTeam = {self};
    std::vector<BattleUnit*> red;
    for (int slot = 0; slot < 6; ++slot) red.push_back(Living(executer, UnitForce::Red, slot));
    // Team order equals slot order, with slots 0 to 2 in the front row and 3 to 5 in the back row.
    executer->redTeam = red;
    for (int slot : {1, 2, 3, 4}) red[static_cast<std::size_t>(slot)]->ChangeHp(0, true);
    // Living slots 0 and 5: the back-row one is nearer, the front row still wins.
    ASSERT_LT(BattleUnit::Distance(*self, *red[5]), BattleUnit::Distance(*self, *red[0]));
    EXPECT_EQ(executer->FindNearestEnemy(*self), red[0]);
    red[0]->ChangeHp(0, true);
    EXPECT_EQ(executer->FindNearestEnemy(*self), red[5]);
    red[5]->ChangeHp(0, true);
    EXPECT_EQ(executer->FindNearestEnemy(*self), nullptr);
    // Comparing addresses shows that the executer's own team is handed out and not a copy.
    EXPECT_EQ(&executer->GetEnemyTeam(UnitForce::Red), &executer->blueTeam);
}

TEST_F(BattleSetUpTest, NearestEnemyTiesKeepTheEarlierSlot) {
    BattleExecuter* executer = Executer();
    BattleUnit* self = Living(executer, UnitForce::Blue, 1);
    std::vector<BattleUnit*> red;
    for (int slot = 0; slot < 6; ++slot) red.push_back(Living(executer, UnitForce::Red, slot));
    executer->redTeam = red;
    red[1]->ChangeHp(0, true);
    // The tie must be exact, otherwise the next check would depend on distance and not on slot
    // order. Slot 1 is dead by now, as it would be nearer than both.
    ASSERT_EQ(BattleUnit::Distance(*self, *red[0]), BattleUnit::Distance(*self, *red[2]));
    EXPECT_EQ(executer->FindNearestEnemy(*self), red[0]);
    for (int slot : {0, 2}) red[static_cast<std::size_t>(slot)]->ChangeHp(0, true);
    // Only the back row: its nearest, slot 4 straight ahead.
    EXPECT_EQ(executer->FindNearestEnemy(*self), red[4]);
}

TEST_F(BattleSetUpTest, StormDamageIsKeptPerSlot) {
    BattleExecuter* executer = Executer(BattleFieldType::时空风暴);
    BattleUnit* boss = SpawnUnit(executer, UnitForce::Red, 4);
    game::DamageInfo hit;
    // Above the 32-bit limit of 4294967295, so a sum kept in a narrower type would wrap. Two hits
    // add 2 * (5000000000 + 7) = 10000000014 under the boss's slot 4, and the other slots are not
    // touched.
    hit.physicalDamage = 5'000'000'000ULL;
    hit.energyDamage = 7;
    executer->OnSTSBossInjured(*boss, hit);
    executer->OnSTSBossInjured(*boss, hit);
    EXPECT_EQ(executer->stsBossDamages()[4], 10'000'000'014ULL);
    EXPECT_EQ(executer->stsBossDamages()[0], 0u);
}

TEST_F(BattleSetUpTest, StageLabelPerField) {
    BattleExecuter* main = MainLevel(3, 15);
    EXPECT_EQ(main->GetLevelString(), "3-15");
    BattleExecuter* cold = Executer(BattleFieldType::极寒区域);
    cold->currentLevel.SetValue(7);
    // The level is padded to three digits behind the field's name, so 7 becomes 007. The storm
    // field shows its name alone.
    EXPECT_EQ(cold->GetLevelString(), "极寒区域-007");
    EXPECT_EQ(Executer(BattleFieldType::时空风暴)->GetLevelString(), "时空风暴");
}

}  // namespace
