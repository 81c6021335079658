// The player's record of event TA04 (GameData::TA04Data).
#pragma once

<<<<<<< HEAD
=======
#include <string>
>>>>>>> setup
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/CharacterTeam.hpp"

namespace game {

struct TA04Data {
<<<<<<< HEAD
    std::vector<int> clearedBattleLevels;  // travel levels won
};
BOOST_DESCRIBE_STRUCT(TA04Data, (), (clearedBattleLevels))
=======
    std::vector<std::string> receivedSupportIds;  // supports received from other players
    // The enemies of today's travel battle by slot; built in memory, never read from the reply.
    CharacterTeam battleEnemies{};
};
BOOST_DESCRIBE_STRUCT(TA04Data, (), (receivedSupportIds))
>>>>>>> setup

}  // namespace game
