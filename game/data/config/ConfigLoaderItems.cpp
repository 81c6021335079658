// The shared tables of equipment, items and their workshop: each table's reader is a large
// instantiation, so the tables are spread over sources of their own.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/data/config/EquipmentLevelUpConfig.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/data/config/ExclusiveLevelUpConfig.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"

namespace game {

// GetRandomManufactureEquipmentInfo takes the first row with the drawn weaponType and rank, so
// when several rows share both, table order decides which id is made.
const ConfigList<WeaponData>& ConfigLoader::weaponConfigs() { return Shared<WeaponData>(); }
// Like the other accessors here, this returns a reference; storing it in a plain auto variable
// would copy the list. The elements are shared pointers, so even a copied list still leads to the
// same row objects.
const ConfigList<WeaponRankAttributeConfig>& ConfigLoader::weaponRankAttributeConfigs() {
    return Shared<WeaponRankAttributeConfig>();
}
// Searched by armorType and rank for workshop draws, with the first match winning as for weapons.
const ConfigList<ArmorData>& ConfigLoader::armorConfigs() { return Shared<ArmorData>(); }
const ConfigList<ArmorRankAttributeConfig>& ConfigLoader::armorRankAttributeConfigs() {
    return Shared<ArmorRankAttributeConfig>();
}
// The workshop matches ornamentType and rank here; a combination without a row yields id 0.
const ConfigList<OrnamentData>& ConfigLoader::ornamentConfigs() { return Shared<OrnamentData>(); }
const ConfigList<OrnamentRankAttributeConfig>& ConfigLoader::ornamentRankAttributeConfigs() {
    return Shared<OrnamentRankAttributeConfig>();
}
const ConfigList<ExclusiveData>& ConfigLoader::exclusiveConfigs() { return Shared<ExclusiveData>(); }
const ConfigList<MaterialData>& ConfigLoader::materialConfigs() { return Shared<MaterialData>(); }
const ConfigList<PropData>& ConfigLoader::propConfigs() { return Shared<PropData>(); }
const ConfigList<EquipmentSuitConfig>& ConfigLoader::equipmentSuitConfigs() { return Shared<EquipmentSuitConfig>(); }
const ConfigList<LevelUpConsumeConfig>& ConfigLoader::levelUpConsumeConfig() { return Shared<LevelUpConsumeConfig>(); }
// LevelByExp walks this table in order, so its rows must rise by one level at a time; level 0 has
// to be present for the totals to start.
const ConfigList<EquipmentLevelUpConfig>& ConfigLoader::equipmentLevelUpConfigs() {
    return Shared<EquipmentLevelUpConfig>();
}
const ConfigList<EquipmentRarityConfig>& ConfigLoader::equipmentRarityConfigs() {
    return Shared<EquipmentRarityConfig>();
}
// The row type adds no fields to EquipmentLevelUpConfig, but as a type of its own it selects its
// own instantiation of Shared. Its levels are summed from 1, and a zero requirement ends a
// rarity's levels.
const ConfigList<ExclusiveLevelUpConfig>& ConfigLoader::exclusiveLevelUpConfigs() {
    return Shared<ExclusiveLevelUpConfig>();
}
const ConfigList<EquipmentEntryConfig>& ConfigLoader::equipmentEntryConfigs() { return Shared<EquipmentEntryConfig>(); }
const ConfigList<EquipmentEntrySpawnConfig>& ConfigLoader::equipmentEntrySpawnConfigs() {
    return Shared<EquipmentEntrySpawnConfig>();
}
const ConfigList<WorkshopManufactureConfig>& ConfigLoader::workshopManufactureConfig() {
    return Shared<WorkshopManufactureConfig>();
}
const ConfigList<ManufactureLevelConfig>& ConfigLoader::manufactureLevelConfigs() {
    return Shared<ManufactureLevelConfig>();
}

}  // namespace game
