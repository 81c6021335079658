// A limited-time event record held in the game data (MAFData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct MAFData {};
BOOST_DESCRIBE_STRUCT(MAFData, (), ())

}  // namespace game
