// The computations that several features share over the cached tables.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/text/Rounding.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentLevelUpConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/ExclusiveLevelUpConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/modes/edge_zone/ColdAreaConfig.hpp"
#include "game/modes/edge_zone/EdgeZoneType.hpp"
#include "game/modes/edge_zone/TrainingConfig.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

// Rewards already computed, by zone type and then by stage index. CalculateEdgeZoneRewards fills
// it on demand and registers the reset callback that empties it.
std::map<EdgeZoneType, ConfigLoader::EdgeZoneRewards> ConfigLoader::s_EdgeZoneRewardsDict;

namespace {

constexpr int MIN_EQUIPMENT_RANK = 1;
// Also the offset into expNeeded for exclusive gear: rarity 3 reads position 0 and rarity 5 reads
// position 2.
constexpr int MIN_EXCLUSIVE_RARITY = 3;
constexpr int MAX_EXCLUSIVE_RARITY = 5;

// The requirement at `position` of a row, or null (logged) when the row is too short.
const int* ExpNeededAt(const EquipmentLevelUpConfig& row, int position, const char* table) {
    // The sign is tested before the cast, since a negative position would turn into a huge
    // unsigned index. The pointer returned leads into the row's own vector, so the row must
    // outlive it.
    if (position >= 0 && position < static_cast<int>(row.expNeeded.size()))
        return &row.expNeeded[static_cast<std::size_t>(position)];
    engine::Log::Error(std::string(table) + " level " + std::to_string(row.level) + " has no requirement at " +
                       std::to_string(position));
    return nullptr;
}

// Sums the requirements of levels firstLevel to level - 1; a level at or below firstLevel costs 0.
// With requirements of 100 and 200 at levels 0 and 1, reaching level 2 from 0 takes 300. A missing
// row or position ends the sum early and returns what was added so far.
template <class Row>
int TotalExpNeeded(int firstLevel, int level, int position, const char* table) {
    int total = 0;
    for (int l = firstLevel; l < level; ++l) {
        // Rows are matched by their level value, so this sum doesn't depend on table order, while
        // LevelByExp does.
        std::shared_ptr<Row> row = FirstRow(ConfigLoader::Shared<Row>(), [&](const Row& r) { return r.level == l; });
        if (!row) {
            engine::Log::Error(std::string(table) + " has no level " + std::to_string(l));
            return total;
        }
        const int* need = ExpNeededAt(*row, position, table);
        if (!need) return total;
        total += *need;
    }
    return total;
}

// The highest level whose cumulative requirement `exp` covers, capped at the last row; with
// `zeroEnds`, a zero requirement ends the levels.
template <class Row>
int LevelByExp(int exp, int position, bool zeroEnds, const char* table) {
    const ConfigList<Row>& rows = ConfigLoader::Shared<Row>();
    if (rows.empty()) {
        engine::Log::Error(std::string(table) + " is empty");
        return 0;
    }
    long long accumulated = 0;  // a long table of large requirements must not wrap
    for (const auto& row : rows) {
        // Rows must be in rising level order without gaps, because the level below is taken as
        // level - 1. With requirements of 100 and 200 at levels 0 and 1, exp 150 passes both rows
        // and stops at level 2, where 150 < 300 gives level 1.
        if (exp < accumulated) return row->level - 1;
        // An exact total already counts as the level reached, and exp 0 gives the first row's
        // level.
        if (exp == accumulated) return row->level;
        const int* need = ExpNeededAt(*row, position, table);
        if (!need || (zeroEnds && *need == 0)) return row->level;
        accumulated += *need;
    }
    // Reached when exp was still above the total at the last row; whatever it has beyond that
    // gains no further level.
    return rows.back()->level;
}

// The first equipment row of the sub-type and rank drawn for a workshop row.
template <class Item, class SubType>
int DrawEquipmentId(const ConfigList<Item>& rows, SubType Item::*subType, int rank, RandomSource& rng) {
    // The sub-type is drawn before the table is searched, so a draw is spent even when no row fits
    // and the id comes back as 0. The member pointer lets weapons, armor and ornaments share this
    // code.
    const SubType drawn = CommonUtils::RandomEnum<SubType>(rng);
    std::shared_ptr<Item> item = FirstRow(rows, [&](const Item& i) { return i.*subType == drawn && i.rank == rank; });
    if (!item) engine::Log::Error("no equipment of rank " + std::to_string(rank) + " for the drawn type");
    return item ? item->id : 0;
}

Reward MakeReward(RewardType type, int itemId, int count) {
    Reward reward;
    reward.rewardType = type;
    reward.itemId = itemId;
    reward.rarity = 0;
    reward.count = count;
    return reward;
}

int FloorToInt(float value) { return engine::SaturatingToInt(std::floor(value)); }

// Below stage 100 the count is c, then it rises by 5 every 20, 40 and 60 stages. The bands join
// up: stage 99 gives 50, stage 100 gives 55, stage 199 gives 75 and stage 200 gives 80. Dividing
// before multiplying makes the steps: 119 / 20 * 5 is 25, not 29.
int ColdAreaBadges(int index, int c) {
    if (index < 100) return c;
    if (index < 200) return index / 20 * 5 + 30;
    if (index < 300) return index / 40 * 5 + 55;
    return index / 60 * 5 + 65;
}

// Finds the area's wave 1 and steps wave - 1 rows on, so the waves of an area must stand in
// consecutive rows in rising order. If wave 1 is at row 10, wave 3 is read from row 12.
template <class Row>
std::shared_ptr<Row> WaveRow(const ConfigList<Row>& rows, int areaNumber, int wave, const char* table) {
    for (std::size_t p = 0; p < rows.size(); ++p) {
        if (rows[p]->index != areaNumber || rows[p]->wave != 1) continue;
        // The sum is made in long long so that a large wave can't overflow before the range check.
        const long long at = static_cast<long long>(p) + wave - 1;
        if (wave >= 1 && at < static_cast<long long>(rows.size())) return rows[static_cast<std::size_t>(at)];
        // Only the first wave 1 row of the area counts; a wave out of range goes straight to the
        // error and null.
        break;
    }
    engine::Log::Error(std::string(table) + " has no wave " + std::to_string(wave) + " of area " +
                       std::to_string(areaNumber));
    return nullptr;
}

}  // namespace

int ConfigLoader::GetEquipmentLevelTotalExpNeeded(int level, int rank) {
    // Clamping keeps rank - 1 at 0 or above, so an out-of-range rank is read as the nearest valid
    // one.
    rank = std::clamp(rank, MIN_EQUIPMENT_RANK, GameDefine::MAX_EQUIPMENT_RANK);
    return TotalExpNeeded<EquipmentLevelUpConfig>(0, level, rank - 1, "EquipmentLevelUpConfig");
}

// The counterpart of GetEquipmentLevelTotalExpNeeded: it clamps the rank the same way and reads
// the same column, so the two must change together.
int ConfigLoader::GetEquipmentLevelByExp(int exp, int rank) {
    rank = std::clamp(rank, MIN_EQUIPMENT_RANK, GameDefine::MAX_EQUIPMENT_RANK);
    return LevelByExp<EquipmentLevelUpConfig>(exp, rank - 1, false, "EquipmentLevelUpConfig");
}

// The requirement of the level 0 row alone, which is the step from level 0 to 1.
int ConfigLoader::GetEquipmentBaseExpByRank(int rank) { return GetEquipmentLevelTotalExpNeeded(1, rank); }

// Exclusive gear starts at level 1, so level 1 costs 0 and level 3 adds up the rows of levels 1
// and 2.
int ConfigLoader::GetExclusiveLevelTotalExpNeeded(int level, int rarity) {
    rarity = std::clamp(rarity, MIN_EXCLUSIVE_RARITY, MAX_EXCLUSIVE_RARITY);
    return TotalExpNeeded<ExclusiveLevelUpConfig>(1, level, rarity - MIN_EXCLUSIVE_RARITY, "ExclusiveLevelUpConfig");
}

int ConfigLoader::GetExclusiveLevelByExp(int exp, int rarity) {
    rarity = std::clamp(rarity, MIN_EXCLUSIVE_RARITY, MAX_EXCLUSIVE_RARITY);
    // Here a zero requirement marks the top level of a rarity, so its column may end before the
    // table does.
    return LevelByExp<ExclusiveLevelUpConfig>(exp, rarity - MIN_EXCLUSIVE_RARITY, true, "ExclusiveLevelUpConfig");
}

int ConfigLoader::GetExclusiveBaseExpByRarity(int rarity) {
    if (rarity == 4) return 600;
    if (rarity == 5) return 1000;
    return 400;
}

// Returns debris first and crystals second. If a crystal were worth 100 and a debris 10, exp 257
// would give 5 debris and 2 crystals, and the last 7 would be dropped.
std::pair<int, int> ConfigLoader::GetDebrisCrystalCountByExp(int exp) {
    return {exp % GameDefine::EQUIPMENT_CRYSTAL_TO_EXP / GameDefine::EQUIPMENT_DEBRIS_TO_EXP,
            exp / GameDefine::EQUIPMENT_CRYSTAL_TO_EXP};
}

// Returns the equipment id and its rarity. The random source is used in a fixed order: item type,
// sub-type, rarity; changing it changes the results of a seeded source. A missing row gives {0,
// 0}, but an id of 0 can also come with a drawn rarity when no equipment fits.
std::pair<int, int> ConfigLoader::GetRandomManufactureEquipmentInfo(int manufactureLevel, RandomSource& rng) {
    const WorkshopItemType itemType = CommonUtils::RandomEnum<WorkshopItemType>(rng);
    std::shared_ptr<WorkshopManufactureConfig> row = GetWorkshopManufactureConfig(manufactureLevel, itemType);
    if (!row) {
        engine::Log::Error("WorkshopManufactureConfig has no row for manufacture level " +
                           std::to_string(manufactureLevel));
        return {0, 0};
    }
    int id = 0;
    switch (row->type) {
        case WorkshopItemType::武器:
            id = DrawEquipmentId(weaponConfigs(), &WeaponData::weaponType, row->rank, rng);
            break;
        case WorkshopItemType::防具:
            id = DrawEquipmentId(armorConfigs(), &ArmorData::armorType, row->rank, rng);
            break;
        case WorkshopItemType::配饰:
            id = DrawEquipmentId(ornamentConfigs(), &OrnamentData::ornamentType, row->rank, rng);
            break;
    }
    return {id, row->GetRandomEquipmentRarity(rng)};
}

int ConfigLoader::GetRandomManufactureMaterial(int manufactureLevel, RandomSource& rng) {
    std::shared_ptr<ManufactureLevelConfig> row = GetManufactureLevelConfig(manufactureLevel);
    if (!row) {
        engine::Log::Error("ManufactureLevelConfig has no level " + std::to_string(manufactureLevel));
        // The fallback is rarity 1, and the random source is left unused.
        return 1;
    }
    return row->GetRandomMaterialRarity(rng);
}

std::shared_ptr<const std::vector<Reward>> ConfigLoader::CalculateEdgeZoneRewards(EdgeZoneType zoneType, int index) {
    // The static initializer runs once, so the callback is registered on the first call only; the
    // comma expression just gives the static a value.
    static const bool registered = (OnReset([] { s_EdgeZoneRewardsDict.clear(); }), true);
    (void)registered;
    // Creates the zone's inner map on first use. Map references survive later insertions, so this
    // one still serves for storing the result below.
    EdgeZoneRewards& cached = s_EdgeZoneRewardsDict[zoneType];
    if (auto it = cached.find(index); it != cached.end()) return it->second;

    // Counts tens of stages from 1: stage 37 gives b = 4 and c = 20.
    const int b = index / 10 + 1;
    const int c = 5 * b;
    auto rewards = std::make_shared<std::vector<Reward>>();
    if (zoneType == EdgeZoneType::极寒区域) {
        // Single precision throughout: 1.3 squared is just below 1.69, so stage 37 gives 6759 gold.
        const float d = (static_cast<float>(b) / 10.0f + 1.0f) + (-0.1f);
        const int badges = ColdAreaBadges(index, c) * (GlobalDefine::isBTServer ? 25 : 1);
        const int crystalBand = index / 20 + 1;  // whole bands of 20 stages
        // Stage 37 lies in crystalBand 2, so the rate is 1.1 and the count is 1.1 * 20 + 5 = 27.
        const float crystalRate = static_cast<float>(crystalBand) / 10.0f + 1.0f - 0.1f;
        rewards->push_back(MakeReward(RewardType::金币, 0, FloorToInt(d * d * static_cast<float>(1000 * b))));
        rewards->push_back(MakeReward(RewardType::训练书, 0, FloorToInt(d * d * static_cast<float>(800 * b))));
        rewards->push_back(MakeReward(RewardType::雪狐徽章, 0, badges));
        rewards->push_back(
            MakeReward(RewardType::未净化的时空结晶, 0, FloorToInt(crystalRate * static_cast<float>(c) + 5.0f)));
    } else if (zoneType == EdgeZoneType::战斗特训 || zoneType == EdgeZoneType::技术特训 ||
               zoneType == EdgeZoneType::策略特训) {
        rewards->push_back(MakeReward(RewardType::物品, MaterialData::CAREER_CONVERT_MANUAL_ID, 100 * b));
        // The item id is the base id plus the zone's enum value, so renumbering EdgeZoneType would
        // hand out other items.
        rewards->push_back(MakeReward(RewardType::物品, MaterialData::MEMBER_POINT_ID + static_cast<int>(zoneType), c));
    }
    // Added for every zone type; stages divisible by 5 get the other item.
    const int lastItem = index % 5 == 0 ? 505002 : 505001;
    const float root = std::sqrt(static_cast<float>(index) / 10.0f);
    // The root is floored before scaling, so the count moves in fives: stage 37 gives 1 * 5 + 5 =
    // 10 and stage 40 gives 15.
    rewards->push_back(MakeReward(RewardType::物品, lastItem, FloorToInt(root) * 5 + 5));
    // Stored only once complete; later calls share this same vector, which they see as const.
    cached.emplace(index, rewards);
    return rewards;
}

std::shared_ptr<ColdAreaConfig> ConfigLoader::GetColdAreaConfig(int areaNumber, int wave) {
    return WaveRow(coldAreaConfigs(), areaNumber, wave, "ColdAreaConfig");
}

std::shared_ptr<TrainingConfig> ConfigLoader::GetTrainingConfig(int index, int wave) {
    return WaveRow(trainingConfigs(), index, wave, "TrainingConfig");
}

int ConfigLoader::GetColdAreaCount() {
    const auto& rows = coldAreaConfigs();
    // Counts rows rather than distinct areas: an area with three waves adds 3.
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row->index > 0; }));
}

int ConfigLoader::GetColdAreaWaveCount(int areaNumber) {
    const auto& rows = coldAreaConfigs();
    auto first = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row->index == areaNumber; });
    if (first == rows.end()) {
        engine::Log::Error("ColdAreaConfig has no area " + std::to_string(areaNumber));
        return 0;
    }
    int count = 0;
    // Follows the run 1, 2, 3 from the area's first row and stops where the next area starts again
    // at 1, so waves 1, 2, 3, 1 give 3. A first row with another wave number gives 0.
    for (auto it = first; it != rows.end() && (*it)->wave == count + 1; ++it) ++count;
    return count;
}

std::shared_ptr<MonsterSpawnConfig> ConfigLoader::GetSpecialEventMonsterSpawnConfig(int eventId, int monsterIndex) {
    std::shared_ptr<SpecialEventMonsterConfig> row =
        FirstRow(specialEventMonsterConfigs(),
                 [&](const SpecialEventMonsterConfig& c) { return c.eventId == eventId && c.index == monsterIndex; });
    if (!row) {
        engine::Log::Error("SpecialEventMonsterConfig has no point " + std::to_string(monsterIndex) + " of event " +
                           std::to_string(eventId));
        return nullptr;
    }
    const std::shared_ptr<GameData>& current = GameData::current;
    // The null test must come first, as there may be no current game. Outside repeat mode the
    // caller gets the table's own row, so changing it would change the shared table.
    if (!current || !current->specialEventData.repeatModeOn) return row;
    // A copy, so the table row keeps its own values once repeat mode ends.
    auto repeat = std::make_shared<SpecialEventMonsterConfig>(*row);
    // Only these three values are replaced; the copy keeps the rest of the row, and each call
    // makes a new one.
    const MonsterSpawnConfig& values = SpecialEventBattleTeamPanel::monsterSpawnConfig;
    repeat->attrRate = values.attrRate;
    repeat->level = values.level;
    repeat->rarity = values.rarity;
    return repeat;
}

float ConfigLoader::GetExclusiveEntryValue(EntryType entryType, const std::vector<float>& values) {
    // No rolls means 0 without a lookup, so an unknown entry type isn't logged in that case.
    if (values.empty()) return 0;
    std::shared_ptr<ExclusiveEntryConfig> row =
        FirstRow(exclusiveEntryConfigs(), [&](const ExclusiveEntryConfig& c) { return c.entry == entryType; });
    if (!row) {
        engine::Log::Error("ExclusiveEntryConfig has no entry " + std::to_string(static_cast<int>(entryType)));
        return 0;
    }
    return row->GetEntryValue(values);
}

}  // namespace game
