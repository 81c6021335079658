// Auto propulsion through the chapters (GameData.propulsionData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct PropulsionData {};
BOOST_DESCRIBE_STRUCT(PropulsionData, (), ())

}  // namespace game
