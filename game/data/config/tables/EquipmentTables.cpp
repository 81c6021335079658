// The shared tables of equipment: suits, level-up and rarity, entries and the workshop.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/data/config/EquipmentLevelUpConfig.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/ExclusiveLevelUpConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/config/tables/ConfigTables.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"

namespace game {

using namespace config_tables;

// Gives typed access to nine equipment tables and finds single rows in them. The list accessors
// pass on the loader's shared list by reference, and the lookups scan such a list through FirstRow
// with a test on the key columns. No index is kept here, so a lookup takes longer as its table
// grows. Apart from the rarity lookup, which makes up a default row, a lookup hands back whatever
// FirstRow answers, so callers must be ready for null.
GAME_CONFIG_TABLE(EquipmentSuitConfig)
GAME_CONFIG_TABLE(EquipmentLevelUpConfig)
GAME_CONFIG_TABLE(EquipmentRarityConfig)
GAME_CONFIG_TABLE(ExclusiveLevelUpConfig)
GAME_CONFIG_TABLE(EquipmentEntryConfig)
GAME_CONFIG_TABLE(EquipmentEntrySpawnConfig)
GAME_CONFIG_TABLE(ExclusiveEntryConfig)
GAME_CONFIG_TABLE(WorkshopManufactureConfig)
GAME_CONFIG_TABLE(ManufactureLevelConfig)

const ConfigList<EquipmentSuitConfig>& ConfigLoader::equipmentSuitConfigs() { return Shared<EquipmentSuitConfig>(); }

const ConfigList<EquipmentLevelUpConfig>& ConfigLoader::equipmentLevelUpConfigs() {
    return Shared<EquipmentLevelUpConfig>();
}

const ConfigList<EquipmentRarityConfig>& ConfigLoader::equipmentRarityConfigs() {
    return Shared<EquipmentRarityConfig>();
}

const ConfigList<ExclusiveLevelUpConfig>& ConfigLoader::exclusiveLevelUpConfigs() {
    return Shared<ExclusiveLevelUpConfig>();
}

const ConfigList<EquipmentEntryConfig>& ConfigLoader::equipmentEntryConfigs() { return Shared<EquipmentEntryConfig>(); }

const ConfigList<EquipmentEntrySpawnConfig>& ConfigLoader::equipmentEntrySpawnConfigs() {
    return Shared<EquipmentEntrySpawnConfig>();
}

const ConfigList<ExclusiveEntryConfig>& ConfigLoader::exclusiveEntryConfigs() { return Shared<ExclusiveEntryConfig>(); }

const ConfigList<WorkshopManufactureConfig>& ConfigLoader::workshopManufactureConfig() {
    return Shared<WorkshopManufactureConfig>();
}

const ConfigList<ManufactureLevelConfig>& ConfigLoader::manufactureLevelConfigs() {
    return Shared<ManufactureLevelConfig>();
}

std::shared_ptr<EquipmentSuitConfig> ConfigLoader::GetEquipmentSuitConfigByName(EquipmentSuitName equipmentSuitName) {
    return FirstRow(equipmentSuitConfigs(),
                    [&](const EquipmentSuitConfig& c) { return c.suitName == equipmentSuitName; });
}

// Matches the `level` column rather than the row's position, so the table need not be sorted or
// start at level 1.
std::shared_ptr<EquipmentLevelUpConfig> ConfigLoader::GetEquipmentLevelUpConfig(int level) {
    return FirstRow(equipmentLevelUpConfigs(), [&](const EquipmentLevelUpConfig& c) { return c.level == level; });
}

// Does not answer null: a rarity without a row, or a table that is still empty, falls through to a
// default row, so callers can read the growth and level cap without a check.
std::shared_ptr<EquipmentRarityConfig> ConfigLoader::GetEquipmentRarityConfig(int rarity) {
    if (auto row =
            FirstRow(equipmentRarityConfigs(), [&](const EquipmentRarityConfig& c) { return c.rarity == rarity; }))
        return row;
    // Made anew on each call and not added to the table, so changing it does not affect later
    // lookups. Only `growth` and `maxLevel` are set here; read no other column from it.
    auto fresh = std::make_shared<EquipmentRarityConfig>();
    // GrowthOf answers the same 1 for a missing key.
    fresh->growth = 1;
    fresh->maxLevel = 10;
    return fresh;
}

std::shared_ptr<ExclusiveLevelUpConfig> ConfigLoader::GetExclusiveLevelUpConfig(int level) {
    return FirstRow(exclusiveLevelUpConfigs(), [&](const ExclusiveLevelUpConfig& c) { return c.level == level; });
}

std::shared_ptr<EquipmentEntryConfig> ConfigLoader::GetEquipmentEntryConfig(EntryType type) {
    return FirstRow(equipmentEntryConfigs(), [&](const EquipmentEntryConfig& c) { return c.type == type; });
}

// The number is the enumerator's value, not a place in the table: 3 finds the row whose type has
// the value 3, wherever that row stands.
std::shared_ptr<EquipmentEntryConfig> ConfigLoader::GetEquipmentEntryConfig(int entryIndex) {
    return GetEquipmentEntryConfig(static_cast<EntryType>(entryIndex));
}

// Unlike the rarity lookup above, there is no default row here, so a rarity missing from the table
// must be handled by the caller.
std::shared_ptr<EquipmentEntrySpawnConfig> ConfigLoader::GetEquipmentEntrySpawnConfig(int rarity) {
    return FirstRow(equipmentEntrySpawnConfigs(),
                    [&](const EquipmentEntrySpawnConfig& c) { return c.rarity == rarity; });
}

std::shared_ptr<WorkshopManufactureConfig> ConfigLoader::GetWorkshopManufactureConfig(int manufactureLevel,
                                                                                      WorkshopItemType itemType) {
    // Both columns must match, since a level may have separate rows for different item types;
    // level 2 alone would not settle which one is meant.
    return FirstRow(workshopManufactureConfig(), [&](const WorkshopManufactureConfig& c) {
        return c.level == manufactureLevel && c.type == itemType;
    });
}

// The row found carries the weights GetRandomMaterialRarity draws from, so check for null before
// drawing.
std::shared_ptr<ManufactureLevelConfig> ConfigLoader::GetManufactureLevelConfig(int level) {
    return FirstRow(manufactureLevelConfigs(), [&](const ManufactureLevelConfig& c) { return c.level == level; });
}

}  // namespace game
