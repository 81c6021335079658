// One player's arena card (own, opponent or leaderboard entry); its fields come with the arena.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct ArenaPlayerData {
    std::string uid;
};
BOOST_DESCRIBE_STRUCT(ArenaPlayerData, (), (uid))

}  // namespace game
