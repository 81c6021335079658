// What this build was made for.
#pragma once

#include <cstdint>

namespace game {

// The values are written out, so reordering the names does not change the numbers behind them.
enum class ReleaseType { None = 0, Store1 = 1, Store2 = 2, Store3 = 3, Store4 = 4, Store5 = 5, Store6 = 6 };
enum class Platform { None = 0, Android = 1 };
enum class Architecture { None = 0, Android = 1 };
enum class Distribution { None = 0 };

// Holds compile-time constants only: no instance is needed, and changing a value means building
// again. Platform and Architecture are separate scoped enums, so one cannot be passed for the
// other although their names match.
struct BuildConstants {
    static constexpr const char* version = "1.7.0";
    // 2022-09-15 13:49:14.4292820, as 100 ns ticks since 0001-01-01 (kind unspecified).
    static constexpr std::int64_t buildDateTicks = 637988465544292820;
    static constexpr ReleaseType releaseType = ReleaseType::Store1;
    static constexpr Platform platform = Platform::Android;
    static constexpr Architecture architecture = Architecture::Android;
    static constexpr Distribution distribution = Distribution::None;
};

}  // namespace game
