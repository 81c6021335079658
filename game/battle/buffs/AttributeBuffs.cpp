#include "game/battle/buffs/AttributeBuffs.hpp"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "engine/text/Rounding.hpp"
#include "game/data/FormulaValueDefine.hpp"

namespace game {

namespace {

float StatToFloat(std::uint64_t amount) { return AmountToFloat(amount); }
float StatToFloat(int amount) { return static_cast<float>(amount); }

// How far the stat can move that way without leaving its type's range; at most the largest Amount.
template <class Amount>
std::uint64_t Room(Amount stat, bool lowering) {
    using Limits = std::numeric_limits<Amount>;
    if constexpr (std::is_unsigned_v<Amount>) {
        return lowering ? stat : Limits::max() - stat;
    } else {
        const std::int64_t room = lowering ? std::int64_t{stat} - Limits::min() : std::int64_t{Limits::max()} - stat;
        return static_cast<std::uint64_t>(std::min<std::int64_t>(room, Limits::max()));
    }
}

// Moves the stat by `amount` either way; within Room this never wraps.
template <class Amount>
Amount Moved(Amount stat, Amount amount, bool lowering) {
    if constexpr (std::is_unsigned_v<Amount>) {
        return lowering ? stat - amount : stat + amount;
    } else {
        // Other buffs' restores may come first, so the intermediate sum wraps rather than overflows.
        return WrappingAdd(stat, lowering ? -amount : amount);  // amount is at most the largest int
    }
}

}  // namespace

void RateBuff::OnAttributeApplied(UnitAttribute& attribute) {
    const float change = static_cast<float>(value);
    attribute.*m_Rate = m_Raises ? attribute.*m_Rate + change : attribute.*m_Rate - change;
}

void RateBuff::OnAttributeRestore(UnitAttribute& attribute) {
    const float change = static_cast<float>(value);
    attribute.*m_Rate = m_Raises ? attribute.*m_Rate - change : attribute.*m_Rate + change;
}

template <class Amount>
void AmountBuff<Amount>::OnAttributeApplied(UnitAttribute& attribute) {
    Amount& stat = attribute.*m_Stat;
    const std::int64_t change =
        engine::SaturatingToInt64(FormulaValueDefine::pointZeroOne * StatToFloat(stat) * static_cast<float>(value));
    m_Lowered = (change < 0) == m_Raises;
    const std::uint64_t magnitude =
        change < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(change) : static_cast<std::uint64_t>(change);
    m_Val = static_cast<Amount>(std::min(magnitude, Room(stat, m_Lowered)));
    stat = Moved(stat, m_Val, m_Lowered);
}

template <class Amount>
void AmountBuff<Amount>::OnAttributeRestore(UnitAttribute& attribute) {
    Amount& stat = attribute.*m_Stat;
    stat = Moved(stat, m_Val, !m_Lowered);
}

template class AmountBuff<std::uint64_t>;
template class AmountBuff<int>;

}  // namespace game
