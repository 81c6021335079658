// The garage's refit page; here its static model of the car table.
#pragma once

#include <map>
#include <memory>

#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/CarConfig.hpp"

namespace game {

// What a refitted car adds; 自动推进速度加成 speeds the automatic advance (percent), 时空战车等级 gives
// extra start waves, 深度净化等级 adds levels of the travel's purification research.
enum class CarAddition : int { 自动推进速度加成 = 0, 深度净化等级 = 3, 时空战车等级 = 4 };

class CarRefitPage {
public:
    // The car table, loaded on first use.
    static const ConfigList<CarConfig>& carConfigs();
    // The row of that car; the first row when no car has the id; null only for an empty table.
    static std::shared_ptr<CarConfig> FindCarConfig(int carId);
    // The summed addition of the refitted cars of that kind; the garage keeps `refitAdditions`.
    static float GetAdditionValue(CarAddition addition);
    static std::map<CarAddition, float> refitAdditions;
};

}  // namespace game
