// One possible enemy line-up of the TA04 travel battle; only the six positions are read.
#pragma once

#include "game/data/config/MonsterSpawnConfig.hpp"

namespace game {

struct TA04TravelBattleSpawnConfig : MonsterSpawnConfig {};
BOOST_DESCRIBE_STRUCT(TA04TravelBattleSpawnConfig, (MonsterSpawnConfig), ())

}  // namespace game
