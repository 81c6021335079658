#include "game/data/config/ManufactureLevelConfig.hpp"

#include "game/ui/CommonUtils.hpp"

namespace game {

// RandomWeight answers 0 when nothing can be drawn, which is rarity 1.
int ManufactureLevelConfig::GetRandomMaterialRarity(RandomSource& rng) const {
    return CommonUtils::RandomWeight(materialWeights, rng) + 1;
}

}  // namespace game
