#include "game/battle/buffs/GuardAmplification.hpp"

#include <algorithm>

#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/data/FormulaValueDefine.hpp"

namespace game {

void 守护增幅::ExtraInit(BattleUnit* receiver, int transferPercentage, float weakenPercentage) {
    m_Receiver = receiver;
    m_TransferPercentage = transferPercentage;
    m_WeakenPercentage = weakenPercentage;
}

void 守护增幅::ApplyBuff(DamageInfo& damageInfo) {
    constexpr float pointZeroOne = FormulaValueDefine::pointZeroOne;
    if (BattleUnit* receiver = m_Receiver.Get()) {
        const float share = std::clamp(1.0f - m_WeakenPercentage * pointZeroOne, 0.0f, 1.0f);
        const int percent = engine::SaturatingToInt(share * static_cast<float>(m_TransferPercentage));
        BattleUnit* attacker = damageInfo.damageSource.Get();
        if (attacker) {
            const DamageInfo diverted =
                BattleExecuter::CalculateIndirectDamage(attacker, receiver, damageInfo, percent);
            receiver->ApplyDamage(diverted).Forget();
        }
    }
    const float kept = pointZeroOne * static_cast<float>(100 - m_TransferPercentage);
    damageInfo.physicalDamage = FloatToAmount(kept * AmountToFloat(damageInfo.physicalDamage));
    damageInfo.energyDamage = FloatToAmount(kept * AmountToFloat(damageInfo.energyDamage));
    ModifyValue(-1);
}

void 守护增幅::ModifyValue(std::int64_t delta) {
    BuffBase::ModifyValue(delta);
    if (value < 1 && target) target->RemoveBuff(BuffType::守护增幅, false);
}

}  // namespace game
