/*
 * Checks the values that ConfigLoader derives from its tables: levels from experience, reward
 * lists, waves by position, spawn rows, entry sums and weighted draws. A typical test writes a few
 * small JSON rows into the world's content folder, calls the static lookups and compares the
 * results with sums that can be done by hand from those rows. Tables go in before the first lookup
 * that needs them. Lookups that should succeed come first, followed where it matters by a check
 * that nothing was logged, because the later lookups of missing rows add errors to the same log.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/modes/edge_zone/ColdAreaConfig.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/modes/edge_zone/TrainingConfig.hpp"
#include "tests/game/data/TableTest.hpp"

namespace {
using game::ConfigLoader;
using game::EdgeZoneType;
using game::RewardType;

// Adds two things to the table fixture: it puts the global edition flag back after each test, and
// it flattens reward lists into tuples that compare and print easily.
class TableComputationsTest : public testsupport::TableTest {
protected:
    // The flag is a static that outlives the world, so a test that stops early with it set would
    // otherwise change the rewards computed by later tests.
    void TearDown() override {
        game::GlobalDefine::isBTServer = false;
        TableTest::TearDown();
    }
    // (type, item, count) of each reward, in order.
    static std::vector<std::tuple<RewardType, int, int>> Rows(const std::vector<game::Reward>& rewards) {
        std::vector<std::tuple<RewardType, int, int>> rows;
        for (const auto& r : rewards) {
            // Rarity is left out of the tuple, so it is checked here for each reward; a list with
            // another rarity fails even when its rows match.
            EXPECT_EQ(r.rarity, 0);
            rows.emplace_back(r.rewardType, r.itemId, r.count);
        }
        return rows;
    }
};

// Experience is spent row by row in the column of the rank, and the level is the first row that
// can't be paid. For rank 2, 299 pays 100 and leaves 199, short of the 200 of level 1, so the
// level is 1. The last row is a ceiling: 10000 still gives 3, and its 400 is not spent.
TEST_F(TableComputationsTest, EquipmentExperienceCurves) {
    // Rank 2 needs 100, 200 and 300 for levels 0, 1 and 2; the last row is level 3.
    WriteTable("EquipmentLevelUpConfig.json", R"([
        {"level": 0, "expNeeded": [10, 100, 1, 1, 1, 1, 1, 1, 1, 7]},
        {"level": 1, "expNeeded": [20, 200, 1, 1, 1, 1, 1, 1, 1, 8]},
        {"level": 2, "expNeeded": [30, 300, 1, 1, 1, 1, 1, 1, 1, 9]},
        {"level": 3, "expNeeded": [40, 400, 1, 1, 1, 1, 1, 1, 1, 10]}])");
    for (auto [exp, level] : {std::pair{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {599, 2}, {600, 3}, {10000, 3}})
        EXPECT_EQ(ConfigLoader::GetEquipmentLevelByExp(exp, 2), level) << exp;
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelByExp(-5, 2), -1);  // below the first row
    // Rank 1 reads the first column: 35 pays 10, then 20, and the 5 left is below 30, which gives
    // level 2.
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelByExp(35, 0), 2);   // rank clamped to 1

    EXPECT_EQ(ConfigLoader::GetEquipmentLevelTotalExpNeeded(0, 2), 0);
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelTotalExpNeeded(-3, 2), 0);
    // The total sums the rows below the asked level, not the row of the level itself: 100 + 200 +
    // 300 for level 3.
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelTotalExpNeeded(3, 2), 600);
    // Ranks above the columns clamp as well: rank 12 reads the tenth column, 7 + 8 + 9 = 24.
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelTotalExpNeeded(3, 12), 24);  // rank 10
    // The base experience is the first row's requirement for the rank, with the same clamping: -1
    // reads rank 1 and gives 10.
    EXPECT_EQ(ConfigLoader::GetEquipmentBaseExpByRank(2), 100);
    EXPECT_EQ(ConfigLoader::GetEquipmentBaseExpByRank(-1), 10);
    // Clamped ranks and negative levels are handled silently. This must stay ahead of the level 9
    // lookup, which does log.
    EXPECT_EQ(log.ErrorCount(), 0);

    // A level beyond the table gives what the rows hold, and says so.
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelTotalExpNeeded(9, 2), 1000);
    // Rows 0 to 3 add up to 100 + 200 + 300 + 400 = 1000, and level 4 is the first one the sum
    // can't find.
    EXPECT_TRUE(log.Contains("EquipmentLevelUpConfig has no level 4"));
}

// Each row has a requirement for rank 1 only, so rank 3 asks for position 2, counted from zero,
// and finds nothing. The level then stays at the first row and the total at 0 instead of reading
// past the end of the list.
TEST_F(TableComputationsTest, ShortRowsAndEmptyTablesGiveSafeResults) {
    WriteTable("EquipmentLevelUpConfig.json", R"([{"level": 0, "expNeeded": [10]}, {"level": 1, "expNeeded": [20]}])");
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelByExp(500, 3), 0);  // rank 3 has no requirement
    EXPECT_EQ(ConfigLoader::GetEquipmentLevelTotalExpNeeded(2, 3), 0);
    EXPECT_TRUE(log.Contains("has no requirement at 2"));
    // With no rows there is not even a lowest level to return, so the result is 0, although the
    // exclusive levels in the next test start at 1.
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelByExp(100, 4), 0);  // no table at all
    EXPECT_GT(log.ErrorCount(), 0);
}

// The three columns stand for rarities 3, 4 and 5, and levels start at 1. A requirement of zero
// means that the level can't be left, not that it is free; otherwise rarity 4 would run through
// level 2 at no cost.
TEST_F(TableComputationsTest, ExclusiveExperienceStopsAtAZeroRequirement) {
    WriteTable("ExclusiveLevelUpConfig.json", R"([
        {"level": 1, "expNeeded": [100, 150, 200]},
        {"level": 2, "expNeeded": [100, 0, 200]},
        {"level": 3, "expNeeded": [100, 150, 200]},
        {"level": 4, "expNeeded": [0, 0, 0]}])");
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelByExp(149, 4), 1);
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelByExp(150, 4), 2);
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelByExp(100000, 4), 2);  // the zero ends rarity 4 at level 2
    // Rarity 5 pays 200 three times to reach level 4, where the zero in the last row stops it.
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelByExp(100000, 5), 4);
    // In the rarity 3 column 250 pays 100 twice and leaves 50, so the level is 3.
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelByExp(250, 1), 3);  // rarity clamped to 3
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelTotalExpNeeded(1, 5), 0);
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelTotalExpNeeded(4, 5), 600);
    // Rarity 9 clamps down to 5, so it gives the same 200 x 3 as the line above.
    EXPECT_EQ(ConfigLoader::GetExclusiveLevelTotalExpNeeded(4, 9), 600);
    // Unlike the column lookups, the base experience does not clamp: rarity 6 falls back to the
    // 400 of rarity 3, not to the 1000 of rarity 5.
    for (auto [rarity, exp] : {std::pair{3, 400}, {4, 600}, {5, 1000}, {6, 400}, {0, 400}})
        EXPECT_EQ(ConfigLoader::GetExclusiveBaseExpByRarity(rarity), exp) << rarity;
}

// Needs no fixture, since no table is written. Each full 1000 becomes a crystal, each full 40 of
// the rest a debris, and what is left is lost: 2079 gives 2 crystals, the remaining 79 gives 1
// debris, and 39 is dropped.
TEST(TableComputations, CrystalCountsDropTheRemainder) {
    for (auto [exp, debris, crystals] : {std::tuple{39, 0, 0}, {40, 1, 0}, {1040, 1, 1}, {2079, 1, 2}, {999, 24, 0}}) {
        auto [d, c] = ConfigLoader::GetDebrisCrystalCountByExp(exp);
        EXPECT_EQ(d, debris) << exp;
        EXPECT_EQ(c, crystals) << exp;
    }
}

// Compares whole lists, so the order of the rewards counts as well as their amounts. Moving the
// calculation to double precision would change the counts of stage 37.
TEST_F(TableComputationsTest, ColdAreaRewardsAreSinglePrecision) {
    auto stage0 = ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::极寒区域, 0);
    EXPECT_EQ(Rows(*stage0), (std::vector<std::tuple<RewardType, int, int>>{{RewardType::金币, 0, 1000},
                                                                            {RewardType::训练书, 0, 800},
                                                                            {RewardType::雪狐徽章, 0, 5},
                                                                            {RewardType::未净化的时空结晶, 0, 10},
                                                                            {RewardType::物品, 505002, 5}}));
    // The second reward shows the same effect: 0.8 x 6760 would be 5408, and the result is 5407.
    auto stage37 = ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::极寒区域, 37);
    // 1.3 x 1.3 x 4000 is 6760 in plain arithmetic; in single precision 1.3 squared lies below 1.69.
    EXPECT_EQ(Rows(*stage37), (std::vector<std::tuple<RewardType, int, int>>{{RewardType::金币, 0, 6759},
                                                                             {RewardType::训练书, 0, 5407},
                                                                             {RewardType::雪狐徽章, 0, 20},
                                                                             {RewardType::未净化的时空结晶, 0, 27},
                                                                             {RewardType::物品, 505001, 10}}));
    // The badge count's later bands.
    for (auto [index, badges] : {std::pair{150, 65}, {250, 85}, {360, 95}}) {
        auto rewards = ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::极寒区域, index);
        // Position 2 is the badge reward, as in the full lists above; reordering the rewards would
        // break this index.
        EXPECT_EQ((*rewards)[2].count, badges) << index;
    }
}

// The three training zones give lists of one shape whose second item depends on the zone. The
// pointer comparisons further down then tell a cached list from an equal one that was built again.
TEST_F(TableComputationsTest, TrainingRewardsAndTheCache) {
    auto rewards = ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::技术特训, 37);
    EXPECT_EQ(Rows(*rewards),
              (std::vector<std::tuple<RewardType, int, int>>{
                  {RewardType::物品, 409003, 400}, {RewardType::物品, 409008, 20}, {RewardType::物品, 505001, 10}}));
    EXPECT_EQ(std::get<1>(Rows(*ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::战斗特训, 5))[1]), 409007);
    EXPECT_EQ(std::get<1>(Rows(*ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::策略特训, 5))[1]), 409009);

    // The same list object for the same pair, a separate one for another zone.
    EXPECT_EQ(ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::技术特训, 37), rewards);
    EXPECT_NE(ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::战斗特训, 37), rewards);

    // The edition flag is read when a stage is first computed; a new world starts without the cache.
    game::GlobalDefine::isBTServer = true;
    // Stage 0 of this zone must not have been asked for earlier in the test, or the cached count
    // of 5 would come back in place of 125.
    EXPECT_EQ((*ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::极寒区域, 0))[2].count, 125);
    game::GlobalDefine::isBTServer = false;
    // The flag is off again, yet the count stays 125, because the cache is keyed by zone and stage
    // and not by the flag.
    EXPECT_EQ((*ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::极寒区域, 0))[2].count, 125);
    engine::Engine::Reset();
    EXPECT_EQ((*ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType::极寒区域, 0))[2].count, 5);
}

// A row with a nonzero index opens an area, and rows with index 0 continue it. Rows 0 to 2 are
// therefore area 1 and rows 3 and 4 are area 2, so the file's row order carries meaning and must
// not be sorted.
TEST_F(TableComputationsTest, ColdAreaAndTrainingWavesArePositional) {
    const char* rows = R"([{"index": 1, "wave": 1, "level": 11}, {"index": 0, "wave": 2, "level": 12},
        {"index": 0, "wave": 3, "level": 13}, {"index": 2, "wave": 1, "level": 21}, {"index": 0, "wave": 2, "level": 22}])";
    WriteTable("ColdAreaConfig.json", rows);
    WriteTable("TrainingConfig.json", rows);
    EXPECT_EQ(ConfigLoader::GetColdAreaCount(), 2);
    EXPECT_EQ(ConfigLoader::GetColdAreaWaveCount(1), 3);
    EXPECT_EQ(ConfigLoader::GetColdAreaWaveCount(2), 2);
    // Area 2 starts at row 3, so its wave 2 is row 4. The pointers are compared, which shows that
    // the table's own record is returned.
    EXPECT_EQ(ConfigLoader::GetColdAreaConfig(2, 2), ConfigLoader::coldAreaConfigs()[4]);
    EXPECT_EQ(ConfigLoader::GetColdAreaConfig(1, 3)->level, 13);
    EXPECT_EQ(ConfigLoader::GetTrainingConfig(2, 1)->level, 21);
    EXPECT_EQ(log.ErrorCount(), 0);

    // Areas and waves the table does not hold: null and a logged error, never a row out of range.
    EXPECT_EQ(ConfigLoader::GetColdAreaConfig(3, 1), nullptr);
    // Area 2 ends after two waves, which here is also the end of the table; the line below asks
    // for wave 0, while waves count from 1.
    EXPECT_EQ(ConfigLoader::GetColdAreaConfig(2, 3), nullptr);
    EXPECT_EQ(ConfigLoader::GetColdAreaConfig(1, 0), nullptr);
    EXPECT_EQ(ConfigLoader::GetTrainingConfig(2, 9), nullptr);
    EXPECT_EQ(ConfigLoader::GetColdAreaWaveCount(7), 0);
    EXPECT_TRUE(log.Contains("ColdAreaConfig has no wave 1 of area 3"));
    EXPECT_TRUE(log.Contains("TrainingConfig has no wave 9 of area 2"));
}

// Repeat mode replaces the level, rate and rarity of a spawn. The table's record is shared, so the
// changes must go into a copy; written in place, they would remain after the mode is switched off.
TEST_F(TableComputationsTest, RepeatModeSpawnsAreCopiesOfTheTableRow) {
    WriteTable("SpecialEventMonsterConfig.json",
               R"([{"eventId": 1, "index": 2, "attrRate": 1.5, "level": 30, "rarity": 3, "position1": 7001}])");
    // Must run before a game is loaded, since it covers the lookup without any current state.
    auto plain = ConfigLoader::GetSpecialEventMonsterSpawnConfig(1, 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->level, 30);  // no game state yet: the table row itself
    EXPECT_EQ(plain, ConfigLoader::specialEventMonsterConfigs()[0]);

    auto state = std::make_shared<game::GameData>();
    state->specialEventData.repeatModeOn = true;
    game::GameData::LoadCurrent(state);
    auto repeat = ConfigLoader::GetSpecialEventMonsterSpawnConfig(1, 2);
    EXPECT_EQ(repeat->level, 200);
    EXPECT_FLOAT_EQ(repeat->attrRate, 3.0f);
    EXPECT_EQ(repeat->rarity, 10);
    EXPECT_EQ(repeat->position1, 7001);  // positions stay

    // The loaded game is this same object, so the switch takes effect without loading it again.
    state->specialEventData.repeatModeOn = false;
    auto after = ConfigLoader::GetSpecialEventMonsterSpawnConfig(1, 2);
    EXPECT_EQ(after->level, 30);  // the table kept its own values
    EXPECT_FLOAT_EQ(after->attrRate, 1.5f);
    EXPECT_EQ(after->rarity, 3);

    EXPECT_EQ(ConfigLoader::GetSpecialEventMonsterSpawnConfig(1, 9), nullptr);
    EXPECT_TRUE(log.Contains("SpecialEventMonsterConfig has no point 9 of event 1"));
}

TEST_F(TableComputationsTest, ExclusiveEntryValues) {
    // This comes before the table is written: with no values to sum, the result is 0 and the table
    // is not loaded.
    EXPECT_EQ(ConfigLoader::GetExclusiveEntryValue(game::EntryType::暴击率, {}), 0.0f);
    EXPECT_FALSE(ConfigLoader::IsShared<game::ExclusiveEntryConfig>());  // an empty list never looks
    WriteTable("ExclusiveEntryConfig.json", R"([{"entry": 10, "minValue": 2, "maxValue": 6},
                                                {"entry": 10, "minValue": 0, "maxValue": 100}])");
    // Each value is a fraction between the minimum and maximum of the first row for the entry: 0.5
    // gives 2 + 0.5 x 4 = 4 and 1.0 gives 6, together 10. The second row for entry 10 is ignored;
    // it would have given 150.
    EXPECT_FLOAT_EQ(ConfigLoader::GetExclusiveEntryValue(game::EntryType::暴击率, {0.5f, 1.0f}), 10.0f);
    EXPECT_EQ(ConfigLoader::GetExclusiveEntryValue(game::EntryType::格挡, {0.5f}), 0.0f);
    EXPECT_TRUE(log.Contains("ExclusiveEntryConfig has no entry 18"));
}

// Every weight list has a single nonzero weight, so the rarity is certain once the type is drawn:
// 2 for type 0, 3 for type 1 and 1 for type 2. Only the type and the piece within it remain
// random, and the leading digit of the id tells which type was drawn.
TEST_F(TableComputationsTest, ManufactureDrawsFollowTheirRows) {
    WriteTable("WorkshopManufactureConfig.json", R"([
        {"level": 1, "type": 0, "rank": 2, "rarityWeights": [0, 1]},
        {"level": 1, "type": 1, "rank": 2, "rarityWeights": [0, 0, 1]},
        {"level": 1, "type": 2, "rank": 2, "rarityWeights": [1]}])");
    // One rank 2 weapon for each weaponType from 0 to 13, with ids from 100002 to 101302, whose
    // last two digits are the rank.
    std::string weapons = "[";
    for (int t = 0; t <= 13; ++t)
        weapons += (t ? "," : "") + std::string(R"({"id": )") + std::to_string(100002 + t * 100) +
                   R"(, "name": "w", "rank": 2, "weaponType": )" + std::to_string(t) + "}";
    WriteTable("WeaponData.json", weapons + "]");
    // The rank 1 armor is a decoy: drawing it would give an id ending in 01 and fail the rank
    // check.
    WriteTable("ArmorData.json", R"([{"id": 200001, "name": "a", "rank": 1, "armorType": 0},
        {"id": 200002, "name": "a", "rank": 2, "armorType": 0}, {"id": 200102, "name": "a", "rank": 2, "armorType": 1},
        {"id": 200202, "name": "a", "rank": 2, "armorType": 2}, {"id": 200302, "name": "a", "rank": 2, "armorType": 3},
        {"id": 200402, "name": "a", "rank": 2, "armorType": 4}, {"id": 200502, "name": "a", "rank": 2, "armorType": 5}])");
    WriteTable("OrnamentData.json", R"([{"id": 300002, "name": "o", "rank": 2, "ornamentType": 0},
        {"id": 300102, "name": "o", "rank": 2, "ornamentType": 1}, {"id": 300202, "name": "o", "rank": 2, "ornamentType": 2}])");
    WriteTable("ManufactureLevelConfig.json", R"([{"level": 1, "materialWeights": [0, 0, 0, 1]}])");

    // A fixed seed makes the draws repeatable, and 300 of them give all three kinds a chance to
    // appear, as the set below requires.
    game::RandomSource draws(99);
    std::set<int> kinds;
    for (int i = 0; i < 300; ++i) {
        auto [id, rarity] = ConfigLoader::GetRandomManufactureEquipmentInfo(1, draws);
        const int kind = id / 100000;
        kinds.insert(kind);
        EXPECT_EQ(id % 100, 2) << id;  // always the rank of the row
        EXPECT_EQ(rarity, kind == 1 ? 2 : kind == 2 ? 3 : 1) << id;
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
    // Only the fourth weight is nonzero, and materials count from 1, so the result is 4.
    EXPECT_EQ(ConfigLoader::GetRandomManufactureMaterial(1, draws), 4);
    EXPECT_EQ(log.ErrorCount(), 0);

    // A level without rows gives a pair of zeros for equipment but material 1, so callers can
    // recognize only the first as a failed draw.
    EXPECT_EQ(ConfigLoader::GetRandomManufactureEquipmentInfo(5, draws), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(ConfigLoader::GetRandomManufactureMaterial(5, draws), 1);
    EXPECT_TRUE(log.Contains("ManufactureLevelConfig has no level 5"));
}

}  // namespace
