// The player's record of the mid-autumn festival (GameData::MAFData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct MAFData {
    int shareCount = 0;     // moon cakes shared today
    int moonCakeCount = 0;  // moon cakes dropped by battles today
};
BOOST_DESCRIBE_STRUCT(MAFData, (), (shareCount, moonCakeCount))

}  // namespace game
