// A car's performance in a drive: its life points and three values where 100 is the base.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CarPerformanceData {
    // A life point counts 20 performance points, every other step 1.
    int CalculatePoint() const { return hp * 20 + speed + acceleration + controllability; }
    CarPerformanceData Clone() const { return *this; }

    int hp = 0;
    int speed = 100;
    int acceleration = 100;
    int controllability = 100;
};
BOOST_DESCRIBE_STRUCT(CarPerformanceData, (), (hp, speed, acceleration, controllability))

}  // namespace game
