// The rewards of a special event's point.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct SpecialEventRewardConfig {
    int eventId = 0;
    int index = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(SpecialEventRewardConfig, (), (eventId, index, rewards))

}  // namespace game
