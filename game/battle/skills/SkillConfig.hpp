// The skill table as the skills read it: base values and what each skill level adds.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/battle/skills/SkillType.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/SkillAddition.hpp"

namespace game {

// One row per skill type (table "SkillConfig"); the order and meaning of `values` belong to each skill.
struct SkillConfig {
    SkillType skillType{};
    DamageType damageType = DamageType::无;
    std::vector<int> values;
    SkillAddition addition1;
    SkillAddition addition2;
};
BOOST_DESCRIBE_STRUCT(SkillConfig, (), (skillType, damageType, values, addition1, addition2))

}  // namespace game
