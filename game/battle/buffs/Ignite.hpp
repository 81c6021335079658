// 点燃: ignite. After each of the carrier's turns it burns the carrier with a hit of `value` percent
// of its source's physical damage, computed with the source's attributes.
#pragma once

#include "game/battle/buffs/BuffBase.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class 点燃 final : public BuffBase {
public:
    static constexpr const char* FIRE_FX = "DebuffFireFX";

    explicit 点燃(bool isStackable = false, int limit = 0) : BuffBase(BuffType::点燃, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
    using BuffBase::Init;
    // The unit that set the fire, then the carrier.
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    // The kind of the burn: that of the hit that set the fire.
    void SetDamageType(DamageType dmgType) { m_DamageType = dmgType; }
    DamageType damageType() const { return m_DamageType; }
    // Starts the burn and returns at once; a dead carrier has its buffs cleared instead. An ignite
    // without a source does not burn.
    void OnExecuted() override;

    BattleUnit* source = nullptr;

private:
    DamageType m_DamageType = DamageType::物理;
};

}  // namespace game
