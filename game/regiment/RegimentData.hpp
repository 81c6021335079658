// The player's regiment (GameData.regimentData).
#pragma once

#include <map>

#include <boost/describe/class.hpp>

namespace game {

struct RegimentData {
    int battlelineChallengeCount = 0;          // battle-line challenges made today
    std::map<int, int> battlelineWaveRecords;  // battle-line monster index to best wave
    int activity = 0;                          // the player's activity; claimed daily missions add to it
};
BOOST_DESCRIBE_STRUCT(RegimentData, (), (battlelineChallengeCount, battlelineWaveRecords, activity))

}  // namespace game
