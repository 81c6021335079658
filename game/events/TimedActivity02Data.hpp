// A limited-time event record held in the game data (TimedActivity02Data).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct TimedActivity02Data {};
BOOST_DESCRIBE_STRUCT(TimedActivity02Data, (), ())

}  // namespace game
