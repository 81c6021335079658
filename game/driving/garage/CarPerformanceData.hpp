// A car's performance in a drive: its life points and three values where 100 is the base.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CarPerformanceData {
    int hp = 0;
    int speed = 100;
    int acceleration = 100;
    int controllability = 100;
};
BOOST_DESCRIBE_STRUCT(CarPerformanceData, (), (hp, speed, acceleration, controllability))

}  // namespace game
