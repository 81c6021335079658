// Half-to-even rounding and the one saturating float-to-integer conversion of the game.
#pragma once

#include <cassert>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

// Nearest integral value, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
float RoundHalfEven(float value);
// Rounds to `decimals` places as the runtime does: scale by 10^decimals, round half to even, scale
// back; values too large to carry a fraction (1e16, floats 1e8) come back unchanged. The scaling
// is a rounded product: 0.125 to 2 places is 0.12, and 2.675 (really 2.67499...) is 2.68.
double RoundHalfEven(double value, int decimals);  // decimals 0..15
float RoundHalfEven(float value, int decimals);    // decimals 0..6

// Truncates toward zero; NaN gives 0, values past the target's range give its minimum or maximum
// (so negatives give 0 only for unsigned targets).
template <std::integral T, std::floating_point F>
T SaturatingCast(F value);

std::int32_t SaturatingToInt(float value);
std::int32_t SaturatingToInt(double value);
std::int64_t SaturatingToInt64(float value);
std::int64_t SaturatingToInt64(double value);
std::uint32_t SaturatingToUInt(float value);
std::uint32_t SaturatingToUInt(double value);

template <std::integral T, std::floating_point F>
T SaturatingCast(F value) {
    if (std::isnan(value)) return 0;
    // 2^digits and -2^digits are exact in F, while the maximum itself may not be.
    const F limit = std::ldexp(F(1), std::numeric_limits<T>::digits);
    if (value >= limit) return std::numeric_limits<T>::max();
    if constexpr (std::is_signed_v<T>) {
        if (value < -limit) return std::numeric_limits<T>::min();
    } else {
        if (value < F(0)) return 0;
    }
    return static_cast<T>(value);
}

inline std::int32_t SaturatingToInt(float value) { return SaturatingCast<std::int32_t>(value); }
inline std::int32_t SaturatingToInt(double value) { return SaturatingCast<std::int32_t>(value); }
inline std::int64_t SaturatingToInt64(float value) { return SaturatingCast<std::int64_t>(value); }
inline std::int64_t SaturatingToInt64(double value) { return SaturatingCast<std::int64_t>(value); }
inline std::uint32_t SaturatingToUInt(float value) { return SaturatingCast<std::uint32_t>(value); }
inline std::uint32_t SaturatingToUInt(double value) { return SaturatingCast<std::uint32_t>(value); }

}  // namespace engine
