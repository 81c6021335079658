// Small rules the reload careers share: the value of a worn suit, the passive rate of the career's
// own table, and the buff-free roll of a unit's battle.
#pragma once

#include <optional>

#include "game/equipment/EquipmentSuitConfig.hpp"

namespace game {

class BattleUnit;

namespace reload_career {

// The level-2 value of a suit the unit's member wears at level 2, for its suit rank; none for a
// monster, a suit not worn or a suit without a row.
std::optional<float> WornSuitValue(const BattleUnit& unit, EquipmentSuitName suit);
// 0.01 x 2p, plus 0.02 at p 5; 0 at p 0 and below.
float PassiveRate(int passiveLevel);

}  // namespace reload_career
}  // namespace game
