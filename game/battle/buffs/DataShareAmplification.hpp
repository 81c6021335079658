// 数据分享增幅: data share amplification, given by a 数据分享 to its sharer and receivers. It raises
// both damage additions by `value` points and, by the sharer's career rarity passive level, both
// defences; when the sharer wears the suit 雨中泪 it heals its carrier after each of its turns.
#pragma once

#include <cstdint>

#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class 数据分享增幅 final : public BuffBase {
public:
    explicit 数据分享增幅(bool isStackable = false, int limit = 0)
        : BuffBase(BuffType::数据分享增幅, isStackable, limit) {}
    using BuffBase::Init;
    // The sharer, then the carrier.
    void Init(BattleUnit* sourceUnit, BattleUnit* targetUnit);
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;
    // Starts the suit's heal and returns at once; a dead carrier has its buffs cleared instead. A
    // carrier without member data has no suit rank and is not healed.
    void OnExecuted() override;

    BattleUnit* source = nullptr;

private:
    // What Applied added, taken back by Restore.
    std::int64_t m_PhysicalValue = 0;
    std::int64_t m_EnergyValue = 0;
    float m_DamageAddition = 0;
};

}  // namespace game
