// Base stats of armor equipment by sub-type and rank.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct ArmorRankAttributeConfig {
    ArmorType armorType{};
    int rank = 0;
    UnitAttribute baseAttribute;
};
BOOST_DESCRIBE_STRUCT(ArmorRankAttributeConfig, (), (armorType, rank, baseAttribute))

}  // namespace game
