// 标记: mark. Takes `value` percent of the carrier's defences and, by its source's career rarity
// passive level, a share of its damages.
#pragma once

#include <cstdint>

#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class 标记 final : public BuffBase {
public:
    explicit 标记(bool isStackable = false, int limit = 0) : BuffBase(BuffType::标记, isStackable, limit) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
    using BuffBase::Init;
    // The marking unit, then the carrier.
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;

    // Percent of physical and energy stats a career rarity passive level gives (0 below level 1):
    // 0, 3, 3, 6, 9 and 3, 3, 6, 6, 9 for levels 1 to 5.
    static int PhysicalMultiplier(int passiveLevel);
    static int EnergyMultiplier(int passiveLevel);
    static constexpr int MAX_PASSIVE_LEVEL = 5;

    BattleUnit* source = nullptr;

private:
    // The moves Applied made, given back by Restore.
    std::int64_t m_PDVal = 0;
    std::int64_t m_EDVal = 0;
    std::int64_t m_PAValue = 0;
    std::int64_t m_EAValue = 0;
};

}  // namespace game
