// A commander level: experience needed and rewards.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct CommanderConfig {
    int level = 0;
    int exp = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(CommanderConfig, (), (level, exp, rewards))

}  // namespace game
