// A row of the car upgrade table: one car level, its attribute bonus (before the car's rarity rate)
// and the experience it needs to reach the next level. The row count is the highest car level.
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

namespace game {

struct CarUpgradeConfig {
    int level = 0;
    std::uint64_t hp = 0;
    std::uint64_t physicalDamage = 0;
    std::uint64_t energyDamage = 0;
    std::uint64_t physicalDef = 0;
    std::uint64_t energyDef = 0;
    int exp = 0;
};
BOOST_DESCRIBE_STRUCT(CarUpgradeConfig, (), (level, hp, physicalDamage, energyDamage, physicalDef, energyDef, exp))

}  // namespace game
