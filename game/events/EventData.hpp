// The player's records of the timed events that the daily reset touches.
#pragma once

#include <map>

namespace game {

struct TimedActivity01Data {
    bool bossChallengeCompleted = false;
    std::map<int, int> packageBoughtCountDict;  // pack index to purchases
};

struct TimedActivity02Data {
    int lastFireRewardStage = 0;
    bool fireRewardCanReceive = false;
    int challengeRewardCount = 0;
    std::map<int, int> packageBoughtCountDict;
};

struct MAFData {
    int shareCount = 0;
    int moonCakeCount = 0;
};

}  // namespace game
