/*
 * Splits each hit it is given between the carrier and a guardian, then spends a charge. ExtraInit
 * supplies the guardian and percentages that ApplyBuff reads, and can run again to point the same
 * line at another guardian. Running out of charges and the guardian's death both end in
 * RemoveBuff, while OnRemoved clears up the watch, the line and the effect.
 */
#include "game/battle/buffs/GuardAmplification.hpp"

#include <algorithm>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffEffects.hpp"
#include "game/battle/view/ParabolaLine.hpp"
#include "game/data/FormulaValueDefine.hpp"

namespace game {

namespace {
constexpr engine::Color LINE_COLOR{0, 1, 0, 1};
}

void 守护增幅::ExtraInit(BattleUnit* receiver, int transferPercentage, float weakenPercentage) {
    m_Receiver = receiver;
    m_TransferPercentage = transferPercentage;
    m_WeakenPercentage = weakenPercentage;
    // A line from an earlier call is kept; only its end points are set anew below.
    if (!m_Line) {
        const BattleUnit* owner = target ? target : receiver;
        if (engine::Transform* fx = SpawnStayingEffect(owner, LINE_FX, engine::Vector3::Zero())) {
            m_Line = fx->GetGameObject()->GetComponent<ParabolaLine>();
            if (m_Line && m_Line->lineRenderer) m_Line->lineRenderer->SetMaterialColor(LINE_COLOR);
        }
    }
    if (ParabolaLine* line = m_Line.Get()) {
        line->beginPoint = target ? target->moveableTransform() : nullptr;
        line->endPoint = receiver ? receiver->moveableTransform() : nullptr;
    }
    m_ReceiverDeath = receiver ? receiver->onDead.AddListener([this](BattleUnit* sender) { OnReceiverDead(sender); })
                               : engine::Subscription();
}

void 守护增幅::OnAdded() { m_GuardianFX = SpawnAroundFigure(target, GUARDIAN_FX); }

void 守护增幅::OnRemoved() {
    m_ReceiverDeath.Dispose();
    if (ParabolaLine* line = m_Line.Get()) EffectFactory::Despawn(line->GetTransform());
    m_Line.Reset();
    DespawnEffect(m_GuardianFX);
}

void 守护增幅::OnReceiverDead(BattleUnit*) {
    // RemoveBuff is told only the type and the stackable flag, not which object to remove, so the
    // buff first checks that the carrier still holds this one.
    if (Holds(target, this)) target->RemoveBuff(BuffType::守护增幅, stackable);
}

void 守护增幅::ApplyBuff(DamageInfo& damageInfo) {
    constexpr float pointZeroOne = FormulaValueDefine::pointZeroOne;
    if (BattleUnit* receiver = m_Receiver.Get()) {
        const float share = std::clamp(1.0f - m_WeakenPercentage * pointZeroOne, 0.0f, 1.0f);
        // The weakening lowers only the guardian's share. A transfer of 60 with a weakening of 50
        // gives the guardian 30 percent, while the carrier keeps 40, so a part of 1000 leaves the
        // carrier 400.
        const int percent = engine::SaturatingToInt(share * static_cast<float>(m_TransferPercentage));
        BattleUnit* attacker = damageInfo.damageSource.Get();
        if (attacker) {
            const DamageInfo diverted =
                BattleExecuter::CalculateIndirectDamage(attacker, receiver, damageInfo, percent);
            receiver->ApplyDamage(diverted).Forget();
        }
    }
    // The carrier's parts are reduced only now, because the diverted hit is calculated from the
    // full hit.
    const float kept = pointZeroOne * static_cast<float>(100 - m_TransferPercentage);
    damageInfo.physicalDamage = FloatToAmount(kept * AmountToFloat(damageInfo.physicalDamage));
    damageInfo.energyDamage = FloatToAmount(kept * AmountToFloat(damageInfo.energyDamage));
    // Kept as the last step: spending the last charge can remove this buff from its carrier, so no
    // member is read afterwards.
    ModifyValue(-1);
}

void 守护增幅::ModifyValue(std::int64_t delta) {
    BuffBase::ModifyValue(delta);
    if (value < 1 && Holds(target, this)) target->RemoveBuff(BuffType::守护增幅, stackable);
}

}  // namespace game
