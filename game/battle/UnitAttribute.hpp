// The one record of combat statistics: a unit's live stats, a member's computed stats, an item's or a
// base row's stats. Amounts are unsigned 64-bit, `speed` is 32-bit, the rest are percentage points.
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "game/ui/BigInteger.hpp"

namespace game {

struct UnitAttribute {
    // Every field to zero.
    UnitAttribute& Reset();
    // Adds every field of `other`; amounts and speed wrap as their integer types do.
    UnitAttribute& Append(const UnitAttribute& other);
    UnitAttribute& Append(const UnitAttribute* other);  // null: unchanged
    // Multiplies the five amounts in single precision, truncated; the other fields stay.
    UnitAttribute& Growth(float growthRate);

    // Combat power, formed in single precision in the order of its formula.
    BigInteger CalculateCE() const;
    // Combat power of a mixed-damage unit: 42 % of the attack part is taken off.
    BigInteger CalculateMixedCE() const;

    // `attribute` := `baseAttribute` grown by the level growth, then by the rarity growth.
    static void CalculateAttributeGrowth(const UnitAttribute& baseAttribute, int level, int rarity,
                                         UnitAttribute& attribute);

    std::uint64_t hp = 0;
    std::uint64_t physicalDamage = 0;
    float physicalDamageAddition = 0;
    std::uint64_t physicalDef = 0;
    float physicalDamageReduce = 0;
    float physicalPenetration = 0;
    std::uint64_t energyDamage = 0;
    float energyDamageAddition = 0;
    std::uint64_t energyDef = 0;
    float energyDamageReduce = 0;
    float energyPenetration = 0;
    int speed = 0;
    float cri = 0;
    float criDamage = 0;
    float dodge = 0;
    float hit = 0;
    float damageReflection = 0;
    float hpRecover = 0;
    float parry = 0;

private:
    float AttackPart() const;
};
BOOST_DESCRIBE_STRUCT(UnitAttribute, (),
                      (hp, physicalDamage, physicalDamageAddition, physicalDef, physicalDamageReduce,
                       physicalPenetration, energyDamage, energyDamageAddition, energyDef, energyDamageReduce,
                       energyPenetration, speed, cri, criDamage, dodge, hit, damageReflection, hpRecover, parry))

// The amount as a double, then as a float: two roundings to nearest, as the formulas are pinned to.
float AmountToFloat(std::uint64_t amount);
// A float result back to an amount: truncated toward zero, saturating.
std::uint64_t FloatToAmount(float value);
// 32-bit addition that wraps instead of overflowing.
int WrappingAdd(int a, int b);

}  // namespace game
