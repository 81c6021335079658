// How a buff moves one of its carrier's integer stats and gives the move back: the change is worked
// out in signed 64-bit, clamped to what the stat can hold either way, and the clamped move is what
// the restore takes back, so no stat wraps and every restore is exact.
#pragma once

#include <cstdint>

namespace game {

// truncate(0.01 x stat x percent) in single precision, in that order; saturating, never the 64-bit
// minimum, so it can be negated.
std::int64_t PercentOfStat(std::uint64_t stat, float percent);
std::int64_t PercentOfStat(int stat, float percent);

// Moves the stat by `change` as far as its range allows; returns the move made.
std::int64_t ShiftStat(std::uint64_t& stat, std::int64_t change);
std::int64_t ShiftStat(int& stat, std::int64_t change);
// Takes back a move that ShiftStat returned.
void UnshiftStat(std::uint64_t& stat, std::int64_t shifted);
void UnshiftStat(int& stat, std::int64_t shifted);

}  // namespace game
