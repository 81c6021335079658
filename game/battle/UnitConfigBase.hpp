// The columns shared by character and monster table rows.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/battle/skills/SkillType.hpp"
#include "game/data/config/Career.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct UnitConfigBase {
    int id = 0;
    std::string name;  // a translation key
    int rarity = 0;
    Career career{};
    RaceType raceType{};
    Personality personality{};
    SkillType skill{};
};
BOOST_DESCRIBE_STRUCT(UnitConfigBase, (), (id, name, rarity, career, raceType, personality, skill))

}  // namespace game
