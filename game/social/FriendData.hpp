// The player's friend record (GameData.friendData); the friend list's feature fills the rest.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct FriendData {
    std::vector<std::string> friendIds;  // user ids of the player's friends
};
BOOST_DESCRIBE_STRUCT(FriendData, (), (friendIds))

}  // namespace game
