// The buffs that only raise or lower one statistic of their holder while they last: rate buffs add
// their value in percentage points to a rate, amount buffs move a stat by a percentage of its amount.
#pragma once

#include <cstdint>

#include "game/battle/UnitAttribute.hpp"
#include "game/battle/buffs/BuffBase.hpp"

namespace game {

class RateBuff : public BuffBase {
public:
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;

protected:
    RateBuff(BuffType type, bool isStackable, int limit, float UnitAttribute::*rate, bool raises)
        : BuffBase(type, isStackable, limit), m_Rate(rate), m_Raises(raises) {}

private:
    float UnitAttribute::*m_Rate;
    bool m_Raises;
};

// `Amount` is std::uint64_t for damage and defence, int for speed.
template <class Amount>
class AmountBuff : public BuffBase {
public:
    // m_Val = truncate(0.01 x stat x value) in single precision, then moved into the stat; never past
    // the stat's range, so that the restore gives back exactly what was moved.
    void OnAttributeApplied(UnitAttribute& attribute) override;
    void OnAttributeRestore(UnitAttribute& attribute) override;
    Amount appliedAmount() const { return m_Val; }

protected:
    AmountBuff(BuffType type, bool isStackable, int limit, Amount UnitAttribute::*stat, bool raises)
        : BuffBase(type, isStackable, limit), m_Stat(stat), m_Raises(raises) {}

    // What the last Applied added or took away.
    Amount m_Val = 0;

private:
    Amount UnitAttribute::*m_Stat;
    bool m_Raises;
    // A negative value turns the change around; the restore follows what Applied did.
    bool m_Lowered = false;
};

extern template class AmountBuff<std::uint64_t>;
extern template class AmountBuff<int>;

class 命中率上升 final : public RateBuff {
public:
    explicit 命中率上升(bool isStackable = false, int limit = 0)
        : RateBuff(BuffType::命中率上升, isStackable, limit, &UnitAttribute::hit, true) {}
};

class 命中率下降 final : public RateBuff {
public:
    explicit 命中率下降(bool isStackable = false, int limit = 0)
        : RateBuff(BuffType::命中率下降, isStackable, limit, &UnitAttribute::hit, false) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

class 暴击率上升 final : public RateBuff {
public:
    explicit 暴击率上升(bool isStackable = false, int limit = 0)
        : RateBuff(BuffType::暴击率上升, isStackable, limit, &UnitAttribute::cri, true) {}
};

class 闪避率上升 final : public RateBuff {
public:
    explicit 闪避率上升(bool isStackable = false, int limit = 0)
        : RateBuff(BuffType::闪避率上升, isStackable, limit, &UnitAttribute::dodge, true) {}
};

class 物理伤害增幅 final : public AmountBuff<std::uint64_t> {
public:
    explicit 物理伤害增幅(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::物理伤害增幅, isStackable, limit, &UnitAttribute::physicalDamage, true) {}
};

class 物理伤害削弱 final : public AmountBuff<std::uint64_t> {
public:
    explicit 物理伤害削弱(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::物理伤害削弱, isStackable, limit, &UnitAttribute::physicalDamage, false) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

class 物理防御增幅 final : public AmountBuff<std::uint64_t> {
public:
    explicit 物理防御增幅(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::物理防御增幅, isStackable, limit, &UnitAttribute::physicalDef, true) {}
};

class 物理防御削弱 final : public AmountBuff<std::uint64_t> {
public:
    explicit 物理防御削弱(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::物理防御削弱, isStackable, limit, &UnitAttribute::physicalDef, false) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

class 能量伤害增幅 final : public AmountBuff<std::uint64_t> {
public:
    explicit 能量伤害增幅(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::能量伤害增幅, isStackable, limit, &UnitAttribute::energyDamage, true) {}
};

class 能量伤害削弱 final : public AmountBuff<std::uint64_t> {
public:
    explicit 能量伤害削弱(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::能量伤害削弱, isStackable, limit, &UnitAttribute::energyDamage, false) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

class 能量防御增幅 final : public AmountBuff<std::uint64_t> {
public:
    explicit 能量防御增幅(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::能量防御增幅, isStackable, limit, &UnitAttribute::energyDef, true) {}
};

class 能量防御削弱 final : public AmountBuff<std::uint64_t> {
public:
    explicit 能量防御削弱(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::能量防御削弱, isStackable, limit, &UnitAttribute::energyDef, false) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

class 速度上升 final : public AmountBuff<int> {
public:
    explicit 速度上升(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::速度上升, isStackable, limit, &UnitAttribute::speed, true) {}
};

class 速度下降 final : public AmountBuff<int> {
public:
    explicit 速度下降(bool isStackable = false, int limit = 0)
        : AmountBuff(BuffType::速度下降, isStackable, limit, &UnitAttribute::speed, false) {}
    BuffCategory buffCategory() const override { return BuffCategory::Debuff; }
};

}  // namespace game
