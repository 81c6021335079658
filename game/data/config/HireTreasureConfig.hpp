// The rewards of the recruitment treasure.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct HireTreasureConfig {
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(HireTreasureConfig, (), (rewards))

}  // namespace game
