// A limited-time event record held in the game data (TA04Data).
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct TA04Data {
    std::vector<int> clearedBattleLevels;  // travel levels won
};
BOOST_DESCRIBE_STRUCT(TA04Data, (), (clearedBattleLevels))

}  // namespace game
