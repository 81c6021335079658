// A challenge-mode record held in the game data (ExclusiveCollectData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct ExclusiveCollectData {};
BOOST_DESCRIBE_STRUCT(ExclusiveCollectData, (), ())

}  // namespace game
