// 坚守阵型: hold formation, an aura that raises both defences of its carrier by `value` percent,
// with "DefGlowFX" at its feet.
#pragma once

#include <cstdint>

#include "game/battle/buffs/FormationBuff.hpp"

namespace game {

class 坚守阵型 final : public FormationBuff {
public:
    static constexpr const char* GLOW_FX = "DefGlowFX";

    explicit 坚守阵型(bool isStackable = false, int limit = 0)
        : FormationBuff(BuffType::坚守阵型, isStackable, limit, GLOW_FX) {}
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;

private:
    // The moves Applied made, given back by Restore.
    std::int64_t m_EVal = 0;
    std::int64_t m_PVal = 0;
};

}  // namespace game
