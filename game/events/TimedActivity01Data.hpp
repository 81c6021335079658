// The player's record of timed activity 01 (GameData::TA01Data).
#pragma once

#include <map>

#include <boost/describe/class.hpp>

namespace game {

struct TimedActivity01Data {
    bool bossChallengeCompleted = false;        // today's boss challenge is done
    std::map<int, int> packageBoughtCountDict;  // pack index to purchases
};
BOOST_DESCRIBE_STRUCT(TimedActivity01Data, (), (bossChallengeCompleted, packageBoughtCountDict))

}  // namespace game
