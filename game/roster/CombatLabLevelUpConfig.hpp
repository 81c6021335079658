// A step of the combat lab: the row at position i raises the lab from level i to i + 1, for `cost`
// combat data, and adds its flat amounts to every member's attributes. The row count is the top level.
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

namespace game {

struct CombatLabLevelUpConfig {
    int level = 0;  // not read: rows are taken by position
    int cost = 0;
    std::uint64_t hp = 0;
    std::uint64_t physicalDamage = 0;
    std::uint64_t energyDamage = 0;
    std::uint64_t physicalDef = 0;
    std::uint64_t energyDef = 0;
};
BOOST_DESCRIBE_STRUCT(CombatLabLevelUpConfig, (), (level, cost, hp, physicalDamage, energyDamage, physicalDef, energyDef))

}  // namespace game
