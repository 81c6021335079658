// The player's record of event TA03 (GameData::TA03Data).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct TA03Data {
    int loginDays = 1;
    int signInIndex = 0;
    bool isNewFeature = true;            // cleared by each map fetch of the travel platform
    std::map<int, int> progressDict;     // mission key to progress
    std::vector<int> rewardReceivedIds;
    std::map<int, int> storeBoughtCountDict;
    std::map<int, int> packageBoughtCountDict;
    std::map<int, std::vector<int>> travelRewardsReceivedDict;  // travel event id to treasure indexes taken
    std::vector<int> travelUSTCReceivedIds;                     // crystal pickups taken on the travel map
};
BOOST_DESCRIBE_STRUCT(TA03Data, (),
                      (loginDays, signInIndex, isNewFeature, progressDict, rewardReceivedIds, storeBoughtCountDict,
                       packageBoughtCountDict, travelRewardsReceivedDict, travelUSTCReceivedIds))

}  // namespace game
