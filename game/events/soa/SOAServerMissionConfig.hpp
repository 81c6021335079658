// One threshold of a server mission: the top progress it asks and what claiming it pays.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/events/soa/SOAMissionRules.hpp"
#include "game/events/soa/SOAServerMissionType.hpp"

namespace game {

struct SOAServerMissionConfig {
    SOAServerMissionType type = SOAServerMissionType::深度探测;
    int progress = 0;
    Reward reward;
    // (type + 1) x 10000 + progress: 时空穿越 at 20 is 40020.
    int CalculateID() const { return soamission::ThresholdId(static_cast<int>(type), progress); }
};
BOOST_DESCRIBE_STRUCT(SOAServerMissionConfig, (), (type, progress, reward))

}  // namespace game
