/*
 * Raises both defences by a percentage and keeps the amounts moved for the restore step.
 */
#include "game/battle/buffs/HoldFormation.hpp"

#include "game/battle/UnitAttribute.hpp"
#include "game/battle/buffs/StatShift.hpp"

namespace game {

void 坚守阵型::OnAttributeApplied(UnitAttribute& attribute) {
    const float percent = static_cast<float>(value);
    // A value of 20 on a defence of 1000 asks for a rise of 200.
    m_EVal = ShiftStat(attribute.energyDef, PercentOfStat(attribute.energyDef, percent));
    m_PVal = ShiftStat(attribute.physicalDef, PercentOfStat(attribute.physicalDef, percent));
}

void 坚守阵型::OnAttributeRestore(UnitAttribute& attribute) {
    UnshiftStat(attribute.energyDef, m_EVal);
    UnshiftStat(attribute.physicalDef, m_PVal);
    m_EVal = m_PVal = 0;
}

}  // namespace game
