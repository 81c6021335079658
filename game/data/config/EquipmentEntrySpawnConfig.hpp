// How many entries of which level equipment of a rarity gets.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct EquipmentEntrySpawnConfig {
    int rarity = 0;
    int level = 0;  // the entry level
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentEntrySpawnConfig, (), (rarity, level, count))

}  // namespace game
