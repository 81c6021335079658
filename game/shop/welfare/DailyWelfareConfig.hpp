// One cell of the daily-welfare reel, in reel order.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct DailyWelfareConfig {
    Reward reward;
};
BOOST_DESCRIBE_STRUCT(DailyWelfareConfig, (), (reward))

}  // namespace game
