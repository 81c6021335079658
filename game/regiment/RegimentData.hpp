// The player's regiment (GameData.regimentData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct RegimentData {};
BOOST_DESCRIBE_STRUCT(RegimentData, (), ())

}  // namespace game
