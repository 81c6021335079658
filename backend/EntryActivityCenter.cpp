// The entry service's "activity" "center": the period (placed in days around today by the fixture
// "activity/center.json", like the entry events), the period's game and store goods from the same
// fixture, and the finished challenges: three a day inside the period, rewarded by reward level.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Reads the fixture once at registration and builds two handlers that each keep their own copy of
// it: one hands out the game type and store indexes, the other counts a finished challenge and
// pays for it. The count lives in the player's state under "activityCenterData" as a number plus
// the day it belongs to, so no job has to reset it at midnight. Both finishChallenge and
// StartCenterDay read it through CenterPlayedOn, which turns a count from another day into zero.
// The placement must be stored before finishChallenge asks DurationOf for the period.
constexpr const char* CENTER = "center";
constexpr const char* CENTER_FIXTURE = "fixture activity/center.json";
constexpr const char* CENTER_NOT_RUNNING = "活动不在进行中";
constexpr const char* CENTER_NO_CHALLENGES = "今日挑战次数已用完";
constexpr std::int64_t CENTER_DAILY_CHALLENGES = 3;
constexpr int CENTER_TYPE_COUNT = 3;
constexpr int CENTER_LEVEL_COUNT = 3;

struct CenterFixture {
    std::int64_t gameType = 0;
    json::array storeIndexs;
    std::vector<std::vector<EntryService::RewardRow>> rewards;  // by reward level
    int startDay = -3;
    int days = 10;
};

std::runtime_error CenterError(const std::string& what) { return std::runtime_error(std::string(CENTER_FIXTURE) + ": " + what); }

// An absent file is no error: it yields game type 0, no store indexes, three empty reward levels
// and the default period. A file that is present but malformed throws, which ends the
// registration.
CenterFixture ReadCenterFixture(const std::string& fixtureDir) {
    CenterFixture fixture;
    // Sized before the early return, so that a checked reward level is a valid index even without
    // a fixture file.
    fixture.rewards.resize(CENTER_LEVEL_COUNT);
    const std::filesystem::path path = std::filesystem::path(fixtureDir) / "activity" / "center.json";
    if (!std::filesystem::exists(path)) return fixture;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    json::value root = json::parse(text.str(), ec);
    if (ec || !root.is_object()) throw CenterError("not a JSON object");
    const json::object& o = root.as_object();
    const auto type = IntIn(o, "gameType", 0, CENTER_TYPE_COUNT - 1);
    if (!type) throw CenterError("gameType is not 0 to 2");
    fixture.gameType = *type;
    const json::value* indexes = o.if_contains("storeIndexs");
    if (!indexes || !indexes->is_array()) throw CenterError("storeIndexs is no list");
    for (const json::value& v : indexes->as_array())
        if (!v.is_int64() || v.as_int64() < 0) throw CenterError("a store index is no non-negative integer");
    fixture.storeIndexs = indexes->as_array();
    if (o.contains("startDay")) {
        const auto start = IntIn(o, "startDay", -3650, 3650);
        if (!start) throw CenterError("startDay is no day count");
        fixture.startDay = static_cast<int>(*start);
    }
    if (o.contains("days")) {
        const auto days = IntIn(o, "days", 1, 3650);
        if (!days) throw CenterError("days is no day count");
        fixture.days = static_cast<int>(*days);
    }
    if (const json::value* rewards = o.if_contains("rewards")) {
        if (!rewards->is_array() || rewards->as_array().size() != CENTER_LEVEL_COUNT)
            throw CenterError("rewards is not a list of three levels");
        // TableRewards takes a table row, so each level's list is wrapped in an object with a
        // "rewards" member.
        for (std::size_t level = 0; level < CENTER_LEVEL_COUNT; ++level)
            fixture.rewards[level] = TableRewards(json::object{{"rewards", rewards->as_array()[level]}}, CENTER_FIXTURE);
    }
    return fixture;
}

// The day of `now` at UTC+8, the backend's day.
std::int64_t CenterDay(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // The eight hours are added before rounding down, so the day changes at 16:00 UTC: 15:59 UTC
    // on 1 January 1970 gives day 0, 16:00 gives day 1.
    return floor<days>(time_point_cast<seconds>(now) + hours(8)).time_since_epoch().count();
}

// The reply of a finished challenge: the rewards to show, and the item records granted (the client
// adds them to its warehouse).
json::object CenterRewardReply(const std::vector<EntryService::RewardRow>& rewards, json::object& state) {
    // Credits the state first; the shown list is then built from the same rows, so it has an entry
    // for each configured reward whatever Credit returns.
    json::array granted = Credit(rewards, state);
    json::array shown;
    for (const EntryService::RewardRow& r : rewards)
        shown.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"count", r.count}});
    return json::object{{"rewards", std::move(shown)}, {"itemDatas", std::move(granted)}};
}

// The challenges `record` counts for the day `today`: none when its last one was on another day.
std::int64_t CenterPlayedOn(const json::object& record, std::int64_t today) {
    // A record without "challengeDay" is taken as today's, so its count stands.
    return StoredInt(record, "challengeDay", today) == today ? StoredInt(record, "challengedCount", 0) : 0;
}

}  // namespace

// Brings a stale count to zero in the stored record. "challengeDay" stays as it is, so a second
// call gives the same result, and a record without a count gets none.
void EntryService::StartCenterDay(json::object& gameData, std::chrono::system_clock::time_point now) {
    json::value* record = gameData.if_contains("activityCenterData");
    if (!record || !record->is_object()) return;
    json::object& center = record->as_object();
    if (center.contains("challengedCount")) center["challengedCount"] = CenterPlayedOn(center, CenterDay(now));
}

void EntryService::RegisterActivityCenter(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    const CenterFixture fixture = ReadCenterFixture(fixtureDir);
    m_Placements[CENTER] = {fixture.startDay, fixture.days};

    ServeActivity(CENTER, "fetchData", [fixture](const CallContext&) {
        return Ok(json::object{{"gameType", fixture.gameType}, {"storeIndexs", fixture.storeIndexs}});
    });

    ServeActivity(CENTER, "finishChallenge", EditHandler([this, fixture](const json::object& p, json::object& state) {
        // m_Mutex is held by the edit.
        const auto level = IntIn(p, "rewardLevel", 0, CENTER_LEVEL_COUNT - 1);
        if (!level) return BadParameter("rewardLevel");
        const auto [start, end] = DurationOf(CENTER);
        const std::optional<std::chrono::sys_seconds> from = ParseOffsetTime(start), to = ParseOffsetTime(end);
        const auto now = Now();
        const auto nowSeconds = std::chrono::time_point_cast<std::chrono::seconds>(now);
        // Both ends are inclusive in whole seconds: with an end at 23:59:59, a call at 23:59:59.9
        // still passes. A period that cannot be parsed counts as not running.
        if (!from || !to || nowSeconds < *from || nowSeconds > *to) return Refuse(CENTER_NOT_RUNNING);
        json::object& record = ObjectMember(state, "activityCenterData");
        // A new day starts the count afresh.
        const std::int64_t today = CenterDay(now);
        const std::int64_t played = CenterPlayedOn(record, today);
        if (played >= CENTER_DAILY_CHALLENGES) return Refuse(CENTER_NO_CHALLENGES);
        // Written before the rewards are credited, because crediting can add members to the state
        // and so invalidate the reference `record`.
        record["challengedCount"] = played + 1;
        record["challengeDay"] = today;
        return Ok(CenterRewardReply(fixture.rewards[static_cast<std::size_t>(*level)], state));
    }));
}

}  // namespace backend
