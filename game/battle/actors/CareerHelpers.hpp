// What careers and skills read of their unit: worn suits and their values, the living units of both
// sides, the passive level, battle-time waits, and the coloured percentages of their descriptions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"

namespace game {

class BattleBehaviourBase;
class BattleUnit;
enum class EquipmentSuitName : int;

// Whether the member wears the suit at level 2; false for a monster.
bool WearsSuit(const BattleUnit& unit, EquipmentSuitName suit);
// The suit's level-2 value for the member's own rank of it, worn or not; none for a monster or a
// suit without a row.
std::optional<float> SuitValueForRank(const BattleUnit& unit, EquipmentSuitName suit);
// SuitValueForRank when the suit is worn, else none.
std::optional<float> WornSuitValueOf(const BattleUnit& unit, EquipmentSuitName suit);
// The living units of the unit's side, in the battle's order (the unit included while alive).
std::vector<BattleUnit*> LivingAlliesOf(const BattleUnit& unit);
// The living units of the other side, in the battle's order; none outside a battle.
std::vector<BattleUnit*> LivingEnemiesOfUnit(const BattleUnit& unit);
// The unit's career rarity passive level; 0 for a behaviour without a unit.
int PassiveLevelOf(const BattleBehaviourBase& behaviour);
// `milliseconds` of battle time; completes at once outside a battle.
engine::Task<void> BattleWait(BattleUnit& unit, int milliseconds);

// "{0}%" of the value in the colour.
std::string ColoredPercent(float value, engine::Color color);

}  // namespace game
