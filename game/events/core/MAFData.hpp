// The player's record of the mid-autumn festival (GameData::MAFData).
#pragma once

#include <map>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/net/push/ProtoMessages.hpp"

namespace game {

struct MAFData {
    std::map<int, int> exchangeCountDict;           // exchange row index to exchanges made
    std::vector<Proto::MAFReceiveData> receiveDatas;  // moon cakes shared with the player, not yet looked at
    int shareCount = 0;                             // moon cakes shared today
    int moonCakeCount = 0;                          // moon cakes dropped by battles today
};
BOOST_DESCRIBE_STRUCT(MAFData, (), (exchangeCountDict, receiveDatas, shareCount, moonCakeCount))

}  // namespace game
