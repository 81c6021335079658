// 守护增幅: the carrier's hits are partly diverted to a guardian unit, one hit per charge, drawn as
// a green line from the carrier to the guardian. The guard ends with its last charge, its rounds, or
// the death of its current guardian.
#pragma once

#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

struct DamageInfo;
class ParabolaLine;

class 守护增幅 : public BuffBase {
public:
    static constexpr const char* GUARDIAN_FX = "GuardianFX";
    static constexpr const char* LINE_FX = "ParabolaLineFX";

    explicit 守护增幅(bool isStackable = false, int limit = 0) : BuffBase(BuffType::守护增幅, isStackable, limit) {}
    bool showIcon() const override { return false; }

    // The guardian and the shares; called after Init and before adding, also on a buff carried already.
    // Draws the line to the guardian and watches its death; a new guardian replaces the old one's
    // watch, so only the current guardian's death ends the guard.
    void ExtraInit(BattleUnit* receiver, int transferPercentage, float weakenPercentage);
    // Sends the guardian an indirect hit of the weakened share, leaves the carrier the rest of each
    // part and uses one charge. `damageInfo` is the carrier's hit, changed in place.
    virtual void ApplyBuff(DamageInfo& damageInfo);
    // The guard ends with its last charge.
    void ModifyValue(std::int64_t delta) override;
    // "GuardianFX" around the carrier's figure until the guard ends.
    void OnAdded() override;
    // Drops the death watch, the line and the effect.
    void OnRemoved() override;
    // The guardian's death ends the guard.
    void OnReceiverDead(BattleUnit* sender);

    BattleUnit* receiver() const { return m_Receiver.Get(); }
    ParabolaLine* line() const { return m_Line.Get(); }
    engine::Transform* guardianFX() const { return m_GuardianFX.Get(); }

private:
    engine::Ref<engine::Transform> m_GuardianFX;
    engine::Ref<ParabolaLine> m_Line;
    engine::Ref<BattleUnit> m_Receiver;
    int m_TransferPercentage = 0;
    float m_WeakenPercentage = 0;
    engine::Subscription m_ReceiverDeath;
};

}  // namespace game
