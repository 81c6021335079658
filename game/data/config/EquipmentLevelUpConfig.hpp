// Experience from one equipment level to the next, by rank.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct EquipmentLevelUpConfig {
    int level = 0;
    std::vector<int> expNeeded;  // entry r - 1 for rank r
};
BOOST_DESCRIBE_STRUCT(EquipmentLevelUpConfig, (), (level, expNeeded))

}  // namespace game
