/*
 * Adds the recovery rate and remembers that amount, so a change of `hpRecover` in between leaves
 * the restore exact.
 */
#include "game/battle/buffs/RecoveryFormation.hpp"

#include "game/battle/UnitAttribute.hpp"

namespace game {

void 恢复阵型::OnAttributeApplied(UnitAttribute& attribute) {
    m_Applied = hpRecover;
    attribute.hpRecover += m_Applied;
}

void 恢复阵型::OnAttributeRestore(UnitAttribute& attribute) {
    attribute.hpRecover -= m_Applied;
    m_Applied = 0;
}

}  // namespace game
