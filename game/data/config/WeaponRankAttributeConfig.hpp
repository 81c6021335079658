// Base stats of weapon equipment by sub-type and rank.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct WeaponRankAttributeConfig {
    WeaponType weaponType{};
    int rank = 0;
    UnitAttribute baseAttribute;
};
BOOST_DESCRIBE_STRUCT(WeaponRankAttributeConfig, (), (weaponType, rank, baseAttribute))

}  // namespace game
