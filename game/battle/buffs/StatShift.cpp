#include "game/battle/buffs/StatShift.hpp"

#include <algorithm>
#include <limits>

#include "engine/text/Rounding.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/FormulaValueDefine.hpp"

namespace game {

namespace {
// Kept off the 64-bit minimum, so that callers may negate it.
std::int64_t Truncated(float amount) {
    return std::max(engine::SaturatingToInt64(amount), -std::numeric_limits<std::int64_t>::max());
}
}  // namespace

std::int64_t PercentOfStat(std::uint64_t stat, float percent) {
    return Truncated(FormulaValueDefine::pointZeroOne * AmountToFloat(stat) * percent);
}

std::int64_t PercentOfStat(int stat, float percent) {
    return Truncated(FormulaValueDefine::pointZeroOne * static_cast<float>(stat) * percent);
}

std::int64_t ShiftStat(std::uint64_t& stat, std::int64_t change) {
    if (change >= 0) {
        const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - stat;
        const std::uint64_t up = std::min(static_cast<std::uint64_t>(change), room);
        stat += up;
        return static_cast<std::int64_t>(up);
    }
    const std::uint64_t wanted = std::uint64_t{0} - static_cast<std::uint64_t>(change);
    const std::uint64_t down = std::min(wanted, stat);
    stat -= down;
    return static_cast<std::int64_t>(std::uint64_t{0} - down);  // down is at most 2^63 here
}

std::int64_t ShiftStat(int& stat, std::int64_t change) {
    using Limits = std::numeric_limits<int>;
    const std::int64_t moved = std::clamp(change, std::int64_t{Limits::min()} - stat, std::int64_t{Limits::max()} - stat);
    stat = static_cast<int>(stat + moved);
    return moved;
}

// Other buffs' restores may come in another order than their moves, so the stat may pass through a
// wrapped value on the way; modular arithmetic brings it back exactly.
void UnshiftStat(std::uint64_t& stat, std::int64_t shifted) { stat -= static_cast<std::uint64_t>(shifted); }

void UnshiftStat(int& stat, std::int64_t shifted) {
    stat = static_cast<int>(static_cast<std::uint32_t>(stat) - static_cast<std::uint32_t>(shifted));
}

}  // namespace game
