// A row of the video-ad welfare: the videos it needs and its reward.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct WelfareAdConfig {
    int index = 0;  // the row's identity, sent to the backend
    int watchCount = 0;
    Reward reward;
};
BOOST_DESCRIBE_STRUCT(WelfareAdConfig, (), (index, watchCount, reward))

}  // namespace game
