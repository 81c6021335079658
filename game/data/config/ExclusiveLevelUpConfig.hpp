// Experience from one exclusive-gear level to the next; entry q - 3 for rarity q.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/EquipmentLevelUpConfig.hpp"

namespace game {

struct ExclusiveLevelUpConfig : EquipmentLevelUpConfig {};
BOOST_DESCRIBE_STRUCT(ExclusiveLevelUpConfig, (EquipmentLevelUpConfig), ())

}  // namespace game
