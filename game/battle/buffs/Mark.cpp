/*
 * Lowers defences by the buff's value and damages by the source's passive level, storing each move
 * for the restore step. The two level tables are static because 数据分享增幅 uses them as well.
 */
#include "game/battle/buffs/Mark.hpp"

#include <algorithm>

#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/StatShift.hpp"

namespace game {

int 标记::PhysicalMultiplier(int passiveLevel) {
    if (passiveLevel < 1) return 0;
    // Integer division gives the steps: level 3 yields 3 * 1 = 3, level 4 yields 3 * 2 = 6, and
    // the extra step lifts level 5 to 3 * 3 = 9.
    return 3 * (passiveLevel / 2 + (passiveLevel == 5 ? 1 : 0));
}

int 标记::EnergyMultiplier(int passiveLevel) {
    if (passiveLevel < 1) return 0;
    return 3 * ((passiveLevel + 1) / 2);
}

void 标记::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 标记::OnAttributeApplied(UnitAttribute& attribute) {
    const float percent = static_cast<float>(value);
    m_PDVal = ShiftStat(attribute.physicalDef, -PercentOfStat(attribute.physicalDef, percent));
    m_EDVal = ShiftStat(attribute.energyDef, -PercentOfStat(attribute.energyDef, percent));
    // Without a source or a level only the defences are lowered, and these zeros keep the restore
    // from touching the damages.
    m_PAValue = m_EAValue = 0;
    const int level = source ? std::min(source->careerRarityPassiveLevel, MAX_PASSIVE_LEVEL) : 0;
    if (level < 1) return;
    m_PAValue = ShiftStat(attribute.physicalDamage,
                          -PercentOfStat(attribute.physicalDamage, static_cast<float>(PhysicalMultiplier(level))));
    m_EAValue = ShiftStat(attribute.energyDamage,
                          -PercentOfStat(attribute.energyDamage, static_cast<float>(EnergyMultiplier(level))));
}

void 标记::OnAttributeRestore(UnitAttribute& attribute) {
    UnshiftStat(attribute.physicalDef, m_PDVal);
    UnshiftStat(attribute.energyDef, m_EDVal);
    UnshiftStat(attribute.physicalDamage, m_PAValue);
    UnshiftStat(attribute.energyDamage, m_EAValue);
    m_PDVal = m_EDVal = m_PAValue = m_EAValue = 0;
}

}  // namespace game
