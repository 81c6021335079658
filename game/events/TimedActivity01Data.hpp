// A limited-time event record held in the game data (TimedActivity01Data).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct TimedActivity01Data {};
BOOST_DESCRIBE_STRUCT(TimedActivity01Data, (), ())

}  // namespace game
