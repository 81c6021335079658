// The player's record of timed activity 02 (GameData::TA02Data).
#pragma once

#include <map>

#include <boost/describe/class.hpp>

namespace game {

struct TimedActivity02Data {
    int lastFireRewardStage = 0;
    bool fireRewardCanReceive = false;
    int challengeRewardCount = 0;               // boss challenges started today
    std::map<int, int> packageBoughtCountDict;  // pack index to purchases
    int maxWave = 0;                            // best boss wave reached
};
BOOST_DESCRIBE_STRUCT(TimedActivity02Data, (),
                      (lastFireRewardStage, fireRewardCanReceive, challengeRewardCount, packageBoughtCountDict,
                       maxWave))

}  // namespace game
