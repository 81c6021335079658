// The survey tables: the addition per level of each survey type, and the experience of each level.
#pragma once

#include <boost/describe/class.hpp>

#include "game/progression/spacetime/SpaceTimeSurveyType.hpp"

namespace game {

struct SpaceTimeSurveyConfig {
    SpaceTimeSurveyType name{};
    int additionParam = 0;  // the addition per survey level
};
BOOST_DESCRIBE_STRUCT(SpaceTimeSurveyConfig, (), (name, additionParam))

// Row i is level i; `needExp` takes the level to the next, the last row's level is the maximum.
struct SpaceTimeSurveyLevelupConfig {
    int level = 0;
    int needExp = 0;
};
BOOST_DESCRIBE_STRUCT(SpaceTimeSurveyLevelupConfig, (), (level, needExp))

}  // namespace game
