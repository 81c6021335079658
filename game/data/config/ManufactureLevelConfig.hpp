// A manufacture level of the workshop: what unlocks it and the draw weights of material rarities.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/ui/CollectionExtensions.hpp"

namespace game {

struct ManufactureLevelConfig {
    // A weighted draw over `materialWeights`: the 1-based position drawn, 1 when no weight is positive.
    int GetRandomMaterialRarity(RandomSource& rng = DefaultRandom()) const;

    int level = 0;  // also the rarity of the materials it drops
    int unlockChapter = 0;
    int unlockLevel = 0;
    std::vector<int> materialWeights;  // rarities 1, 2, 3 and so on
};
BOOST_DESCRIBE_STRUCT(ManufactureLevelConfig, (), (level, unlockChapter, unlockLevel, materialWeights))

}  // namespace game
