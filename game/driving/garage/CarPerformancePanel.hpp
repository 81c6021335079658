// The garage's car performance panel; here its static model of a car's current performance.
#pragma once

#include "game/driving/garage/CarPerformanceData.hpp"

namespace game {

class CarPerformancePanel {
public:
    // The default car's starting performance: 3 lives, 100 for the rest.
    static CarPerformanceData defaultPerformanceData() { return CarPerformanceData{3, 100, 100, 100}; }
    // The current performance of that car; the garage keeps the records (the default car's until then).
    static CarPerformanceData& GetPerformanceData(int carId);
};

}  // namespace game
