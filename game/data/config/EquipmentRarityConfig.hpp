// Stat factor and level cap of equipment by rarity.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct EquipmentRarityConfig {
    int rarity = 0;
    float growth = 0;
    int maxLevel = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentRarityConfig, (), (rarity, growth, maxLevel))

}  // namespace game
