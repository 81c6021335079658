// A limited-time event record held in the game data (SOAData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct SOAData {};
BOOST_DESCRIBE_STRUCT(SOAData, (), ())

}  // namespace game
