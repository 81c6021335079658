/*
 * Keeps the player's statistics in the StatData of the current GameData and mirrors some of them
 * to the backend. STAT_ROWS drives the writes: ModifyStat looks up the row, changes the field
 * through WithField, fires OnStatChanged and then starts an upload nobody waits for. The local
 * value therefore changes before the backend answers and stays when the upload fails. Reads go
 * through GetCurrentStatValue, which takes several statistics from other player data instead of
 * StatData. The staged goals come from a config table cached in s_Configs until the reset hook
 * clears it.
 */
#include "game/progression/missions/AchievementManager.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/missions/AchievementConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

GAME_EXTERN_CONFIG_TABLE(AchievementConfig)

engine::Event<> AchievementManager::OnStatChanged;

namespace {

struct ReachRecordTimeParam {
    std::string command = "reachRecordTime";
    std::string recordKey;
};
BOOST_DESCRIBE_STRUCT(ReachRecordTimeParam, (), (command, recordKey))

// A 32-bit value goes as a number, a wider one as its decimal text.
struct ModifyStatNumberParam {
    std::string command = "modifyStatData";
    std::string key;
    int value = 0;
    // True when value is a new record that stands for the whole statistic, false when it is only
    // the amount to add.
    bool override = false;
};
BOOST_DESCRIBE_STRUCT(ModifyStatNumberParam, (), (command, key, value, override))

struct ModifyStatTextParam {
    std::string command = "modifyStatData";
    std::string key;
    std::string value;
    bool override = false;
};
BOOST_DESCRIBE_STRUCT(ModifyStatTextParam, (), (command, key, value, override))

using Rule = AchievementManager::StatRule;
// Sets both the range a reported value must fit and the form of the upload: Int32 goes as a
// number, the other two as text.
enum class Width { Int32, Big, UInt64 };

struct StatRow {
    Rule rule;
    const char* key;  // empty: not uploaded
    Width width;
};

// The index is the numeric value of StatType, so the order must follow the enum. A surplus row
// doesn't compile, but a missing one does: it leaves a last row with a null key, which ModifyStat
// would dereference.
constexpr std::array<StatRow, AchievementManager::STAT_TYPE_COUNT> STAT_ROWS{{
    {Rule::Add, "totalGold", Width::Big},                             // 0 累计获得金币
    {Rule::Add, "", Width::Int32},                                    // 1 累计获得雪狐徽章
    {Rule::Raise, "maxMemberCE", Width::Big},                         // 2 最高队员战斗力
    {Rule::Raise, "maxMemberCount", Width::Int32},                    // 3 最大队员数量
    {Rule::Add, "totalMonsterKilled", Width::Int32},                  // 4 累计击杀怪物数
    {Rule::Add, "totalBossKilled", Width::Int32},                     // 5 累计击杀BOSS数
    {Rule::Ignore, "", Width::Int32},                                 // 6 累计登录天数
    {Rule::Add, "totalEquipmentCreated", Width::Int32},               // 7 累计制造装备数量
    {Rule::Ignore, "", Width::Int32},                                 // 8 时空门等级
    {Rule::Ignore, "", Width::Int32},                                 // 9 通过极寒区域
    {Rule::Add, "skillLabelLevelUpCount", Width::Int32},              // 10 技能实验室提升等级次数
    {Rule::Ignore, "", Width::Int32},                                 // 11 指挥官等级
    {Rule::Ignore, "", Width::Int32},                                 // 12 通关章节
    {Rule::Ignore, "", Width::Int32},                                 // 13 竞技等级
    {Rule::Add, "", Width::Int32},                                    // 14 累计招募次数
    {Rule::Add, "", Width::Int32},                                    // 15 累计限定招募次数
    {Rule::Raise, "maxSTSDamage", Width::UInt64},                     // 16 最高时空风暴伤害
}};

// Gives null for a value outside 0 to 16, so callers must test the result. The pointer refers to
// the constant table and stays valid.
const StatRow* RowOf(StatType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < AchievementManager::STAT_TYPE_COUNT ? &STAT_ROWS[static_cast<std::size_t>(i)] : nullptr;
}

// The value as the row reads it: out of its width it counts as 0.
BigInteger InWidth(const BigInteger& value, Width width) {
    // An oversized value is dropped, not cut to the limit: 3000000000 in an Int32 row and -1 in a
    // UInt64 row both become 0. Negative values that fit pass in the Int32 and Big rows.
    switch (width) {
        case Width::Int32:
            return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()
                       ? value
                       : BigInteger(0);
        case Width::UInt64:
            return value >= 0 && value <= std::numeric_limits<std::uint64_t>::max() ? value : BigInteger(0);
        case Width::Big:
            return value;
    }
    // Reached only by a value that is not one of the enumerators.
    return 0;
}

// Narrows to T by stopping at its limits, so a total never wraps: an int field at 2147483600 plus
// 100 is stored as 2147483647. The comparison is made on BigInteger, before the cast could lose
// digits.
template <class T>
T Clamped(const BigInteger& value) {
    static const BigInteger low = std::numeric_limits<T>::min();
    static const BigInteger high = std::numeric_limits<T>::max();
    if (value < low) return std::numeric_limits<T>::min();
    if (value > high) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// The stored field of a kept statistic; none for the ones read from elsewhere.
template <class F>
bool WithField(StatData& s, StatType type, F&& f) {
    // The fields have different types, so f must be a generic callable taking its field by
    // reference. For a statistic without a field f is not called at all, and a result prepared by
    // the caller keeps its start value.
    switch (type) {
        case StatType::累计获得金币: f(s.totalGold); return true;
        case StatType::累计获得雪狐徽章: f(s.totalSnowFoxBadge); return true;
        case StatType::最高队员战斗力: f(s.maxMemberCE); return true;
        case StatType::最大队员数量: f(s.maxMemberCount); return true;
        case StatType::累计击杀怪物数: f(s.totalMonsterKilled); return true;
        case StatType::累计击杀BOSS数: f(s.totalBossKilled); return true;
        // Used for reading only: the rule of this statistic is Ignore, so ModifyStat doesn't write
        // it.
        case StatType::累计登录天数: f(s.totalLoginDays); return true;
        case StatType::累计制造装备数量: f(s.totalEquipmentCreated); return true;
        case StatType::技能实验室提升等级次数: f(s.skillLabelLevelUpCount); return true;
        case StatType::累计招募次数: f(s.totalHireCount); return true;
        case StatType::累计限定招募次数: f(s.totalLimitedHireCount); return true;
        case StatType::最高时空风暴伤害: f(s.maxSTSDamage); return true;
        default: return false;
    }
}

template <class T>
BigInteger AsBig(const T& field) {
    return BigInteger(field);
}

template <class T>
void Store(T& field, const BigInteger& value) {
    // A BigInteger field has no limit to stop at and takes the value whole.
    if constexpr (std::is_same_v<T, BigInteger>) field = value;
    else field = Clamped<T>(value);
}

// Key and value are taken by copy because the coroutine outlives the ModifyStat call that starts
// it.
engine::Task<void> UploadAsync(std::string key, BigInteger value, Width width, bool raised) {
    JsonResponse<std::string> reply;
    // The cast to int loses nothing here, as ModifyStat has already passed the value through
    // InWidth.
    if (width == Width::Int32) {
        auto call = TcbUtil::CallFunctionAsync<std::string>(
            "data", ModifyStatNumberParam{.key = key, .value = static_cast<int>(value), .override = raised}, false,
            false);
        reply = co_await call;
    } else {
        auto call = TcbUtil::CallFunctionAsync<std::string>(
            "data", ModifyStatTextParam{.key = key, .value = value.str(), .override = raised}, false, false);
        reply = co_await call;
    }
    // A failure is only logged: there is no retry and the local value is not rolled back.
    if (!reply.succeed()) engine::Log::Error("统计数据上传失败：" + reply.msg.value_or(""));
}

// Empty means not loaded yet, which differs from a loaded table without rows. A failed load is
// stored as an empty table, so it is not tried again until the reset hook runs.
std::optional<std::vector<std::shared_ptr<AchievementConfig>>> s_Configs;
const engine::ResetHook s_AchievementManagerReset{"AchievementManager", [] { s_Configs.reset(); }};

}  // namespace

// A type without a row counts as Ignore.
AchievementManager::StatRule AchievementManager::RuleOf(StatType statType) {
    const StatRow* row = RowOf(statType);
    return row ? row->rule : StatRule::Ignore;
}

std::string AchievementManager::UploadKeyOf(StatType statType) {
    const StatRow* row = RowOf(statType);
    return row ? row->key : "";
}

void AchievementManager::ModifyStat(StatType statType, const BigInteger& value) {
    // Both early exits, without a player or for an unknown type, come before the event, so
    // listeners hear nothing.
    if (!GameData::current) return;
    const StatRow* row = RowOf(statType);
    if (!row) return;
    const BigInteger v = InWidth(value, row->width);
    StatData& stats = GameData::current->statData;
    bool raised = false;
    if (row->rule == Rule::Add) {
        // Adds in BigInteger and narrows afterwards, so the sum itself can't overflow. A negative
        // value lowers the total.
        WithField(stats, statType, [&](auto& field) { Store(field, AsBig(field) + v); });
    } else if (row->rule == Rule::Raise) {
        WithField(stats, statType, [&](auto& field) {
            // Equalling the record is not a new one: nothing is stored, uploaded or timed.
            if (v <= AsBig(field)) return;
            Store(field, v);
            raised = true;
        });
        if (raised && statType == StatType::最高时空风暴伤害) UpdateReachRecordTime("maxSTSDamage");
    }
    // Fired after the store, so listeners read the new value. For an ignored statistic this event
    // is the whole effect of the call, which still tells listeners to read values kept elsewhere.
    OnStatChanged.Invoke();
    // Nothing is sent for a row without a key, for an ignored one, or for a raise that missed the
    // record: with 500 stored, a report of 400 stops here.
    if (*row->key == '\0' || row->rule == Rule::Ignore || (row->rule == Rule::Raise && !raised)) return;
    // Sends the reported value, not the stored total. Adding 50 to 1000 uploads 50 with raised
    // false, while a new record of 1200 uploads 1200 with raised true.
    UploadAsync(row->key, v, row->width, raised).Forget();
}

BigInteger AchievementManager::GetCurrentStatValue(StatType statType) {
    if (!GameData::current) return 0;
    GameData& data = *GameData::current;
    switch (statType) {
        case StatType::时空门等级:
            return data.spaceTimeLevel;
        case StatType::通过极寒区域: {
            const auto& dict = data.flags.edgeZoneProgressDict;
            auto it = dict.find(EdgeZoneType::极寒区域);
            if (it == dict.end() || it->second.empty()) return 0;
            // The first entry of the progress list less one: a 4 there gives 3. A zone without
            // entries has already returned 0.
            return BigInteger(it->second.front()) - 1;
        }
        case StatType::指挥官等级:
            return DataBridge::commanderLevel.Value();
        case StatType::通关章节:
            // The top chapter counts as passed only at level 20: chapter 5 with level 12 gives 4,
            // with level 20 it gives 5.
            return data.topChapterWithTimeline() - (data.topLevel == 20 ? 0 : 1);
        case StatType::竞技等级:
            return ArenaPanel::GetSelfArenaLevel();
        case StatType::最高时空风暴伤害:
            return 0;  // not a target here
        default: {
            BigInteger out = 0;
            // A type without a stored field leaves the result at 0.
            WithField(data.statData, statType, [&](auto& field) { out = AsBig(field); });
            return out;
        }
    }
}

// The reference is good only until the reset hook clears the cache, so don't hold it across a
// reset. The shared pointers inside may be kept.
const std::vector<std::shared_ptr<AchievementConfig>>& AchievementManager::achievementConfigs() {
    if (!s_Configs) s_Configs = ConfigLoader::Load<AchievementConfig>().value_or(std::vector<std::shared_ptr<AchievementConfig>>{});
    return *s_Configs;
}

// Stages are counted from 0 in table order among the rows of this statistic, so moving its rows in
// the table renumbers them. For stage 2 the first two matching rows are passed over and the third
// is returned.
std::shared_ptr<AchievementConfig> AchievementManager::GetAchievementConfig(StatType statType, int stage) {
    if (stage < 0) return nullptr;
    int seen = 0;
    for (const std::shared_ptr<AchievementConfig>& row : achievementConfigs()) {
        if (!row || row->statType != statType) continue;
        if (seen++ == stage) return row;
    }
    return nullptr;
}

void AchievementManager::UpdateReachRecordTime(const std::string& key) {
    if (!GameData::current) return;
    ReachRecordTimeAsync(key).Forget();
}

// The key is a copy, since the caller's reference may be gone before the reply arrives.
engine::Task<void> AchievementManager::ReachRecordTimeAsync(std::string key) {
    // The call is made before the wait: a temporary inside a co_await expression is not safe here.
    auto call = TcbUtil::CallFunctionAsync<DateTimeOffset>("data", ReachRecordTimeParam{.recordKey = key}, false, false);
    JsonResponse<DateTimeOffset> reply = co_await call;
    if (!reply.succeed()) {
        // Shown to the player, unlike a failed upload, which only reaches the log.
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Tested again because the player data may have been unloaded during the wait.
    if (GameData::current) GameData::current->statData.recordReachingTimeDict[key] = reply.data;
}

}  // namespace game
