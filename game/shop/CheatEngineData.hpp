// The privilege hub of the "BT" edition (GameData.cheatEngineData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct CheatEngineData {};
BOOST_DESCRIBE_STRUCT(CheatEngineData, (), ())

}  // namespace game
