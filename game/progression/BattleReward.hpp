// A battle reward waiting to be retrieved (GameData.battleRewards).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct BattleReward {};
BOOST_DESCRIBE_STRUCT(BattleReward, (), ())

}  // namespace game
