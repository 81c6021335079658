// A commander skill: unlock level, energy cost and parameters.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct CommanderSkillConfig {
    CommanderSkillType skillType{};
    int unlockLevel = 0;
    int energyCost = 0;
    std::vector<int> skillParams;
};
BOOST_DESCRIBE_STRUCT(CommanderSkillConfig, (), (skillType, unlockLevel, energyCost, skillParams))

}  // namespace game
