// Base stats of ornament equipment by sub-type and rank.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct OrnamentRankAttributeConfig {
    OrnamentType ornamentType{};
    int rank = 0;
    UnitAttribute baseAttribute;
};
BOOST_DESCRIBE_STRUCT(OrnamentRankAttributeConfig, (), (ornamentType, rank, baseAttribute))

}  // namespace game
