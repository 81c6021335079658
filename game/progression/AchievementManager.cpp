/*
 * Applies reported progress to the loaded player's statistics and fetches the times at which
 * records were reached. ModifyStat works at once on GameData::current, while a record time needs a
 * round trip to the backend and is stored when the reply arrives.
 */
#include "game/progression/AchievementManager.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"

namespace game {

namespace {
struct ReachRecordTimeParam {
    std::string command = "reachRecordTime";
    std::string recordKey;
};
BOOST_DESCRIBE_STRUCT(ReachRecordTimeParam, (), (command, recordKey))

std::int64_t ToInt64(const BigInteger& value) {
    static const BigInteger max = INT64_MAX;
    static const BigInteger min = INT64_MIN;
    // Clamping first keeps the cast in range: a value above INT64_MAX becomes INT64_MAX instead of
    // overflowing.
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
            // Combat power stays a BigInteger, so it is compared without the clamp the member
            // count needs.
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
    ReachRecordTimeAsync(key).Forget();
}

// The key is taken by value so that the coroutine owns a copy while the request is pending; a
// reference could outlive the caller's string.
engine::Task<void> AchievementManager::ReachRecordTimeAsync(std::string key) {
    // The call is made before the wait: a temporary inside a co_await expression is not safe here.
    auto call = TcbUtil::CallFunctionAsync<DateTimeOffset>("data", ReachRecordTimeParam{.recordKey = key}, false, false);
    JsonResponse<DateTimeOffset> reply = co_await call;
    // A failed call shows the backend's message, or an empty text without one, and leaves the
    // stored time as it was.
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The player data is tested again because it may be gone after the wait. A later reply for the
    // same key replaces the earlier time.
    if (GameData::current) GameData::current->statData.recordReachingTimeDict[key] = reply.data;
}

}  // namespace game
