// A reward for minutes online.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct WelfareOnlineConfig {
    int minutes = 0;
    WelfareOnlineRewardType rewardType{};
    int count = 0;
    std::string iconPath;  // the picture that stands for the reward
};
BOOST_DESCRIBE_STRUCT(WelfareOnlineConfig, (), (minutes, rewardType, count, iconPath))

}  // namespace game
