// The commander missions (GameData.CMAData): points, stored progress and what was claimed.
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct CMAData {
    int point = 0;                         // mission points, 10 per claimed mission
    std::map<int, int> progressDict;       // CommanderMissionConfig key to the backend's progress
    std::vector<int> missionReceivedIds;   // CommanderMissionConfig::CalculateID of claimed missions
    std::vector<int> receivedPoints;       // CommanderRewardConfig::point of received rewards
};
BOOST_DESCRIBE_STRUCT(CMAData, (), (point, progressDict, missionReceivedIds, receivedPoints))

}  // namespace game
