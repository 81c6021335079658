// The garage record (GameData.garageData): system upgrade levels and the car's refit.
#pragma once

#include <map>

#include <boost/describe/class.hpp>

#include "game/driving/garage/CarRefitData.hpp"
#include "game/driving/garage/SystemUpgradePart.hpp"

namespace game {

struct GarageData {
    std::map<SystemUpgradePart, int> systemUpgradeDict;
    CarRefitData refitData;
};
BOOST_DESCRIBE_STRUCT(GarageData, (), (systemUpgradeDict, refitData))

}  // namespace game
