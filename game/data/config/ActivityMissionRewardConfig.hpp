// Rewards for activity points of the main, daily and weekly missions.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

struct ActivityMissionRewardConfig {
    MissionRaceType raceType{};
    int activity = 0;  // activity points needed
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(ActivityMissionRewardConfig, (), (raceType, activity, rewards))

}  // namespace game
