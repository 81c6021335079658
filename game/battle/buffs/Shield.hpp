// 护盾: shield. Absorbs hits on its carrier up to its value (a rule of the battle core), showing each
// absorbed amount in grey; when the caster is member 60001 with exclusive gear, its end leaves the
// caster an energy damage amplification.
#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class 护盾 final : public BuffBase {
public:
    static constexpr const char* SHIELD_FX = "ShieldFX";
    static constexpr const char* SHIELD_SOUND = "ShieldDefence";
    static constexpr int CASTER_MEMBER_ID = 60001;

    explicit 护盾(bool isStackable = false, int limit = 0) : BuffBase(BuffType::护盾, isStackable, limit) {}
    bool showIcon() const override { return false; }
    using BuffBase::Init;
    // The caster, then the carrier.
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    // "ShieldFX" around the carrier's figure until the shield ends.
    void OnAdded() override;
    void OnRemoved() override;
    // `delta` is minus an absorbed amount: sound, grey number, and the end of the shield when it is spent.
    void ModifyValue(std::int64_t delta) override;
    engine::Transform* shieldFX() const { return m_ShieldFX.Get(); }

    BattleUnit* source = nullptr;

private:
    engine::Ref<engine::Transform> m_ShieldFX;
};

}  // namespace game
