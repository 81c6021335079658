// A row of the main mission line; the table's order is the line's order.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/MissionConfigBase.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

struct MainMissionConfig : MissionConfigBase {
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(MainMissionConfig, (MissionConfigBase), (rewards))

}  // namespace game
