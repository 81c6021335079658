// One point reward of the commander missions: the points it needs and what it gives.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct CommanderRewardConfig {
    int point = 0;  // required; also names the reward in CMAData::receivedPoints
    Reward reward;
};
BOOST_DESCRIBE_STRUCT(CommanderRewardConfig, (), (point, reward))

}  // namespace game
