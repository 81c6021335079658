// One threshold of a hire mission: the count it asks and what claiming it pays.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/events/soa/SOAMissionRules.hpp"

namespace game {

struct SOAHireMissionConfig {
    SOAHireMissionType type = SOAHireMissionType::初见规模;
    int progress = 0;
    Reward reward;
    // (type + 1) x 10000 + progress: 特殊部队 at 5 is 30005.
    int CalculateID() const { return soamission::ThresholdId(static_cast<int>(type), progress); }
};
BOOST_DESCRIBE_STRUCT(SOAHireMissionConfig, (), (type, progress, reward))

}  // namespace game
