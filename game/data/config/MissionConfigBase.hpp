// The columns shared by the mission rows; not a table itself.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/progression/MissionType.hpp"

namespace game {

struct MissionConfigBase {
    MissionType type{};
    std::vector<int> missionParams;
};
BOOST_DESCRIBE_STRUCT(MissionConfigBase, (), (type, missionParams))

}  // namespace game
