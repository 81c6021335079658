/*
 * Turns two unsigned amounts into a gain or a loss, depending on which side of the pair carries
 * the buff. SetValues has to come before the attributes are applied, as the amounts start at zero.
 */
#include "game/battle/buffs/FireThief.hpp"

#include <algorithm>
#include <limits>

#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/StatShift.hpp"

namespace game {

namespace {
// An amount as a signed change, saturating; negated when the carrier is the victim.
std::int64_t Change(std::uint64_t amount, bool gains) {
    // Capped at the largest signed value before the cast, so the result cannot wrap and its
    // negation still fits.
    const auto magnitude = static_cast<std::int64_t>(
        std::min<std::uint64_t>(amount, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
    return gains ? magnitude : -magnitude;
}
}  // namespace

void 盗火者::Init(BattleUnit* sourceUnit, BattleUnit* targetUnit) {
    source = sourceUnit;
    BuffBase::Init(targetUnit);
}

void 盗火者::SetValues(std::uint64_t pDamge, std::uint64_t eDamge) {
    m_PVal = pDamge;
    m_EVal = eDamge;
}

void 盗火者::OnAttributeApplied(UnitAttribute& attribute) {
    // With a physical amount of 300, the thief's own buff asks for a shift of +300 and the
    // victim's for -300.
    const bool thief = target == source;
    m_PShifted = ShiftStat(attribute.physicalDamage, Change(m_PVal, thief));
    m_EShifted = ShiftStat(attribute.energyDamage, Change(m_EVal, thief));
}

void 盗火者::OnAttributeRestore(UnitAttribute& attribute) {
    UnshiftStat(attribute.physicalDamage, m_PShifted);
    UnshiftStat(attribute.energyDamage, m_EShifted);
    m_PShifted = m_EShifted = 0;
}

}  // namespace game
