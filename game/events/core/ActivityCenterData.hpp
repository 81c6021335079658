// The player's record of the activity centre (GameData::activityCenterData).
#pragma once

#include <map>

#include <boost/describe/class.hpp>

namespace game {

struct ActivityCenterData {
    int challengedCount = 0;  // centre games played
    std::map<int, int> storeBoughtCountDict;
};
BOOST_DESCRIBE_STRUCT(ActivityCenterData, (), (challengedCount, storeBoughtCountDict))

}  // namespace game
