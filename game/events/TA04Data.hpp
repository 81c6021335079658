// A limited-time event record held in the game data (TA04Data).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct TA04Data {};
BOOST_DESCRIBE_STRUCT(TA04Data, (), ())

}  // namespace game
