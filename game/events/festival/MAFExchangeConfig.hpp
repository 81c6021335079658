// One row of the festival's exchange list: a full set of moon cakes buys `reward`, `limitCount` times.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct MAFExchangeConfig {
    int index = 0;  // key of the exchanges made and the value an exchange sends
    Reward reward;
    int limitCount = 0;
};
BOOST_DESCRIBE_STRUCT(MAFExchangeConfig, (), (index, reward, limitCount))

}  // namespace game
