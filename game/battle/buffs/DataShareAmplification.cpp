/*
 * Applies a sharer's bonus to one unit and remembers what it added, so that restoring takes back
 * those amounts even if the value or the stats have changed since. The defence part borrows the
 * level table of 标记, there used to lower stats and here to raise them. Separately, each execution
 * starts a detached heal that works on references to the two units and not on the buff.
 */
#include "game/battle/buffs/DataShareAmplification.hpp"

#include <algorithm>

#include "engine/async/Task.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/Mark.hpp"
#include "game/battle/buffs/StatShift.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"

namespace game {

namespace {
// Holds only the units, so the buff may leave while the heal runs.
engine::Task<void> SuitHealAsync(engine::Ref<BattleUnit> carrier, engine::Ref<BattleUnit> sharer) {
    BattleUnit* unit = carrier.Get();
    if (!unit) co_return;
    if (unit->isDead()) {
        unit->ClearBuffs();
        co_return;
    }
    constexpr EquipmentSuitName SUIT = EquipmentSuitName::雨中泪;
    const BattleUnit* giver = sharer.Get();
    if (!giver || !giver->characterData || !unit->characterData ||
        !giver->characterData->CheckSuitAvailable(SUIT, EquipmentSuitBuffLevel::Level2))
        co_return;
    const auto config = ConfigLoader::GetEquipmentSuitConfigByName(SUIT);
    if (!config) co_return;
    // The sharer's suit decides whether there is a heal, but the carrier's own suit rank decides
    // its size. The suit value counts as a percentage of the carrier's maximum HP: 5 with 2000 HP
    // heals 100.
    const float suitValue = config->GetSuitValueByRank(unit->characterData->GetSuitRank(SUIT));
    const std::uint64_t heal = FloatToAmount(suitValue * FormulaValueDefine::pointZeroOne * AmountToFloat(unit->maxHp));
    auto healing = unit->ApplyHeal(heal, false, false);
    co_await healing;
}
}  // namespace

void 数据分享增幅::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 数据分享增幅::OnAttributeApplied(UnitAttribute& attribute) {
    m_DamageAddition = static_cast<float>(value);
    attribute.physicalDamageAddition += m_DamageAddition;
    attribute.energyDamageAddition += m_DamageAddition;
    // Cleared before the early return, so that a restore after an application without a defence
    // bonus gives back zero and not an older amount.
    m_PhysicalValue = m_EnergyValue = 0;
    // A missing source counts as level 0, and levels above 5 count as 5. Level 3, for example,
    // raises physical defence by 3 percent and energy defence by 6.
    const int level = source ? std::min(source->careerRarityPassiveLevel, 标记::MAX_PASSIVE_LEVEL) : 0;
    if (level < 1) return;
    m_PhysicalValue = ShiftStat(attribute.physicalDef,
                                PercentOfStat(attribute.physicalDef, static_cast<float>(标记::PhysicalMultiplier(level))));
    m_EnergyValue = ShiftStat(attribute.energyDef,
                              PercentOfStat(attribute.energyDef, static_cast<float>(标记::EnergyMultiplier(level))));
}

void 数据分享增幅::OnAttributeRestore(UnitAttribute& attribute) {
    attribute.physicalDamageAddition -= m_DamageAddition;
    attribute.energyDamageAddition -= m_DamageAddition;
    UnshiftStat(attribute.physicalDef, m_PhysicalValue);
    UnshiftStat(attribute.energyDef, m_EnergyValue);
    m_DamageAddition = 0;
    m_PhysicalValue = m_EnergyValue = 0;
}

void 数据分享增幅::OnExecuted() {
    SuitHealAsync(engine::Ref<BattleUnit>(target), engine::Ref<BattleUnit>(source)).Forget();
}

}  // namespace game
