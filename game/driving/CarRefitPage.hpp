// The garage's refit page; here its static model of the car table.
#pragma once

#include <memory>

#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/CarConfig.hpp"

namespace game {

class CarRefitPage {
public:
    // The car table, loaded on first use.
    static const ConfigList<CarConfig>& carConfigs();
    // The row of that car; the first row when no car has the id; null only for an empty table.
    static std::shared_ptr<CarConfig> FindCarConfig(int carId);
};

}  // namespace game
