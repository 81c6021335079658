// The player's lifetime statistics: features report progress through ModifyStat.
#pragma once

#include <string>

#include "engine/async/Task.hpp"

#include "game/progression/StatType.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

class AchievementManager {
public:
    // Fire-and-forget: records the value in the current player's statistics (the cumulative ones add
    // it, the maximum ones keep the larger). Nothing before the first load.
    static void ModifyStat(StatType statType, const BigInteger& value);
    // Fire and forget: asks the backend to note now as the time the record `key` ("topChapter",
    // "spaceTimeLevel") was reached and keeps the time it answers. Nothing before the first load.
    static void UpdateReachRecordTime(const std::string& key);

private:
    static engine::Task<void> ReachRecordTimeAsync(std::string key);
};

}  // namespace game
