/*
 * Pins the arithmetic of the automatic advance: its speed, when a run counts as active, where a
 * run stands at a given time, the strength of its monsters and the level it aims for. The player's
 * data is a global that the rules read, so a test loads its own before asking. Speed, position and
 * monster rules are checked with plain tables of cases, while the car and target tests write
 * config tables first. Levels are often handled as one index, twenty to a chapter, starting with 0
 * for 1-1.
 */
#include <chrono>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/battle/MonsterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"

namespace {
using game::AutoPropulsionPanel;
using game::MonsterSpawnConfig;
using game::PropulsionData;
using namespace std::chrono_literals;

// A fixed start keeps the position cases independent of the clock.
const std::chrono::system_clock::time_point T0 = std::chrono::sys_days{std::chrono::year{2026} / 12 / 1};

TEST(AutoPropulsionSpeedTest, SpeedIsHalfALevelAMinuteRaisedByTheAddition) {
    struct Case {
        int addition;
        float speed;
    };
    // Speed is 0.5 x (1 + addition / 100): 40 gives 0.5 x 1.4 = 0.7, and -100 brings the advance
    // to a halt.
    for (const Case c : {Case{0, 0.5F}, Case{40, 0.7F}, Case{100, 1.0F}, Case{-100, 0.0F}, Case{15, 0.575F}})
        EXPECT_FLOAT_EQ(AutoPropulsionPanel::SpeedOf(c.addition), c.speed) << c.addition;
}

class AutoPropulsionCarTest : public battletest::ConfigWorldTest {};

TEST_F(AutoPropulsionCarTest, TheCollectedCarsRaiseTheCurrentSpeed) {
    // Cars 1 and 2 speed the advance by 25 and 15 percent; car 3 adds gold income instead.
    WriteTable("CarConfig", R"([{"id": 0, "name": "a", "rarity": 3, "addition": 0, "additionParam": 99},
                                {"id": 1, "name": "b", "rarity": 4, "addition": 0, "additionParam": 25},
                                {"id": 2, "name": "c", "rarity": 5, "addition": 0, "additionParam": 15},
                                {"id": 3, "name": "d", "rarity": 5, "addition": 1, "additionParam": 50}])");
    game::GameData::LoadCurrent(std::make_shared<game::GameData>());
    // 25 + 15 = 40. Car 3's 50 is left out because of its other kind of addition, and counting car
    // 0's 99 would give 139.
    game::GameData::current->garageData.refitData.collection = {1, 2, 3};
    EXPECT_EQ(AutoPropulsionPanel::currentCarAddition(), 40);
    EXPECT_FLOAT_EQ(AutoPropulsionPanel::currentSpeed(), 0.7F);
    game::GameData::current->garageData.refitData.collection.clear();  // car 0 alone adds nothing
    EXPECT_EQ(AutoPropulsionPanel::currentCarAddition(), 0);
    EXPECT_FLOAT_EQ(AutoPropulsionPanel::currentSpeed(), 0.5F);
}

TEST(AutoPropulsionStateTest, ARunNeedsBothTimesAndASpeed) {
    struct Case {
        bool start, end;
        float speed;
        bool running;
    };
    auto data = std::make_shared<game::GameData>();
    game::GameData::LoadCurrent(data);
    for (const Case c : {Case{true, true, 0.5F, true}, Case{false, true, 0.5F, false}, Case{true, false, 0.5F, false},
                         Case{true, true, 0.0F, false}}) {
        // A default-constructed time stands for one that is not set.
        data->propulsionData.startTime = c.start ? T0 : game::DateTimeOffset{};
        data->propulsionData.endTime = c.end ? T0 + 1h : game::DateTimeOffset{};
        data->propulsionData.speed = c.speed;
        EXPECT_EQ(AutoPropulsionPanel::isAutoPropeling(), c.running) << c.start << c.end << c.speed;
    }
    // Without player data the answer is false. This also keeps the shared data from reaching the
    // next test.
    game::GameData::LoadCurrent(nullptr);
    EXPECT_FALSE(AutoPropulsionPanel::isAutoPropeling());
}

TEST(AutoPropulsionPositionTest, TheRunStandsAtItsTargetLessTheLevelsStillToGo) {
    struct Case {
        std::chrono::system_clock::duration sinceStart;
        std::chrono::minutes length;
        float speed;
        int targetChapter, targetLevel;
        int chapter, level;
    };
    // Levels still to go are the remaining minutes times the speed, rounded up, and are taken off
    // the target's index. In the first row 59:59 x 0.5 is just under 30, so 30; 3-10 is index 49,
    // and 49 - 30 = 19 is 1-20. The result is not held between 1-1 and the target, as the last
    // rows show.
    const Case cases[] = {
        {1s, 60min, 0.5F, 3, 10, 1, 20},     // 30 levels back, chapters wrap at 20
        {30min, 60min, 0.5F, 3, 10, 2, 15},  // 15 to go
        {1s, 50min, 1.0F, 5, 3, 2, 13},      // 50 back: three chapters
        {1s, 100min, 1.0F, 6, 20, 1, 20},    // exactly five chapters back
        {61min, 60min, 0.5F, 3, 10, 3, 10},  // past the end: ceiling of a small negative is 0
        {90min, 60min, 1.0F, 3, 15, 5, 5},   // far past the end: forward over two chapter ends
        {1s, 1min, 0.5F, 1, 1, 0, 20},       // one level to go from 1-1
    };
    for (const Case& c : cases) {
        PropulsionData run{.startTime = T0,
                           .endTime = T0 + c.length,
                           .speed = c.speed,
                           .targetChapter = c.targetChapter,
                           .targetLevel = c.targetLevel,
                           .usedBoostFuel = {}};
        auto position = AutoPropulsionPanel::PositionAt(run, T0 + c.sinceStart);
        ASSERT_TRUE(position.has_value());
        EXPECT_EQ(*position, std::pair(c.chapter, c.level))
            << c.targetChapter << "-" << c.targetLevel << " after " << c.sinceStart.count();
    }
}

TEST(AutoPropulsionPositionTest, TheFirstSecondAfterTheStartRecomputesNothing) {
    PropulsionData run{.startTime = T0,
                       .endTime = T0 + 60min,
                       .speed = 0.5F,
                       .targetChapter = 3,
                       .targetLevel = 10,
                       .usedBoostFuel = {}};
    // The limit is inclusive: one full second after the start gives a position, while 999 ms or a
    // time before the start gives none.
    for (auto at : {T0 - 1s, T0, T0 + 999ms}) EXPECT_FALSE(AutoPropulsionPanel::PositionAt(run, at).has_value());
    EXPECT_TRUE(AutoPropulsionPanel::PositionAt(run, T0 + 1s).has_value());
}

TEST(AutoPropulsionMonsterTest, FromChapterTwelveTheAdvanceMeetsItsOwnStrength) {
    struct Case {
        int chapter, floor, timeline;
        float attrRate;
        int level, rarity;
    };
    // Below chapter 12 the level is chapter + floor / 12 + 1, so 3 + 34 + 1 = 38. From chapter 12
    // the rows fit a level of 150 + floor / 50, held at 1000: floor 2249 gives 194, 2250 gives
    // 195, and 42550 would give 1001. The rate then no longer follows the row but fits 8 +
    // (chapter - 11) x (0.5 + chapter / 100), so chapter 40 gives 8 + 29 x 0.9 = 34.1.
    const Case cases[] = {
        {3, 410, 0, 2.5F, 38, 4},  // before chapter 12: the level from the floor, the row's rate
        {3, 410, 2, 3.0F, 38, 4},  // a timeline level multiplies the rate by 1 + 0.1 x level
        {11, 0, 0, 2.5F, 12, 4},
        {12, 2200, 0, 8.62F, 194, 7},
        {12, 2249, 0, 8.62F, 194, 7},
        {12, 2250, 0, 8.62F, 195, 7},
        {40, 42549, 0, 34.1F, 1000, 9},
        {40, 42550, 0, 34.1F, 1000, 9},
        {40, 90000, 0, 34.1F, 1000, 9},
        {100, 19800, 0, 141.5F, 546, 15},
        {130, 2200, 0, 1.8F * 119 + 8, 194, 15},  // rarity capped at 15
        {100, 19800, 700, 10000.0F, 546, 15},     // 141.5 x 71 capped at 10000
        {5, 10, 0, 2.5F, 6, 4},
    };
    for (const Case& c : cases) {
        auto data = std::make_shared<game::GameData>();
        data->SetCurrentTimelineLevel(c.timeline);
        game::GameData::LoadCurrent(data);
        // The positions are arbitrary marks that have to come through unchanged.
        MonsterSpawnConfig row{.attrRate = 2.5F, .level = 3, .rarity = 4, .position1 = 7, .position6 = 9};
        const MonsterSpawnConfig spawn = AutoPropulsionPanel::GetActualMonsterSpawnConfig(row, c.chapter, c.floor);
        SCOPED_TRACE(std::to_string(c.chapter) + " floor " + std::to_string(c.floor));
        EXPECT_FLOAT_EQ(spawn.attrRate, c.attrRate);
        EXPECT_EQ(spawn.level, c.level);
        EXPECT_EQ(spawn.rarity, c.rarity);
        EXPECT_EQ(spawn.position1, 7);
        EXPECT_EQ(spawn.position6, 9);
        EXPECT_EQ(row.level, 3);  // the table's row stays as it was
    }
    game::GameData::LoadCurrent(nullptr);
}

TEST(AutoPropulsionMonsterTest, EveryCallGivesARecordOfItsOwn) {
    const MonsterSpawnConfig row{.attrRate = 1, .rarity = 2};
    const MonsterSpawnConfig first = AutoPropulsionPanel::GetActualMonsterSpawnConfig(row, 3, 100);
    const MonsterSpawnConfig second = AutoPropulsionPanel::GetActualMonsterSpawnConfig(row, 50, 10000);
    // The division is in whole numbers: 3 + 8 + 1 = 12.
    EXPECT_EQ(first.level, 3 + 100 / 12 + 1);
    EXPECT_NE(second.level, first.level);
}

// One walk over the levels. With a timeline level of 0, topChapter and topLevel bound the walk;
// the cases with timeline 1 leave them at 0 and are bounded by the monsters alone.
struct TargetCase {
    const char* name;
    std::set<int> weak;  // level indices without a monster
    int timeline, topChapter, topLevel;
    std::pair<int, int> target;
};

// Both ends are included.
std::set<int> Range(int first, int last) {
    std::set<int> indices;
    for (int i = first; i <= last; ++i) indices.insert(i);
    return indices;
}

class AutoPropulsionTargetTest : public battletest::ConfigWorldTest, public testing::WithParamInterface<TargetCase> {
protected:
    void SetUp() override {
        ConfigWorldTest::SetUp();
        const TargetCase& c = GetParam();
        auto data = std::make_shared<game::GameData>();
        data->SetCurrentTimelineLevel(c.timeline);
        data->topChapter = c.topChapter;
        data->topLevel = c.topLevel;
        game::GameData::LoadCurrent(data);
        // Monster 1 is far beyond an empty team; a row without a monster is beaten by anyone.
        WriteTable("MonsterConfig", R"([{"id": 1, "baseAttribute": {"hp": 100000, "physicalDamage": 1000}}])");
        std::set<int> weakFloors;
        // Turns a level index into the floor whose row decides that level, ten floors to a level:
        // index 0 is floor 10, index 19 is floor 200 and index 20 is floor 210.
        for (int index : c.weak) weakFloors.insert(200 * (index / 20 + 1) + 10 * (index % 20 + 1) - 200);
        std::string json = "[";
        // Rows are found by their place in the table, so each floor gets one, in order, up to the
        // least number of rows the factory asks for. Position 0 means no monster.
        for (int floor = 1; floor <= game::MonsterFactory::MIN_SPAWN_ROWS; ++floor)
            json += std::string(floor > 1 ? "," : "") + R"({"attrRate": 1, "level": 1, "rarity": 1, "position1": )" +
                    (weakFloors.contains(floor) ? "0" : "1") + "}";
        WriteTable("MonsterSpawnConfig", json + "]");
        auto preload = game::MonsterFactory::PreloadAsync();
        // The walk reads the loaded tables, so the preload has to be complete before a case asks
        // for its target.
        ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
        ASSERT_TRUE(preload.IsCompletedSuccessfully());
    }
};

// The ninety percent are taken in whole tens, index / 10 x 9: a last beaten index of 19 gives 9,
// which is 1-10; 25 gives 18, which is 1-19; and 9 gives 0, which is 1-1. Dividing last would
// change these results.
TEST_P(AutoPropulsionTargetTest, TheTargetIsTheLevelNinetyPercentOfTheWayToTheLastOneBeaten) {
    EXPECT_EQ(AutoPropulsionPanel::GetTargetChapterLevelInfo(), GetParam().target);
}

// Index 5 stays strong between weak levels, so the last one beaten is 4 and the target is 1-1. A
// walk that skipped over it would reach 59 and aim for index 45, which is 3-6.
std::set<int> Gap() {
    std::set<int> weak = Range(0, 4);
    for (int i = 6; i < 60; ++i) weak.insert(i);
    return weak;
}

// A target of 0-0 means that no level was beaten, unlike 1-1, which a last index from 0 to 9
// gives. A top level is itself left out: 2-1 is index 20, so the walk ends at 19. The name of each
// case becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Walks, AutoPropulsionTargetTest,
    testing::Values(TargetCase{"NothingBeaten", {}, 1, 0, 0, {0, 0}},
                    TargetCase{"UpToIndex19", Range(0, 19), 1, 0, 0, {1, 10}},
                    TargetCase{"UpToIndex25", Range(0, 25), 1, 0, 0, {1, 19}},
                    TargetCase{"UpToIndex9", Range(0, 9), 1, 0, 0, {1, 1}},
                    TargetCase{"UpToIndex10", Range(0, 10), 1, 0, 0, {1, 10}},
                    TargetCase{"StopsAtTheFirstStrongLevel", Gap(), 1, 0, 0, {1, 1}},
                    // Without a timeline level the walk ends at the pair (topChapter, topLevel) itself.
                    TargetCase{"TopTwoOneEndsBeforeIt", Range(0, 100), 0, 2, 1, {1, 10}},
                    TargetCase{"TopTwoTenEndsBeforeIt", Range(0, 100), 0, 2, 10, {1, 19}},
                    TargetCase{"TopThreeOne", Range(0, 100), 0, 3, 1, {2, 8}},
                    TargetCase{"NoTopNoWalk", Range(0, 100), 0, 0, 0, {0, 0}},
                    TargetCase{"AllToChapterHundred", Range(0, 1999), 1, 0, 0, {90, 12}}),
    [](const testing::TestParamInfo<TargetCase>& param) { return std::string(param.param.name); });

}  // namespace
