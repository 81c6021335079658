// A limited-time event record held in the game data (ActivityCenterData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct ActivityCenterData {};
BOOST_DESCRIBE_STRUCT(ActivityCenterData, (), ())

}  // namespace game
