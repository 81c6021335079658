// The login gifts, the clear-stage rebate and the video-ad rows of the entry service, over the stored
// game state and the client's tables:
// - "data" "getSignReward": the gift of the stored count (a seven-day row while fewer than seven
//   were received, type 0; a sign-in row of the cycle after, type 1), while the count is below the
//   login days; the count advances.
//   The login days are counted when the own game data is fetched: one for each game day of a sign-in.
// - "data" "getLevelPassedReward": a row whose level the stored progress has cleared gives its normal
//   badges first (where it has any), then its pass badges, each once.
// - "data" "welfareAd" "watchAd" counts a video of a row once the stored cool-down is over and
//   answers the next available time; "receiveReward" gives a row watched enough, once, and the
//   page bonus (index -1) once every row was received. The day's ad record starts afresh at the
//   client's daily reset, 08:00 of the game clock (UTC+8).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr int WELFARE_PAGES_SEVEN_DAYS = 7;
constexpr std::int64_t WELFARE_PAGES_BADGE = 1;  // reward type of the snow-fox badge
constexpr std::int64_t WELFARE_PAGES_ITEM = 4;
constexpr int WELFARE_PAGES_AD_TICKET = 409002;
constexpr std::int64_t WELFARE_PAGES_BONUS_TICKETS = 2;
constexpr int WELFARE_PAGES_BONUS_INDEX = -1;
// Placeholder: the cool-down between two videos is the backend's own rule.
constexpr auto WELFARE_PAGES_AD_COOLDOWN = std::chrono::minutes(5);
// Backend-only: the game day the stored ad record belongs to.
constexpr const char* WELFARE_PAGES_AD_DAY = "welfareAdDay";
// Backend-only: the last game day counted among the login days.
constexpr const char* WELFARE_PAGES_LOGIN_DAY = "loginCountedDay";
constexpr auto WELFARE_PAGES_GAME_CLOCK = std::chrono::hours(8);  // UTC+8
constexpr auto WELFARE_PAGES_RESET_HOUR = std::chrono::hours(8);

constexpr const char* WELFARE_PAGES_NO_GIFT = "今日奖励已领取，明日再来";
constexpr const char* WELFARE_PAGES_SEVEN_DAYS_DONE = "七日奖励已全部领取";
constexpr const char* WELFARE_PAGES_SEVEN_DAYS_FIRST = "请先领取七日奖励";
constexpr const char* WELFARE_PAGES_LEVEL_NOT_CLEARED = "关卡未通关";
constexpr const char* WELFARE_PAGES_RECEIVED = "已领取";
constexpr const char* WELFARE_PAGES_COOLING = "视频冷却中";
constexpr const char* WELFARE_PAGES_WATCHED = "该奖励所需视频已看完";
constexpr const char* WELFARE_PAGES_NOT_WATCHED = "观看视频次数不足";
constexpr const char* WELFARE_PAGES_ROWS_LEFT = "还有未领取的奖励";

struct WelfarePagesSign {
    std::vector<std::vector<EntryService::RewardRow>> byType[2];  // seven-day, sign-in rows in table order
};

struct WelfarePagesLevelRow {
    std::int64_t index = 0, chapter = 0, level = 0, normalCount = 0, passCount = 0;
};

struct WelfarePagesAdRow {
    std::int64_t index = 0, watchCount = 0;
    EntryService::RewardRow reward;
};

const json::object& WelfarePagesRow(const json::value& v, const char* table) {
    if (!v.is_object()) throw std::runtime_error(std::string("table ") + table + ": a row is no object");
    return v.as_object();
}

std::int64_t WelfarePagesRowInt(const json::object& row, const char* key, std::int64_t low, std::int64_t high,
                                const char* table) {
    const auto v = IntIn(row, key, low, high);
    if (!v) throw std::runtime_error(std::string("table ") + table + ": " + key + " is no integer in range");
    return *v;
}

bool WelfarePagesHas(const json::object& o, const char* key, std::int64_t value) {
    const json::value* list = o.if_contains(key);
    if (!list || !list->is_array()) return false;
    return std::any_of(list->as_array().begin(), list->as_array().end(), [value](const json::value& v) {
        return v.is_int64() ? v.as_int64() == value : v.is_uint64() && static_cast<std::int64_t>(v.as_uint64()) == value;
    });
}

void WelfarePagesAppend(json::object& o, const char* key, std::int64_t value) {
    json::value& list = o[key];
    if (!list.is_array()) list.emplace_array();
    list.as_array().push_back(value);
}

// The main map's progress as the client reckons a level cleared: the top chapter with its timeline.
bool WelfarePagesCleared(json::object& state, std::int64_t chapter, std::int64_t level) {
    const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
    const std::int64_t top =
        StoredInt(state, "topChapter", 0) + 100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"), timeline.c_str(), 0);
    return chapter < top || (chapter == top && StoredInt(state, "topLevel", 0) >= level);
}

std::int64_t WelfarePagesDay(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto sinceReset = time_point_cast<seconds>(now) + WELFARE_PAGES_GAME_CLOCK - WELFARE_PAGES_RESET_HOUR;
    return floor<days>(sinceReset).time_since_epoch().count();
}

// The stored ad record, emptied when it belongs to an earlier day.
json::object& WelfarePagesAdRecord(json::object& state, std::chrono::system_clock::time_point now) {
    json::object& ad = ObjectMember(state, "adData");
    const std::int64_t today = WelfarePagesDay(now);
    if (StoredInt(state, WELFARE_PAGES_AD_DAY, today) != today) {
        ad["welfareAdProgressDict"] = json::object();
        ad["welfareAdRewardReceived"] = json::array();
        ad.erase("welfareAdAvailableTime");
    }
    state[WELFARE_PAGES_AD_DAY] = today;
    return ObjectMember(state, "adData");
}

}  // namespace

void EntryService::CountLoginDay(const std::string& uid, std::string& dataJson) {
    json::value v = json::parse(dataJson);
    if (!v.is_object()) return;
    json::object& state = v.as_object();
    const std::int64_t today = WelfarePagesDay(Now());
    if (StoredInt(state, WELFARE_PAGES_LOGIN_DAY, today - 1) >= today) return;
    json::object& stat = ObjectMember(state, "statData");
    stat["totalLoginDays"] = std::max<std::int64_t>(0, StoredInt(stat, "totalLoginDays", 0)) + 1;
    state[WELFARE_PAGES_LOGIN_DAY] = today;
    dataJson = json::serialize(v);
    m_GameData[uid] = dataJson;
}

void EntryService::RegisterWelfarePages(const std::string& configDir) {
    auto sign = std::make_shared<WelfarePagesSign>();
    for (const json::value& v : ReadTable(configDir, "WelfareSignConfig")) {
        const json::object& row = WelfarePagesRow(v, "WelfareSignConfig");
        const auto type = WelfarePagesRowInt(row, "welfareSignType", 0, 1, "WelfareSignConfig");
        sign->byType[type].push_back(RewardsOfRow(row, "WelfareSignConfig"));
    }
    auto levels = std::make_shared<std::vector<WelfarePagesLevelRow>>();
    for (const json::value& v : ReadTable(configDir, "WelfareLevelConfig")) {
        const json::object& row = WelfarePagesRow(v, "WelfareLevelConfig");
        constexpr const char* T = "WelfareLevelConfig";
        levels->push_back({WelfarePagesRowInt(row, "index", 0, 1'000'000, T), WelfarePagesRowInt(row, "chapter", 0, 1'000'000, T),
                           WelfarePagesRowInt(row, "level", 0, 1'000'000, T), WelfarePagesRowInt(row, "normalCount", 0, 1'000'000'000, T),
                           WelfarePagesRowInt(row, "passCount", 0, 1'000'000'000, T)});
    }
    auto ads = std::make_shared<std::vector<WelfarePagesAdRow>>();
    for (const json::value& v : ReadTable(configDir, "WelfareAdConfig")) {
        const json::object& row = WelfarePagesRow(v, "WelfareAdConfig");
        constexpr const char* T = "WelfareAdConfig";
        const json::value* reward = row.if_contains("reward");
        if (!reward) throw std::runtime_error("table WelfareAdConfig: a row has no reward");
        const std::vector<RewardRow> rewards = RewardsOfRow(json::object{{"rewards", json::array{*reward}}}, T);
        if (rewards.size() != 1) throw std::runtime_error("table WelfareAdConfig: a row's reward is unreadable");
        ads->push_back({WelfarePagesRowInt(row, "index", 0, 1'000'000, T), WelfarePagesRowInt(row, "watchCount", 1, 100, T),
                        rewards.front()});
    }

    RegisterEdit("data", "getSignReward", [sign](const json::object& p, json::object& state) -> std::string {
        const auto type = IntIn(p, "type", 0, 1);
        if (!type) return BadParameter("type");
        json::object& flags = ObjectMember(state, "flags");
        const std::int64_t received = std::max<std::int64_t>(0, StoredInt(flags, "welfare7DaysIndex", 0));
        const std::int64_t loginDays = StoredInt(ObjectMember(state, "statData"), "totalLoginDays", 0);
        const bool sevenDays = received < WELFARE_PAGES_SEVEN_DAYS;
        if (*type == 0 && !sevenDays) return Refuse(WELFARE_PAGES_SEVEN_DAYS_DONE);
        if (*type == 1 && sevenDays) return Refuse(WELFARE_PAGES_SEVEN_DAYS_FIRST);
        if (received >= loginDays) return Refuse(WELFARE_PAGES_NO_GIFT);
        const auto& rows = sign->byType[sevenDays ? 0 : 1];
        const auto at = static_cast<std::size_t>(received % WELFARE_PAGES_SEVEN_DAYS);
        if (at >= rows.size()) return Refuse("签到奖励未配置");
        json::array items = CreditRewards(rows[at], state);
        json::object& stored = ObjectMember(state, "flags");
        stored["welfare7DaysIndex"] = received + 1;
        if (sevenDays) stored["welfare7DaysChecked"] = true;
        return Ok(std::move(items));
    });

    RegisterEdit("data", "getLevelPassedReward", [levels](const json::object& p, json::object& state) -> std::string {
        const auto index = IntIn(p, "index", 0, 1'000'000);
        if (!index) return BadParameter("index");
        const auto row = std::find_if(levels->begin(), levels->end(), [&](const WelfarePagesLevelRow& r) { return r.index == *index; });
        if (row == levels->end()) return BadParameter("index");
        if (!WelfarePagesCleared(state, row->chapter, row->level)) return Refuse(WELFARE_PAGES_LEVEL_NOT_CLEARED);
        const json::object& flags = ObjectMember(state, "flags");
        const char* list = nullptr;
        std::int64_t amount = 0;
        // A row with a normal reward gives it first, the pass reward after.
        if (row->normalCount > 0 && !WelfarePagesHas(flags, "levelNormalRewardReceived", *index)) {
            list = "levelNormalRewardReceived";
            amount = row->normalCount;
        } else if (!WelfarePagesHas(flags, "levelPassRewardReceived", *index)) {
            list = "levelPassRewardReceived";
            amount = row->passCount;
        } else {
            return Refuse(WELFARE_PAGES_RECEIVED);
        }
        CreditRewards({{static_cast<int>(WELFARE_PAGES_BADGE), 0, amount}}, state);
        WelfarePagesAppend(ObjectMember(state, "flags"), list, *index);
        return Ok(amount);
    });

    ServeOperation("data", "welfareAd", "watchAd", EditHandler([this, ads](const json::object& p, json::object& state) -> std::string {
        const auto index = IntIn(p, "index", 0, 1'000'000);
        if (!index) return BadParameter("index");
        const auto row = std::find_if(ads->begin(), ads->end(), [&](const WelfarePagesAdRow& r) { return r.index == *index; });
        if (row == ads->end()) return BadParameter("index");
        const auto now = Now();
        json::object& ad = WelfarePagesAdRecord(state, now);
        if (const auto next = ParseIso(ad.if_contains("welfareAdAvailableTime")); next && *next > now)
            return Refuse(WELFARE_PAGES_COOLING);
        json::object& progress = ObjectMember(ad, "welfareAdProgressDict");
        const std::string key = std::to_string(*index);
        const std::int64_t watched = StoredInt(progress, key.c_str(), 0);
        if (watched >= row->watchCount) return Refuse(WELFARE_PAGES_WATCHED);
        progress[key] = watched + 1;
        const std::string available = IsoText(now + WELFARE_PAGES_AD_COOLDOWN);
        ObjectMember(state, "adData")["welfareAdAvailableTime"] = available;
        return Ok(json::string(available));
    }));

    ServeOperation("data", "welfareAd", "receiveReward", EditHandler([this, ads](const json::object& p, json::object& state) -> std::string {
        const auto index = IntIn(p, "index", WELFARE_PAGES_BONUS_INDEX, 1'000'000);
        if (!index) return BadParameter("index");
        const auto now = Now();
        json::object& ad = WelfarePagesAdRecord(state, now);
        if (WelfarePagesHas(ad, "welfareAdRewardReceived", *index)) return Refuse(WELFARE_PAGES_RECEIVED);
        std::vector<RewardRow> rewards;
        if (*index == WELFARE_PAGES_BONUS_INDEX) {
            const bool allReceived = std::all_of(ads->begin(), ads->end(), [&](const WelfarePagesAdRow& r) {
                return WelfarePagesHas(ad, "welfareAdRewardReceived", r.index);
            });
            if (!allReceived) return Refuse(WELFARE_PAGES_ROWS_LEFT);
            rewards.push_back({static_cast<int>(WELFARE_PAGES_ITEM), WELFARE_PAGES_AD_TICKET, WELFARE_PAGES_BONUS_TICKETS});
        } else {
            const auto row = std::find_if(ads->begin(), ads->end(), [&](const WelfarePagesAdRow& r) { return r.index == *index; });
            if (row == ads->end()) return BadParameter("index");
            const std::string key = std::to_string(*index);
            if (StoredInt(ObjectMember(ad, "welfareAdProgressDict"), key.c_str(), 0) < row->watchCount)
                return Refuse(WELFARE_PAGES_NOT_WATCHED);
            rewards.push_back(row->reward);
        }
        json::array items = CreditRewards(rewards, state);
        WelfarePagesAppend(ObjectMember(state, "adData"), "welfareAdRewardReceived", *index);
        return Ok(std::move(items));
    }));
}

}  // namespace backend
