// The visual effects that buffs keep on their carrier while they last, and whether a unit still holds
// a given buff (a buff that ends itself asks before it removes its type).
#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace game {

class BattleUnit;
class BuffBase;

// An effect of the carrier's battle at `position` that stays until despawned; none without a battle.
engine::Transform* SpawnStayingEffect(const BattleUnit* carrier, const char* name, engine::Vector3 position);
// An effect around the carrier's figure: sized to 1.5 times the figure's height and following its
// skeleton renderer at the figure's centre (the shield and the guard). Errors are logged.
engine::Transform* SpawnAroundFigure(const BattleUnit* carrier, const char* name);
// Back to the pool at once; the reference is cleared.
void DespawnEffect(engine::Ref<engine::Transform>& effect);
// Whether the unit's list holds this very buff.
bool Holds(const BattleUnit* unit, const BuffBase* buff);

}  // namespace game
