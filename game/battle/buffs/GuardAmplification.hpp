// 守护增幅: the carrier's hits are partly diverted to a guardian unit, one hit per charge.
#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

struct DamageInfo;

class 守护增幅 : public BuffBase {
public:
    explicit 守护增幅(bool isStackable = false, int limit = 0) : BuffBase(BuffType::守护增幅, isStackable, limit) {}

    // The guardian and the shares; called after Init and before adding, also on a buff carried already.
    void ExtraInit(BattleUnit* receiver, int transferPercentage, float weakenPercentage);
    // Sends the guardian an indirect hit of the weakened share, leaves the carrier the rest of each
    // part and uses one charge. `damageInfo` is the carrier's hit, changed in place.
    virtual void ApplyBuff(DamageInfo& damageInfo);
    // The guard ends with its last charge.
    void ModifyValue(std::int64_t delta) override;

    BattleUnit* receiver() const { return m_Receiver.Get(); }

private:
    engine::Ref<BattleUnit> m_Receiver;
    int m_TransferPercentage = 0;
    float m_WeakenPercentage = 0;
};

}  // namespace game
