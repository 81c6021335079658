/*
 * Spawns the glow before the base class's add step and despawns it before the base class's remove
 * step.
 */
#include "game/battle/buffs/FormationBuff.hpp"

#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffEffects.hpp"

namespace game {

void FormationBuff::OnAdded() {
    if (target) m_GlowFX = SpawnStayingEffect(target, m_GlowName, target->GetFootPosition());
    BuffBase::OnAdded();
}

void FormationBuff::OnRemoved() {
    DespawnEffect(m_GlowFX);
    BuffBase::OnRemoved();
}

}  // namespace game
