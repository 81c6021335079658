// 恢复阵型: recovery formation, an aura that raises its carrier's hp recovery rate by `hpRecover`,
// with "HealGlowFX" at its feet.
#pragma once

#include "game/battle/buffs/FormationBuff.hpp"

namespace game {

class 恢复阵型 final : public FormationBuff {
public:
    static constexpr const char* GLOW_FX = "HealGlowFX";

    explicit 恢复阵型(bool isStackable = false, int limit = 0)
        : FormationBuff(BuffType::恢复阵型, isStackable, limit, GLOW_FX) {}
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;

    // Percentage points of hp recovery added; set by the adder before adding.
    float hpRecover = 0;

private:
    float m_Applied = 0;  // what Applied added, taken back by Restore
};

}  // namespace game
