// A manufacture level of the workshop: what unlocks it and the draw weights of material rarities.
#pragma once

#include <random>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct ManufactureLevelConfig {
    // A weighted draw: the 1-based position of the weight whose interval holds r, 1 when none does.
    int GetRandomMaterialRarity() const;
    int GetRandomMaterialRarity(std::mt19937& rng) const;

    int level = 0;  // also the rarity of the materials it drops
    int unlockChapter = 0;
    int unlockLevel = 0;
    std::vector<int> materialWeights;  // rarities 1, 2, 3 and so on
};
BOOST_DESCRIBE_STRUCT(ManufactureLevelConfig, (), (level, unlockChapter, unlockLevel, materialWeights))

}  // namespace game
