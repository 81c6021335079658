// The research tables of the space-time institute: one row per research, and the base price of each
// step of a rank.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/progression/spacetime/SpaceTimeIncreaseNameType.hpp"

namespace game {

struct SpaceTimeIncreaseConfig {
    SpaceTimeIncreaseNameType nameType{};
    int type = 0;  // a SpaceTimeIncreaseType
    int unlockLevel = 0;
    int maxUpgradeLevel = 0;
    std::vector<int> upgradeIncrementGains;  // the bonus per level within each rank of ten levels
    int typeCostIncrease = 0;                // the research's price multiplier

    // "Icon_Research_" and the research's name.
    std::string iconPath() const;
};
BOOST_DESCRIBE_STRUCT(SpaceTimeIncreaseConfig, (),
                      (nameType, type, unlockLevel, maxUpgradeLevel, upgradeIncrementGains, typeCostIncrease))

struct SpaceTimeIncreaseCostConfig {
    int level = 0;              // the step within a rank, 1 to 10
    std::vector<int> rankCost;  // the step's base price in each rank
};
BOOST_DESCRIBE_STRUCT(SpaceTimeIncreaseCostConfig, (), (level, rankCost))

}  // namespace game
