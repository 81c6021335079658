// The refit state of the player's car.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct CarRefitData {};
BOOST_DESCRIBE_STRUCT(CarRefitData, (), ())

}  // namespace game
