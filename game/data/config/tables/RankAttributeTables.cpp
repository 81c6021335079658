// The shared tables of the attributes that weapons, armours and ornaments gain by rank.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"

namespace game {

// The three tables share one shape: each accessor returns its whole list by reference through
// Shared<T>. No lookup by rank is offered here, so a caller that needs one row searches the list
// itself.
GAME_CONFIG_TABLE(WeaponRankAttributeConfig)
GAME_CONFIG_TABLE(ArmorRankAttributeConfig)
GAME_CONFIG_TABLE(OrnamentRankAttributeConfig)

const ConfigList<WeaponRankAttributeConfig>& ConfigLoader::weaponRankAttributeConfigs() {
    return Shared<WeaponRankAttributeConfig>();
}

const ConfigList<ArmorRankAttributeConfig>& ConfigLoader::armorRankAttributeConfigs() {
    return Shared<ArmorRankAttributeConfig>();
}

const ConfigList<OrnamentRankAttributeConfig>& ConfigLoader::ornamentRankAttributeConfigs() {
    return Shared<OrnamentRankAttributeConfig>();
}

}  // namespace game
