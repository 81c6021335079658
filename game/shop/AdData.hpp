// The rewarded-ad record (GameData.adData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct AdData {};
BOOST_DESCRIBE_STRUCT(AdData, (), ())

}  // namespace game
