// The player's friend record (GameData.friendData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct FriendData {};
BOOST_DESCRIBE_STRUCT(FriendData, (), ())

}  // namespace game
