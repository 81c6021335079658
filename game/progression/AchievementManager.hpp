// The player's lifetime statistics: features report progress through ModifyStat.
#pragma once

#include <string>

#include "game/progression/StatType.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

class AchievementManager {
public:
    // Fire-and-forget: records the value in the current player's statistics (the cumulative ones add
    // it, the maximum ones keep the larger). Nothing before the first load.
    static void ModifyStat(StatType statType, const BigInteger& value);
    // Notes now as the time the record `key` ("topChapter", "edgeZone") was reached. Nothing before
    // the first load.
    static void UpdateReachRecordTime(const std::string& key);
};

}  // namespace game
