// The commander-mission activity (GameData.CMAData): points, the point rewards received, the stored
// progress and the missions whose points were collected. A new record has 0 points and empty lists.
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct CMAData {
    int point = 0;                         // mission points, 10 per claimed mission
    std::vector<int> receivedPoints;       // CommanderRewardConfig::point of received rewards
    std::map<int, int> progressDict;       // CommanderMissionConfig key to the backend's progress
    std::vector<int> missionReceivedIds;   // CommanderMissionConfig::CalculateID of claimed missions
};
BOOST_DESCRIBE_STRUCT(CMAData, (), (point, receivedPoints, progressDict, missionReceivedIds))

}  // namespace game
