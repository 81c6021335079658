// The commander missions (GameData.CMAData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct CMAData {};
BOOST_DESCRIBE_STRUCT(CMAData, (), ())

}  // namespace game
