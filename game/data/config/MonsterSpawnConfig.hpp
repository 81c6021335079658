// A monster wave: the stat factor, level and rarity, and the monster on each battle position.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"

namespace game {

struct MonsterSpawnConfig {
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    // Positions 0 to 5 give position1 to position6; any other index gives 0.
    int operator[](int index) const;

    float attrRate = 0;  // factor on the monsters' stats
    int level = 0;
    int rarity = 0;
    int position1 = 0;  // MonsterConfig id; 0 leaves the position empty
    int position2 = 0;
    int position3 = 0;
    int position4 = 0;
    int position5 = 0;
    int position6 = 0;
};
BOOST_DESCRIBE_STRUCT(MonsterSpawnConfig, (),
                      (attrRate, level, rarity, position1, position2, position3, position4, position5, position6))

}  // namespace game
