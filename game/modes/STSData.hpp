// A challenge-mode record held in the game data (STSData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct STSData {};
BOOST_DESCRIBE_STRUCT(STSData, (), ())

}  // namespace game
