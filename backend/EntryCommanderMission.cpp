// The commander missions of the entry service: "activity" "cma" with the operations finishMission
// (a reached mission of the table claimed once, for its rewards and 10 points), receiveReward (a
// point reward once the points suffice), modifyMission (a counted step of a mission's type and
// param, within the 14 event days) and initMission (the first counters of members and equipment,
// taken while none are stored), over the stored game state, during the event of a new account:
// from its creation day (UTC) for 14 days and one more for receiving.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Protocol.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr int EVENT_DAYS = 14;
constexpr int MISSION_POINT_REWARD = 10;
constexpr int PASS_LEVEL = 0, COLD_AREA = 1, SPECIAL_TRAINING = 3, TIME_PORTAL = 11, VEHICLE = 12, CAREER = 13;
constexpr int MEMBER_LEVEL = 6, MEMBER_RARITY = 7, EQUIPMENT_LEVEL = 9;
constexpr std::int64_t MAX_TYPE = 15;
constexpr std::int64_t MAX_SEED_COUNT = 100'000;  // members and items standing at a level
constexpr std::int64_t MAX_PARAM = 999;  // the key keeps it below the type's thousands
constexpr std::int64_t INT_MAX_32 = std::numeric_limits<std::int32_t>::max();
constexpr const char* EVENT_OVER = "活动已结束";
constexpr const char* RECEIVED = "奖励已领取";

// One row of CommanderMissionConfig. Type, param and progress identify it together: finishMission
// looks a row up by all three, while the stored counters go by type and param alone.
struct Mission {
    int type = 0;
    int param = 0;
    int progress = 0;
    std::vector<EntryService::RewardRow> rewards;
    // Type 6, param 20, progress 5 gives 6,000,000 + 20,000 + 5 + 1,000,000 = 7,020,005. These ids
    // are stored in missionReceivedIds, so a changed formula would no longer recognise missions
    // already claimed. Ids stay distinct while param and progress are below 1000.
    int Id() const { return type * 1'000'000 + param * 1000 + progress + 1'000'000; }
};
// The point value is both the threshold to reach and the identity under which a claim is recorded
// in receivedPoints.
struct PointReward {
    int point = 0;
    std::vector<EntryService::RewardRow> rewards;
};

// Type 6 with param 20 gives 20 + 6000 + 1000 = 7020. initMission takes keys apart again with /
// 1000 - 1 and % 1000, which works only while firstArg lies in 0 to 999; both sides have to change
// together.
int KeyOf(std::int64_t type, std::int64_t firstArg) { return static_cast<int>(firstArg + type * 1000 + 1000); }

// A missing key counts as 0, while a value of another kind throws and so ends the registration.
std::int64_t TableInt(const json::object& row, const char* key, const char* table) {
    const json::value* v = row.if_contains(key);
    if (!v) return 0;
    if (!v->is_int64()) throw std::runtime_error(std::string("table ") + table + ": " + key + " is no integer");
    return v->as_int64();
}

// Reads commanderMissionActiveTime.$date as milliseconds since the epoch. A missing file, member
// or integer gives no time, and the event checks then skip the comparison with the account's
// creation.
std::optional<std::chrono::sys_seconds> ActiveTime(const std::string& fixtureDir) {
    std::ifstream in(std::filesystem::path(fixtureDir) / "server_config" / "main.json", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<json::object> config = ParseObject(text.str());
    const json::value* active = config ? config->if_contains("commanderMissionActiveTime") : nullptr;
    const json::value* date = active && active->is_object() ? active->as_object().if_contains("$date") : nullptr;
    if (!date || !date->is_int64()) return std::nullopt;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::sys_time<std::chrono::milliseconds>(
        std::chrono::milliseconds(date->as_int64())));
}

// Also true for accounts that have no event at all: those without a readable createTime, and those
// created before the active time.
bool EventOver(const json::object& state, const std::optional<std::chrono::sys_seconds>& activeTime,
               std::chrono::system_clock::time_point now) {
    const std::optional<std::chrono::sys_seconds> createTime = ParseIso(state.if_contains("createTime"));
    if (!createTime) return true;
    if (activeTime && *activeTime > *createTime) return true;
    // Counting starts at midnight of the creation day, not at the hour of creation. An account
    // created at 15:30 on day 1 can claim until 15 days after 00:00 of day 1, that very instant
    // included.
    const auto end = std::chrono::floor<std::chrono::days>(*createTime) + std::chrono::days(EVENT_DAYS + 1);
    return now > end;
}

// Within the event days themselves: progress counts until the end of day 14.
bool InProgress(const json::object& state, const std::optional<std::chrono::sys_seconds>& activeTime,
                std::chrono::system_clock::time_point now) {
    const std::optional<std::chrono::sys_seconds> createTime = ParseIso(state.if_contains("createTime"));
    // The same conditions as in EventOver with the opposite result: an account without an event
    // makes no progress.
    if (!createTime || (activeTime && *activeTime > *createTime)) return false;
    const auto start = std::chrono::floor<std::chrono::days>(*createTime);
    // One day shorter than EventOver, so on the last day missions can still be claimed but no
    // longer counted. The lower bound matters only when the clock stands before the creation day.
    return start <= now && now <= start + std::chrono::days(EVENT_DAYS);
}

// These types are judged from other parts of the state, so a reported counter for them would never
// be read, and modifyMission refuses it. The list has to agree with the cases of Progress, plus
// PASS_LEVEL, which Reached handles itself.
bool StateMeasured(std::int64_t type) {
    return type == PASS_LEVEL || type == COLD_AREA || type == SPECIAL_TRAINING || type == TIME_PORTAL ||
           type == VEHICLE || type == CAREER;
}

// A missing list, or a value that is no list, counts as empty, so nothing has been claimed yet.
// The state is not changed.
bool HasInt(const json::object& o, const char* key, std::int64_t n) {
    const json::value* list = o.if_contains(key);
    if (!list || !list->is_array()) return false;
    return std::any_of(list->as_array().begin(), list->as_array().end(),
                       [n](const json::value& v) { return v.is_int64() && v.as_int64() == n; });
}

// Does not look for duplicates; the claims test with HasInt first.
void AppendInt(json::object& o, const char* key, std::int64_t n) {
    // Indexing inserts a null under a missing key, which the next line turns into an empty list. A
    // stored value of another kind is replaced in the same way.
    json::value& list = o[key];
    if (!list.is_array()) list.emplace_array();
    list.as_array().push_back(n);
}

std::int64_t LargestIn(json::object& state, const char* dict) {
    std::int64_t largest = 0;
    // Starting from 0, an empty dictionary yields 0 and negative entries have no effect.
    for (const auto& [key, value] : ObjectMember(state, dict))
        if (value.is_int64()) largest = std::max(largest, value.as_int64());
    return largest;
}

// First element minus 1 of the zone's progress array; none for a missing or empty array.
std::optional<std::int64_t> ZoneProgress(const json::value& array) {
    if (!array.is_array() || array.as_array().empty() || !array.as_array().front().is_int64()) return std::nullopt;
    return array.as_array().front().as_int64() - 1;
}

// The mission's current value over the stored state, as the client reckons it.
std::int64_t Progress(const Mission& m, json::object& state) {
    // Fetched for every mission type before the switch, so even a type that does not use the zones
    // can cause these members to be added to the state.
    json::object& zones = ObjectMember(ObjectMember(state, "flags"), "edgeZoneProgressDict");
    switch (m.type) {
        case COLD_AREA: {
            // Zone "0" belongs to this type alone; SPECIAL_TRAINING takes the best of the other
            // zones. A stored array starting with 5 means a progress of 4.
            const json::value* zone = zones.if_contains("0");
            return zone ? ZoneProgress(*zone).value_or(0) : 0;
        }
        case SPECIAL_TRAINING: {
            std::int64_t largest = 0;
            for (const auto& [key, value] : zones)
                if (key != "0") largest = std::max(largest, ZoneProgress(value).value_or(0));
            return largest;
        }
        case TIME_PORTAL: return StoredInt(state, "spaceTimeLevel", 0);
        case VEHICLE: return LargestIn(ObjectMember(state, "garageData"), "systemUpgradeDict");
        case CAREER: return LargestIn(state, "careerAdditionDict");
        default:
            // The remaining types rest on the counters that initMission seeds and modifyMission
            // raises. Both store under the same key form, and a counter not yet stored reads as 0.
            return StoredInt(ObjectMember(ObjectMember(state, "CMAData"), "progressDict"),
                             std::to_string(KeyOf(m.type, m.param)).c_str(), 0);
    }
}

bool Reached(const Mission& m, json::object& state) {
    // Passing a level is a comparison of chapter and level together, which a single progress
    // number cannot express, so it bypasses Progress.
    if (m.type != PASS_LEVEL) return Progress(m, state) >= m.progress;
    const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
    // Chapters are numbered with the timeline's stored value as hundreds: topChapter 5 with a
    // stored value of 2 gives 205.
    const std::int64_t top = StoredInt(state, "topChapter", 0) +
                             100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"), timeline.c_str(), 0);
    // Here param is the chapter and progress the level. With top at 205, a mission for chapter 204
    // is reached whatever its level, while one for 205 with progress 10 also needs topLevel 10 or
    // more.
    return top > m.param || (top == m.param && StoredInt(state, "topLevel", 0) >= m.progress);
}

// Progress is left out on purpose of the comparison: missions of the same type and param that
// differ only in their target share one counter.
bool HasMission(const std::vector<Mission>& missions, std::int64_t type, std::int64_t param) {
    return std::any_of(missions.begin(), missions.end(), [&](const Mission& m) { return m.type == type && m.param == param; });
}

// Repeats the table's rewards for the reply, counters as well as items, with a rarity of 0
// throughout. The item records come separately from CreditRewards.
json::array RewardReply(const std::vector<EntryService::RewardRow>& rewards) {
    json::array list;
    for (const EntryService::RewardRow& r : rewards)
        list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return list;
}

// Credits without any check of its own, so the caller must have tested the claim and recorded it
// beforehand.
std::string Grant(const std::vector<EntryService::RewardRow>& rewards, json::object& state) {
    json::array items = EntryService::CreditRewards(rewards, state);
    return Ok(json::object{{"rewards", RewardReply(rewards)}, {"itemDatas", std::move(items)}});
}

}  // namespace

void EntryService::StampCreateTime(const std::string& uid, std::string& dataJson) {
    json::value v = json::parse(dataJson);
    // An existing createTime is kept, because a new one would restart the event for that account.
    // Text that is no valid JSON makes the parse above throw.
    if (!v.is_object() || v.as_object().contains("createTime")) return;
    v.as_object()["createTime"] = IsoText(Now());
    dataJson = json::serialize(v);
    // The caller's text and the stored game data are both replaced, so the two carry the same
    // creation time.
    GameDataOf(uid) = dataJson;
}

// The tables and the active time are read once here and copied into the handler, so later changes
// to the files have no effect until this runs again. A malformed row throws before the handler is
// registered.
void EntryService::RegisterCommanderMission(const std::string& fixtureDir, const std::string& configDir) {
    std::vector<Mission> missions;
    for (const json::value& row : ReadTable(configDir, "CommanderMissionConfig")) {
        if (!row.is_object()) throw std::runtime_error("table CommanderMissionConfig: a row is no object");
        const json::object& o = row.as_object();
        missions.push_back({static_cast<int>(TableInt(o, "type", "CommanderMissionConfig")),
                            static_cast<int>(TableInt(o, "param", "CommanderMissionConfig")),
                            static_cast<int>(TableInt(o, "progress", "CommanderMissionConfig")),
                            RewardsOfRow(o, "CommanderMissionConfig")});
    }
    std::vector<PointReward> pointRewards;
    for (const json::value& row : ReadTable(configDir, "CommanderRewardConfig")) {
        if (!row.is_object()) throw std::runtime_error("table CommanderRewardConfig: a row is no object");
        const json::object& o = row.as_object();
        // These rows hold a single "reward" object, while RewardsOfRow expects a "rewards" list,
        // so the object is wrapped in a list of one.
        json::object asList{{"rewards", json::array{o.contains("reward") ? o.at("reward") : json::value()}}};
        // Without a reward the list must be empty: the null put there above is no object and would
        // be rejected as a malformed row.
        if (!o.contains("reward")) asList["rewards"].as_array().clear();
        pointRewards.push_back(
            {static_cast<int>(TableInt(o, "point", "CommanderRewardConfig")), RewardsOfRow(asList, "CommanderRewardConfig")});
    }
    const std::optional<std::chrono::sys_seconds> activeTime = ActiveTime(fixtureDir);

    RegisterEdit("activity", "cma", [this, missions, pointRewards, activeTime](const json::object& p,
                                                                         json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        // Unknown operations are turned away before CMAData is looked up, since that lookup can
        // add the member to the state.
        if (operation != "finishMission" && operation != "receiveReward" && operation != "modifyMission" &&
            operation != "initMission")
            return BadParameter("operation");
        json::object& cma = ObjectMember(state, "CMAData");
        if (operation == "initMission") {
            if (EventOver(state, activeTime, Now())) return Refuse(EVENT_OVER);
            const json::value* seed = p.if_contains("progressDict");
            if (!seed || !seed->is_object()) return BadParameter("progressDict");
            // Entries are collected here first, so one bad entry rejects the whole seed and leaves
            // the stored progress as it was.
            json::object checked;
            for (const auto& [key, count] : seed->as_object()) {
                std::int64_t k = 0;
                try {
                    std::size_t used = 0;
                    k = std::stoll(std::string(key), &used);
                    // stoll stops at the first character that is no digit: "7020x" would pass as
                    // 7020, but only 4 of its 5 characters were used.
                    if (used != key.size()) return BadParameter("progressDict");
                } catch (const std::exception&) {
                    return BadParameter("progressDict");
                }
                // The reverse of KeyOf: 7020 gives type 7 - 1 = 6 and param 20. A key below 1000
                // yields a type of -1 or less, which is not seeded.
                const std::int64_t type = k / 1000 - 1, param = k % 1000;
                const bool seeded = type == MEMBER_LEVEL || type == MEMBER_RARITY || type == EQUIPMENT_LEVEL;
                if (!seeded || !HasMission(missions, type, param)) return BadParameter("progressDict");
                if (!count.is_int64() || count.as_int64() < 0 || count.as_int64() > MAX_SEED_COUNT)
                    return BadParameter("progressDict");
                // The key is written anew from its number, so "07020" is stored as "7020", the
                // form in which Progress looks it up.
                checked[std::to_string(k)] = count.as_int64();
            }
            json::object& dict = ObjectMember(cma, "progressDict");
            // Any stored counter closes the seeding, including one that modifyMission wrote first.
            // An empty seed stores nothing and leaves it open.
            if (!dict.empty()) return Refuse("任务进度已初始化");
            dict = std::move(checked);
            return Ok(json::string(""));
        }
        if (operation == "modifyMission") {
            const auto type = IntIn(p, "missionType", 0, MAX_TYPE);
            if (!type) return BadParameter("missionType");
            const auto param = IntIn(p, "param", 0, MAX_PARAM);
            if (!param) return BadParameter("param");
            const auto value = IntIn(p, "value", 1, INT_MAX_32);
            if (!value) return BadParameter("value");
            if (StateMeasured(*type)) return Refuse("该任务类型无需上报");
            if (!HasMission(missions, *type, *param)) return Refuse("任务不存在");
            if (!InProgress(state, activeTime, Now())) return Refuse(EVENT_OVER);
            json::object& dict = ObjectMember(cma, "progressDict");
            const std::string k = std::to_string(KeyOf(*type, *param));
            // The sum is formed in 64 bits and then capped: 2,147,483,600 plus 100 is stored as
            // 2,147,483,647. A negative stored value counts as 0.
            dict[k] = std::min(INT_MAX_32, std::max<std::int64_t>(0, StoredInt(dict, k.c_str(), 0)) + *value);
            return Ok(json::string(""));
        }
        if (operation == "receiveReward") {
            const auto point = IntIn(p, "point", 1, INT_MAX_32);
            if (!point) return BadParameter("point");
            auto reward = std::find_if(pointRewards.begin(), pointRewards.end(),
                                       [&](const PointReward& r) { return r.point == *point; });
            if (reward == pointRewards.end()) return Refuse("奖励不存在");
            if (EventOver(state, activeTime, Now())) return Refuse(EVENT_OVER);
            // Points are a threshold and are not spent: with 30 points, rewards at 10, 20 and 30
            // can all be claimed, once each.
            if (StoredInt(cma, "point", 0) < *point) return Refuse("积分不足");
            if (HasInt(cma, "receivedPoints", *point)) return Refuse(RECEIVED);
            // Recorded before the rewards are credited, because crediting can add members to the
            // state and so invalidate the reference cma.
            AppendInt(cma, "receivedPoints", *point);
            return Grant(reward->rewards, state);
        }
        const auto type = IntIn(p, "type", 0, MAX_TYPE);
        if (!type) return BadParameter("type");
        const auto param = IntIn(p, "param", 0, MAX_PARAM);
        if (!param) return BadParameter("param");
        const auto progress = IntIn(p, "progress", 0, INT_MAX_32);
        if (!progress) return BadParameter("progress");
        // The client names the mission by its values, and all three must match a row exactly; the
        // id is then built from the table's row, not taken from the request.
        auto mission = std::find_if(missions.begin(), missions.end(), [&](const Mission& m) {
            return m.type == *type && m.param == *param && m.progress == *progress;
        });
        if (mission == missions.end()) return Refuse("任务不存在");
        if (EventOver(state, activeTime, Now())) return Refuse(EVENT_OVER);
        if (HasInt(cma, "missionReceivedIds", mission->Id())) return Refuse(RECEIVED);
        if (!Reached(*mission, state)) return Refuse("任务未完成");
        // The reached test may add members to the state: the record is taken anew.
        json::object& record = ObjectMember(state, "CMAData");
        AppendInt(record, "missionReceivedIds", mission->Id());
        // The points share the 32-bit cap of the counters, so a total at the limit stays there.
        record["point"] = std::min(INT_MAX_32, StoredInt(record, "point", 0) + MISSION_POINT_REWARD);
        return Grant(mission->rewards, state);
    });
}

}  // namespace backend
