// One stage of a target mission: reach `statValue` of a statistic. A statistic's stages are its rows
// in table order.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/progression/missions/StatType.hpp"

namespace game {

struct AchievementConfig {
    StatType statType{};
    int statValue = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(AchievementConfig, (), (statType, statValue, rewards))

}  // namespace game
