// A row of the core research grades: the chances shown for the outputs, the output bounds (the
// backend's), the hours a project runs and its price in item 409016.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/driving/garage/CoreRDInfo.hpp"

namespace game {

struct CoreRDConfig {
    CoreRDType type = CoreRDType::初级研发;
    std::vector<float> weights;
    std::vector<int> minOutputs;
    std::vector<int> maxOutputs;
    float hours = 0;
    int cost = 0;
};
BOOST_DESCRIBE_STRUCT(CoreRDConfig, (), (type, weights, minOutputs, maxOutputs, hours, cost))

}  // namespace game
