/*
 * Slows and weakens the carrier only when the source is the frost member, while the frozen effect
 * is spawned for any source. Both the execution step and each application of the attributes
 * refresh the effect's layers from the rounds left. The stat losses are stored as signed amounts,
 * which the restore step undoes.
 */
#include "game/battle/buffs/DeepFreeze.hpp"

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/StatShift.hpp"
#include "game/data/CharacterData.hpp"

namespace game {

namespace {
constexpr int SHALLOW_LAYER = 2;
constexpr int DEEP_LAYER = 3;

// The exclusive value of the frost member that gave the buff; 0 for any other source.
float FrostValue(const BattleUnit* source) {
    // The zero returned here makes OnAttributeApplied leave the stats alone.
    if (!source || !source->characterData || source->characterData->id != 极寒::FROST_MEMBER_ID) return 0;
    return source->characterData->GetExclusiveValue();
}
}  // namespace

void 极寒::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 极寒::OnAdded() {
    BuffBase::OnAdded();
    if (target && target->battleExecuter)
        m_FrozenFX = target->battleExecuter->SpawnEffect(FROZEN_FX, target->GetHitPosition(), 0);
}

void 极寒::OnRemoved() {
    BuffBase::OnRemoved();
    EffectFactory::Despawn(m_FrozenFX.Get());
    m_FrozenFX.Reset();
}

void 极寒::OnExecuted() { RefreshLayers(); }

void 极寒::RefreshLayers() {
    engine::Transform* fx = m_FrozenFX.Get();
    // The attributes can be applied before OnAdded has spawned the effect, so a refresh without
    // one is normal.
    if (!fx) return;
    // The child count is checked first because the child is fetched by index. With 3 rounds left
    // both layers show, with 2 only the shallow one, and with 1 neither.
    if (fx->ChildCount() > SHALLOW_LAYER) fx->GetChild(SHALLOW_LAYER)->GetGameObject()->SetActive(leftRound > 1);
    if (fx->ChildCount() > DEEP_LAYER) fx->GetChild(DEEP_LAYER)->GetGameObject()->SetActive(leftRound > 2);
}

void 极寒::OnAttributeApplied(UnitAttribute& attribute) {
    RefreshLayers();
    // Reset before the early return, so that Restore has nothing to give back when no stat was
    // moved.
    m_PhysicalValue = m_EnergyValue = m_SpeedValue = 0;
    const float x = FrostValue(source);
    if (x <= 0) return;
    // The percentage is taken from the current stat and passed on negated: with x at 10, a defence
    // of 1000 moves by -100.
    m_PhysicalValue = ShiftStat(attribute.physicalDef, -PercentOfStat(attribute.physicalDef, x));
    m_EnergyValue = ShiftStat(attribute.energyDef, -PercentOfStat(attribute.energyDef, x));
    m_SpeedValue = ShiftStat(attribute.speed, -PercentOfStat(attribute.speed, x));
}

void 极寒::OnAttributeRestore(UnitAttribute& attribute) {
    UnshiftStat(attribute.physicalDef, m_PhysicalValue);
    UnshiftStat(attribute.energyDef, m_EnergyValue);
    UnshiftStat(attribute.speed, m_SpeedValue);
    m_PhysicalValue = m_EnergyValue = m_SpeedValue = 0;
}

}  // namespace game
