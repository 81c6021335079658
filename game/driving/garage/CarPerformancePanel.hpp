// The garage's car performance panel; here its static model of a car's current performance.
#pragma once

#include "game/driving/garage/CarPerformanceData.hpp"

namespace game {

class CarPerformancePanel {
public:
    // The default car's starting performance: 3 lives, 100 for the rest.
    static CarPerformanceData defaultPerformanceData() { return CarPerformanceData{3, 100, 100, 100}; }
    // The stored record of the car (the override's under an attribute override); else the default
    // car's starting performance until it is restored; else the car's factory row. Never a copy: a
    // caller that changes a record not stored in the garage clones it first.
    static CarPerformanceData& GetPerformanceData(int carId);
};

}  // namespace game
