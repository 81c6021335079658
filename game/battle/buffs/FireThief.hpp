// 盗火者: fire thief, one buff of a pair. On the thief (its source is itself) it adds the stolen
// damages; on the victim it takes them away.
#pragma once

#include <cstdint>

#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class 盗火者 final : public BuffBase {
public:
    explicit 盗火者(bool isStackable = false, int limit = 0) : BuffBase(BuffType::盗火者, isStackable, limit) {}
    bool showIcon() const override { return false; }
    using BuffBase::Init;
    // The thief, then the carrier (the thief again, or its victim).
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    // The physical and energy damage that moves from the victim to the thief.
    void SetValues(std::uint64_t pDamge, std::uint64_t eDamge);
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;

    BattleUnit* source = nullptr;

private:
    std::uint64_t m_EVal = 0;
    std::uint64_t m_PVal = 0;
    // The moves Applied made, given back by Restore.
    std::int64_t m_PShifted = 0;
    std::int64_t m_EShifted = 0;
};

}  // namespace game
