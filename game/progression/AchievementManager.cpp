#include "game/progression/AchievementManager.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"

namespace game {

namespace {
std::int64_t ToInt64(const BigInteger& value) {
    static const BigInteger max = INT64_MAX;
    static const BigInteger min = INT64_MIN;
    return static_cast<std::int64_t>(std::clamp(value, min, max));
}
}  // namespace

void AchievementManager::ModifyStat(StatType statType, const BigInteger& value) {
    if (!GameData::current) return;
    StatData& stats = GameData::current->statData;
    switch (statType) {
        case StatType::累计获得金币:
            stats.totalGold += value;
            break;
        case StatType::累计获得雪狐徽章:
            stats.totalSnowFoxBadge += ToInt64(value);
            break;
        case StatType::最高队员战斗力:
            stats.maxMemberCE = std::max(stats.maxMemberCE, value);
            break;
        case StatType::最大队员数量:
            stats.maxMemberCount = std::max(stats.maxMemberCount, ToInt64(value));
            break;
        case StatType::累计招募次数:
            stats.totalHireCount += static_cast<int>(ToInt64(value));
            break;
        case StatType::累计限定招募次数:
            stats.totalLimitedHireCount += static_cast<int>(ToInt64(value));
            break;
        default:
            break;  // the other statistics are kept by their own features
    }
}

void AchievementManager::UpdateReachRecordTime(const std::string& key) {
    if (!GameData::current) return;
    GameData::current->statData.recordReachingTimeDict[key] = engine::Clock::UtcNow();
}

}  // namespace game
