// The player's lifetime statistics: features report progress through ModifyStat, which keeps the
// local value by the statistic's rule (add, raise or ignore) and uploads it; the target missions are
// staged goals over the current values. Main thread only; nothing before the first load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/progression/missions/StatType.hpp"
#include "game/ui/BigInteger.hpp"

namespace game {

struct AchievementConfig;

class AchievementManager {
public:
    static constexpr int STAT_TYPE_COUNT = 17;

    enum class StatRule { Add, Raise, Ignore };
    // The rule of a statistic and its upload key (empty: kept locally).
    static StatRule RuleOf(StatType statType);
    static std::string UploadKeyOf(StatType statType);

    // Fire-and-forget. The value is a 32-bit integer for the add and raise rows (one out of range
    // counts as 0), a big integer for types 0 and 2 and an unsigned 64-bit one for type 16.
    static void ModifyStat(StatType statType, const BigInteger& value);
    static BigInteger GetCurrentStatValue(StatType statType);
    // The table, loaded on first use and kept.
    static const std::vector<std::shared_ptr<AchievementConfig>>& achievementConfigs();
    // The stage-th row of the statistic; null when it has no more rows.
    static std::shared_ptr<AchievementConfig> GetAchievementConfig(StatType statType, int stage);
    // Fire and forget: asks the backend for the time the record `key` ("maxSTSDamage", "topChapter",
    // "spaceTimeLevel") was reached and keeps the time it answers.
    static void UpdateReachRecordTime(const std::string& key);

    // After every ModifyStat, whether anything changed or not.
    static engine::Event<> OnStatChanged;

private:
    static engine::Task<void> ReachRecordTimeAsync(std::string key);
};

}  // namespace game
