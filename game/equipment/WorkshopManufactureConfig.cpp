#include "game/equipment/WorkshopManufactureConfig.hpp"

#include "game/ui/CommonUtils.hpp"

namespace game {

// The same draw as the material rarity of a manufacture level.
int WorkshopManufactureConfig::GetRandomEquipmentRarity(RandomSource& rng) const {
    return CommonUtils::RandomWeight(rarityWeights, rng) + 1;
}

}  // namespace game
