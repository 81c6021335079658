// The player's record of event TA04 (GameData::TA04Data); the travel platform also builds one per friend.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/CharacterData.hpp"
#include "game/data/CharacterTeam.hpp"

namespace game {

struct TA04Data {
    int loginDays = 1;
    int signInIndex = 0;
    std::map<int, int> progressDict;  // mission key to progress; friend support adds to it
    std::vector<int> rewardReceivedIds;
    std::map<int, int> storeBoughtCountDict;
    std::map<int, int> packageBoughtCountDict;
    // Today's travel enemies by slot, null slots kept; none until the travel platform makes them.
    std::optional<CharacterTeam> battleEnemies;
    std::vector<std::string> receivedSupportIds;  // user ids of the friends whose support was received
    std::vector<int> clearedBattleLevels;
};
BOOST_DESCRIBE_STRUCT(TA04Data, (),
                      (loginDays, signInIndex, progressDict, rewardReceivedIds, storeBoughtCountDict,
                       packageBoughtCountDict, battleEnemies, receivedSupportIds, clearedBattleLevels))

}  // namespace game
