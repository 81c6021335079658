// A challenge-mode record held in the game data (EliteBountyData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct EliteBountyData {};
BOOST_DESCRIBE_STRUCT(EliteBountyData, (), ())

}  // namespace game
