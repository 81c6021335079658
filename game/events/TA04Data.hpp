// The player's record of event TA04 (GameData::TA04Data).
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/CharacterTeam.hpp"

namespace game {

struct TA04Data {
    std::vector<int> clearedBattleLevels;         // travel levels won
    std::vector<std::string> receivedSupportIds;  // supports received from other players
    // The enemies of today's travel battle by slot; built in memory, never read from the reply.
    CharacterTeam battleEnemies{};
};
BOOST_DESCRIBE_STRUCT(TA04Data, (), (clearedBattleLevels, receivedSupportIds))

}  // namespace game
