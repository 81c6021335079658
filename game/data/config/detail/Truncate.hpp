// Float to integer by truncation toward zero, saturating: NaN and negatives give 0, too large the
// maximum. Stands in until the shared rounding helpers of engine/text are on main.
#pragma once

#include <cmath>
#include <limits>

namespace game::detail {

template <class I>
I TruncateSaturating(double value) {
    if (!(value > 0)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

}  // namespace game::detail
