/*
 * Adds up and scales combat statistics and condenses them into one combat power number. Grown
 * stats start as a copy of a base record whose amounts are scaled twice, and combat power is the
 * sum of a hit-point, an attack and a defence part. The mixed variant takes a share of that same
 * attack part off the full power. The formulas round after each float step, so regrouping factors
 * or merging steps can change results.
 */
#include "game/battle/UnitAttribute.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/text/Rounding.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

namespace {
constexpr float UNIT_ATTRIBUTE_HUNDRED = 100.0f;
constexpr float CRI_DAMAGE_DIVISOR = 150.0f;
constexpr float HIT_DIVISOR = 200.0f;
constexpr float PARRY_DIVISOR = 150.0f;
constexpr float HALF = 0.5f;
constexpr float MIXED_ATTACK_SHARE = 0.42f;
constexpr std::uint64_t HP_DIVISOR = 6;

// Turns percentage points into a factor: 25 with divisor 100 gives 1.25, and 0 gives the neutral
// 1. A larger divisor makes a statistic weigh less.
float Percent(float value, float divisor) { return value / divisor + 1.0f; }

// Truncated toward zero; NaN gives 0 and an infinity the largest float, as no integer holds it.
BigInteger TruncateToBigInteger(double value) {
    // Tested first because every comparison with NaN is false, so it would slip past the clamps
    // and the range check below.
    if (std::isnan(value)) return 0;
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    if (value > largest) value = largest;
    if (value < -largest) value = -largest;
    // Within 64 bits the one saturating helper converts; beyond it every double is already whole.
    const double limit = std::ldexp(1.0, 63);
    // The bounds are exclusive: 2^63 itself does not fit a signed 64-bit integer and takes the
    // other path.
    if (value > -limit && value < limit) return BigInteger(engine::SaturatingCast<std::int64_t>(value));
    return BigInteger(std::trunc(value));
}

// Physical or energy part of the attack; criticals and hit are shared by both.
float DamagePart(const UnitAttribute& a, float addition, std::uint64_t damage, float penetration) {
    // With cri 20 and criDamage 75 this is 20 * 1.5 / 100 + 1 = 1.3. With cri 0 it is 1, whatever
    // criDamage holds.
    const float criticalFactor = (a.cri * Percent(a.criDamage, CRI_DAMAGE_DIVISOR)) / UNIT_ATTRIBUTE_HUNDRED + 1.0f;
    // For damage 1000, addition 20, penetration 10, a critical factor of 1.3 and hit 20, this is
    // 1000 * 1.2 * 1.1 * 1.3 * 1.1 * 0.5, about 943.8.
    return ((((Percent(addition, UNIT_ATTRIBUTE_HUNDRED) * AmountToFloat(damage)) * Percent(penetration, UNIT_ATTRIBUTE_HUNDRED)) * criticalFactor) *
            Percent(a.hit, HIT_DIVISOR)) *
           HALF;
}
}  // namespace

// A float holds 24 significant bits, so large amounts lose their low digits: 16777217 becomes
// 16777216.
float AmountToFloat(std::uint64_t amount) { return static_cast<float>(static_cast<double>(amount)); }

std::uint64_t FloatToAmount(float value) { return engine::SaturatingCast<std::uint64_t>(value); }

int WrappingAdd(int a, int b) {
    // Unsigned arithmetic wraps by definition, while signed overflow is undefined: 2147483647 + 1
    // gives -2147483648 here.
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

UnitAttribute& UnitAttribute::Reset() {
    *this = UnitAttribute{};
    return *this;
}

UnitAttribute& UnitAttribute::Append(const UnitAttribute* other) { return other ? Append(*other) : *this; }

UnitAttribute& UnitAttribute::Append(const UnitAttribute& other) {
    // Percentage fields add as points and do not compound: 10 and 15 give 25.
    hp += other.hp;
    physicalDamage += other.physicalDamage;
    physicalDamageAddition += other.physicalDamageAddition;
    physicalDef += other.physicalDef;
    physicalDamageReduce += other.physicalDamageReduce;
    physicalPenetration += other.physicalPenetration;
    energyDamage += other.energyDamage;
    energyDamageAddition += other.energyDamageAddition;
    energyDef += other.energyDef;
    energyDamageReduce += other.energyDamageReduce;
    energyPenetration += other.energyPenetration;
    speed = WrappingAdd(speed, other.speed);
    cri += other.cri;
    criDamage += other.criDamage;
    dodge += other.dodge;
    hit += other.hit;
    damageReflection += other.damageReflection;
    hpRecover += other.hpRecover;
    parry += other.parry;
    return *this;
}

UnitAttribute& UnitAttribute::Growth(float growthRate) {
    // Each amount is truncated on its own, so 15 at a rate of 1.5 becomes 22.
    for (std::uint64_t* amount : {&hp, &physicalDamage, &energyDamage, &physicalDef, &energyDef})
        *amount = FloatToAmount(growthRate * AmountToFloat(*amount));
    return *this;
}

float UnitAttribute::AttackPart() const {
    return DamagePart(*this, physicalDamageAddition, physicalDamage, physicalPenetration) +
           DamagePart(*this, energyDamageAddition, energyDamage, energyPenetration);
}

BigInteger UnitAttribute::CalculateCE() const {
    // `hp / HP_DIVISOR` is an integer division made before the conversion, so 1000 hit points
    // count as 166.
    const float hpPart =
        (Percent(damageReflection, UNIT_ATTRIBUTE_HUNDRED) * AmountToFloat(hp / HP_DIVISOR)) * Percent(hpRecover, UNIT_ATTRIBUTE_HUNDRED);
    // Each reduction scales only its own defence, then dodge and parry scale the sum. Defences 100
    // and 50 with reductions 10 and 0, dodge 20 and parry 15 give (110 + 50) * 1.2 * 1.1, about
    // 211.2.
    const float defencePart = ((Percent(physicalDamageReduce, UNIT_ATTRIBUTE_HUNDRED) * AmountToFloat(physicalDef) +
                                Percent(energyDamageReduce, UNIT_ATTRIBUTE_HUNDRED) * AmountToFloat(energyDef)) *
                               Percent(dodge, UNIT_ATTRIBUTE_HUNDRED)) *
                              Percent(parry, PARRY_DIVISOR);
    const float total = (hpPart + AttackPart()) + defencePart;
    return TruncateToBigInteger(static_cast<double>(total));
}

BigInteger UnitAttribute::CalculateMixedCE() const {
    const float share = AttackPart() * MIXED_ATTACK_SHARE;
    // Both terms are truncated before the subtraction: a total of 200.2 and a share of 42.5 give
    // 200 - 42 = 158, not 157.
    return CalculateCE() - TruncateToBigInteger(static_cast<double>(share));
}

void UnitAttribute::CalculateAttributeGrowth(const UnitAttribute& baseAttribute, int level, int rarity,
                                             UnitAttribute& attribute) {
    // `attribute` must be a different object from `baseAttribute`, as the reset would otherwise
    // zero the base before it is read.
    attribute.Reset().Append(baseAttribute);
    attribute.Growth(ConfigLoader::GetLevelGrowth(level));
    // Growth truncates after each step, so the two rates cannot be multiplied first: 5 at 1.5
    // twice gives 7, then 10, whereas 5 * 2.25 would give 11.
    attribute.Growth(ConfigLoader::GetRarityGrowth(rarity));
}

}  // namespace game
