// The statistics, target missions and daily and weekly missions of the entry service: "data"
// "modifyStatData", "receivedTargetMissionRewards", "fetchActivityMissionRewards",
// "completeActivityMission" and "receivedActivityMissionRewards". The statistics are stored as the
// client reports them; a claim is checked against the stored state and the client's tables, and
// its rewards credited to that state.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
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

// Held as 64-bit so that sums can be formed and compared with this ceiling before they are stored
// as 32-bit values.
constexpr std::int64_t INT_MAX_32 = std::numeric_limits<std::int32_t>::max();
// Statistic types run from 0 to 16; both the table reader and the claim handler enforce this
// range.
constexpr int STAT_TYPES = 17;
constexpr int DAILY = 1, WEEKLY = 2;
constexpr int ARENA_START_LEVEL = 80;
// Bounds the length of an uploaded decimal, and so the work done on its text.
constexpr std::size_t MAX_DECIMAL_DIGITS = 60;

// How an uploaded statistic is kept: summed or raised, as a 32-bit number, a big decimal or an
// unsigned 64-bit one.
enum class Keep { Add, Raise };
// Also decides the form on the wire and in storage: Int32 arrives as a JSON number and is stored
// as one, Big is decimal text in both places, and UInt64 arrives as text but is stored as a
// number.
enum class Width { Int32, Big, UInt64 };
struct StatKey {
    Keep keep;
    Width width;
};
// The statistics a client may upload. The key is also the field name written in statData, so
// renaming one here detaches the value already stored under it.
const std::map<std::string, StatKey> STAT_KEYS{
    {"totalGold", {Keep::Add, Width::Big}},
    {"maxMemberCE", {Keep::Raise, Width::Big}},
    {"maxMemberCount", {Keep::Raise, Width::Int32}},
    {"totalMonsterKilled", {Keep::Add, Width::Int32}},
    {"totalBossKilled", {Keep::Add, Width::Int32}},
    {"totalEquipmentCreated", {Keep::Add, Width::Int32}},
    {"skillLabelLevelUpCount", {Keep::Add, Width::Int32}},
    {"maxSTSDamage", {Keep::Raise, Width::UInt64}},
};
// The stored field of each statistic kept in statData (by StatType); the others are read elsewhere.
const std::map<int, const char*> STAT_FIELDS{
    {0, "totalGold"},          {1, "totalSnowFoxBadge"},      {2, "maxMemberCE"},
    {3, "maxMemberCount"},     {4, "totalMonsterKilled"},     {5, "totalBossKilled"},
    {6, "totalLoginDays"},     {7, "totalEquipmentCreated"},  {10, "skillLabelLevelUpCount"},
    {14, "totalHireCount"},    {15, "totalLimitedHireCount"},
};

// A mission row. The chapter and level it unlocks at are compared as a pair by Locked, and its
// points count towards the boxes of its race.
struct ActivityMission {
    EntryService::MissionRule rule;
    std::int64_t activityPoint = 0;
    std::int64_t unlockedChapter = 0;
    std::int64_t unlockedLevel = 0;
};
struct Box {
    // The points needed to open the box; they are compared with the sum over completed missions
    // and are not spent.
    std::int64_t activity = 0;
    std::vector<EntryService::RewardRow> rewards;
    json::object row;  // as the client reads it
};
// One target of a statistic. Its position in the list is the stage number the client names, so the
// table's row order decides the order of claiming.
struct Stage {
    std::int64_t statValue = 0;
    std::vector<EntryService::RewardRow> rewards;
};
struct Tables {
    // A mission's position here is the index that requests send and that the stored progress and
    // completion lists hold. Reordering or inserting table rows therefore changes which mission a
    // player's stored indexes mean.
    std::vector<ActivityMission> daily, weekly;
    std::map<int, std::vector<Box>> boxes;     // by race type, in table order
    std::map<int, std::vector<Stage>> stages;  // by statistic, in table order
};

// Returns a reference into the given value, so that value must stay alive while the row is in use.
const json::object& Row(const json::value& v, const char* table) {
    if (!v.is_object()) throw std::runtime_error(std::string("table ") + table + ": a row is no object");
    return v.as_object();
}

// Strict where StoredInt takes a fallback: a missing or non-integer column stops the loading with
// the table and column named.
std::int64_t RowInt(const json::object& row, const char* key, const char* table) {
    const json::value* v = row.if_contains(key);
    if (!v || !v->is_int64()) throw std::runtime_error(std::string("table ") + table + ": " + key + " is no integer");
    return v->as_int64();
}

// The three optional columns default to 0, which means no points and no unlocking condition beyond
// the start. A column that is present but no integer still throws.
std::vector<ActivityMission> ReadMissions(const std::string& dir, const char* table) {
    std::vector<ActivityMission> missions;
    for (const json::value& v : ReadTable(dir, table)) {
        const json::object& o = Row(v, table);
        ActivityMission m;
        m.rule = TableMission(o, table);
        m.activityPoint = o.contains("activityPoint") ? RowInt(o, "activityPoint", table) : 0;
        m.unlockedChapter = o.contains("unlockedChapter") ? RowInt(o, "unlockedChapter", table) : 0;
        m.unlockedLevel = o.contains("unlockedLevel") ? RowInt(o, "unlockedLevel", table) : 0;
        missions.push_back(std::move(m));
    }
    return missions;
}

Tables ReadTables(const std::string& dir) {
    Tables t;
    t.daily = ReadMissions(dir, "DailyMissionConfig");
    t.weekly = ReadMissions(dir, "WeeklyMissionConfig");
    for (const json::value& v : ReadTable(dir, "ActivityMissionRewardConfig")) {
        const json::object& o = Row(v, "ActivityMissionRewardConfig");
        // The whole row is kept beside the parsed values because fetchActivityMissionRewards sends
        // it back unchanged.
        Box box{RowInt(o, "activity", "ActivityMissionRewardConfig"), TableRewards(o, "ActivityMissionRewardConfig"), o};
        t.boxes[static_cast<int>(RowInt(o, "raceType", "ActivityMissionRewardConfig"))].push_back(std::move(box));
    }
    for (const json::value& v : ReadTable(dir, "AchievementConfig")) {
        const json::object& o = Row(v, "AchievementConfig");
        const std::int64_t type = RowInt(o, "statType", "AchievementConfig");
        // A stage of a type outside 0 to 16 could never be claimed, since the claim handler
        // refuses such a type, so the table is rejected at loading.
        if (type < 0 || type >= STAT_TYPES) throw std::runtime_error("table AchievementConfig: statType out of range");
        t.stages[static_cast<int>(type)].push_back({RowInt(o, "statValue", "AchievementConfig"),
                                                    TableRewards(o, "AchievementConfig")});
    }
    return t;
}

// Leading zeros are refused because DecimalLess compares lengths first: "007" would otherwise rank
// above "10". A lone "0" is allowed.
bool IsDigits(const std::string& s) {
    return !s.empty() && s.size() <= MAX_DECIMAL_DIGITS && std::all_of(s.begin(), s.end(), ::isdigit) &&
           (s.size() == 1 || s[0] != '0');
}

// Decimal texts without leading zeros compared by value.
bool DecimalLess(const std::string& a, const std::string& b) {
    // Without leading zeros the longer text is the larger number, so "99" < "100" by length; at
    // equal length, text order is numeric order, as with "120" < "130".
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Compares as text, so a number too large for 64 bits can be turned down before any conversion
// could overflow.
bool FitsUInt64(const std::string& digits) {
    return !DecimalLess(std::to_string(std::numeric_limits<std::uint64_t>::max()), digits);
}

// A stored value as decimal text: a number or digits; "0" for anything else.
std::string StoredDecimal(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v) return "0";
    // The texts have no sign, so a negative stored number is read as zero to keep comparisons and
    // sums valid.
    if (v->is_int64()) return v->as_int64() < 0 ? "0" : std::to_string(v->as_int64());
    if (v->is_uint64()) return std::to_string(v->as_uint64());
    if (v->is_string() && IsDigits(std::string(v->as_string()))) return std::string(v->as_string());
    return "0";
}

bool Holds(const json::object& flags, const char* key, std::int64_t value) {
    if (const json::value* list = flags.if_contains(key); list && list->is_array())
        for (const json::value& v : list->as_array())
            if (v.is_int64() && v.as_int64() == value) return true;
    return false;
}

// Adds without looking for duplicates; the claim handlers call Holds first, and a missing or
// malformed list is replaced by an empty one.
void Append(json::object& flags, const char* key, std::int64_t value) {
    json::value& list = flags[key];
    if (!list.is_array()) list = json::array();
    list.as_array().push_back(value);
}

// Puts chapters of all timelines on one scale: chapter 5 with 2 stored for the current timeline
// gives 205.
std::int64_t TopChapterWithTimeline(json::object& state) {
    const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
    return StoredInt(state, "topChapter", 0) + 100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"), timeline.c_str(), 0);
}

// The arena level of the experience, from 80 up: one more experience a level every five levels.
std::int64_t ArenaLevel(std::int64_t exp) {
    std::int64_t level = ARENA_START_LEVEL;
    // The step expression runs after the level has risen, so it prices the next level. Levels 80
    // to 83 cost 5 each and 84 to 88 cost 6: with 26 experience, 20 reach level 84 and the other 6
    // reach 85. Negative experience stays at 80.
    for (std::int64_t need = 5; exp >= need; need = std::max<std::int64_t>(level + 1 - ARENA_START_LEVEL, 0) / 5 + 5) {
        exp -= need;
        ++level;
    }
    return level;
}

// The statistic's current value, as the client reads it, as decimal text.
std::string CurrentStat(int type, json::object& state) {
    // Types with a field in statData are answered from there first; the switch below covers those
    // derived from other parts of the state. Every result is non-negative decimal text, ready for
    // DecimalLess.
    json::object& stats = ObjectMember(state, "statData");
    if (auto field = STAT_FIELDS.find(type); field != STAT_FIELDS.end()) return StoredDecimal(stats, field->second);
    auto nonNegative = [](std::int64_t v) { return std::to_string(std::max<std::int64_t>(v, 0)); };
    switch (type) {
        case 8: return nonNegative(StoredInt(state, "spaceTimeLevel", 0));
        // The first element of entry "0" is one above the value reported, so a stored 5 reads as
        // "4". A missing, empty or non-integer entry reads as "0".
        case 9: {
            const json::value* cold = ObjectMember(ObjectMember(state, "flags"), "edgeZoneProgressDict").if_contains("0");
            if (!cold || !cold->is_array() || cold->as_array().empty() || !cold->as_array()[0].is_int64()) return "0";
            return nonNegative(cold->as_array()[0].as_int64() - 1);
        }
        case 11: return nonNegative(StoredInt(state, "commanderLevel", 1));
        // The top chapter counts as passed only once its level 20 is reached: chapter 7 at level
        // 12 gives 6, at level 20 it gives 7.
        case 12: return nonNegative(TopChapterWithTimeline(state) - (StoredInt(state, "topLevel", 0) == 20 ? 0 : 1));
        case 13: return nonNegative(ArenaLevel(StoredInt(state, "arenaExp", 0)));
        default: return "0";  // the storm damage is not a target
    }
}

// The level matters only within the unlocking chapter itself. A mission for chapter 3, level 10 is
// locked at chapter 3, level 9, but open at chapter 4, level 1.
bool Locked(const ActivityMission& m, json::object& state) {
    const std::int64_t top = TopChapterWithTimeline(state);
    return top < m.unlockedChapter || (top == m.unlockedChapter && StoredInt(state, "topLevel", 0) < m.unlockedLevel);
}

// These three name the stored fields of a race. Any value but DAILY falls to the weekly names, so
// the race must have passed raceOf before it gets here.
const char* ProgressKey(int race) { return race == DAILY ? "dailyMissionProgressDict" : "weeklyMissionProgressDict"; }
const char* CompletedKey(int race) { return race == DAILY ? "dailyMissionCompletedIndexs" : "weeklyMissionCompletedIndexs"; }
const char* ReceivedKey(int race) { return race == DAILY ? "dailyMissionRewardReceived" : "weeklyMissionRewardReceived"; }

}  // namespace

// Loads the tables once, throwing on a malformed row, and registers the handlers that share them.
// Completing a mission records its index; the boxes are later opened by the points summed over
// those indexes.
void EntryService::RegisterMissions(const std::string& configDir) {
    const auto tables = std::make_shared<const Tables>(ReadTables(configDir));
    // The return type is spelled out because a deduced one would drop the reference and copy the
    // whole mission list on each call.
    auto missionsOf = [tables](int race) -> const std::vector<ActivityMission>& {
        return race == DAILY ? tables->daily : tables->weekly;
    };
    auto raceOf = [](const json::object& p) { return IntIn(p, "raceType", DAILY, WEEKLY); };
    // The points of the race's claimed missions.
    auto pointsOf = [missionsOf](int race, json::object& state) {
        // The sum is computed anew from the completed indexes and not kept as a counter, so
        // clearing a race's completed list also takes its points back to 0.
        std::int64_t sum = 0;
        const std::vector<ActivityMission>& missions = missionsOf(race);
        for (std::size_t i = 0; i < missions.size(); ++i)
            if (Holds(ObjectMember(state, "flags"), CompletedKey(race), static_cast<std::int64_t>(i)))
                sum += missions[i].activityPoint;
        return sum;
    };

    RegisterEdit("data", "modifyStatData", [](const json::object& p, json::object& state) -> std::string {
        const json::value* keyValue = p.if_contains("key");
        if (!keyValue || !keyValue->is_string()) return BadParameter("key");
        const auto stat = STAT_KEYS.find(std::string(keyValue->as_string()));
        if (stat == STAT_KEYS.end()) return BadParameter("key");
        const json::value* overrideValue = p.if_contains("override");
        // A sum is never an override, a maximum is only sent when it was raised.
        if (!overrideValue || !overrideValue->is_bool() || overrideValue->as_bool() != (stat->second.keep == Keep::Raise))
            return BadParameter("override");
        // Both kinds of input become decimal text here, so that adding and comparing below need
        // only one form.
        std::string value;
        if (stat->second.width == Width::Int32) {
            const auto number = IntIn(p, "value", 0, INT_MAX_32);
            if (!number) return BadParameter("value");
            value = std::to_string(*number);
        } else {
            // Large values arrive as text because they can exceed what a 64-bit JSON integer
            // holds.
            const json::value* text = p.if_contains("value");
            if (!text || !text->is_string() || !IsDigits(std::string(text->as_string()))) return BadParameter("value");
            value = std::string(text->as_string());
            if (stat->second.width == Width::UInt64 && !FitsUInt64(value)) return BadParameter("value");
        }
        json::object& stats = ObjectMember(state, "statData");
        const char* field = stat->first.c_str();
        const std::string stored = StoredDecimal(stats, field);
        // A maximum that does not exceed the stored one is no error: the stored value is kept and
        // the reply is still Ok.
        std::string next = stored;
        if (stat->second.keep == Keep::Add) next = AddDecimal(stored, value);
        else if (DecimalLess(stored, value)) next = value;
        switch (stat->second.width) {
            case Width::Big: stats[field] = next; break;
            case Width::UInt64: stats[field] = std::stoull(next); break;
            // Saturates instead of wrapping: 2147483600 + 100 is stored as 2147483647. More than
            // 10 digits is already above the ceiling, and testing the length first keeps stoll
            // from throwing on a long text.
            case Width::Int32: stats[field] = next.size() > 10 ? INT_MAX_32 : std::min<std::int64_t>(INT_MAX_32, std::stoll(next)); break;
        }
        return Ok("");
    });

    RegisterEdit("data", "receivedTargetMissionRewards", [tables](const json::object& p, json::object& state) -> std::string {
        const auto type = IntIn(p, "statType", 0, STAT_TYPES - 1);
        if (!type) return BadParameter("statType");
        const auto stage = IntIn(p, "stage", 0, INT_MAX_32);
        if (!stage) return BadParameter("stage");
        const auto goal = IntIn(p, "statValue", 0, INT_MAX_32);
        if (!goal) return BadParameter("statValue");
        json::object& flags = ObjectMember(state, "flags");
        json::object& stages = ObjectMember(flags, "achievementStageDict");
        const std::string key = std::to_string(*type);
        // The number of stages already claimed, which is also the position of the next one.
        const std::int64_t claimed = StoredInt(stages, key.c_str(), 0);
        // Only the next stage can be claimed. Repeating a successful request for stage 0 is
        // refused, as the count is then 1. Since a requested stage is at least 0, equality also
        // rules out a negative stored count as an index.
        if (*stage != claimed) return Refuse("不是当前的目标阶段");
        const auto rows = tables->stages.find(static_cast<int>(*type));
        if (rows == tables->stages.end() || claimed >= static_cast<std::int64_t>(rows->second.size()))
            return Refuse("目标任务已全部完成");
        const Stage& row = rows->second[static_cast<std::size_t>(claimed)];
        // The client's goal must equal the table's, so a client working from different table
        // values is turned away before anything is credited.
        if (row.statValue != *goal) return BadParameter("statValue");
        // Compared as text because totals such as totalGold can outgrow 64 bits; a goal below 0 is
        // treated as 0, which any value meets.
        if (DecimalLess(CurrentStat(static_cast<int>(*type), state), std::to_string(std::max<std::int64_t>(row.statValue, 0))))
            return Refuse("目标任务进行中");
        stages[key] = claimed + 1;
        return Ok(Credit(row.rewards, state));
    });

    RegisterEdit("data", "fetchActivityMissionRewards", [tables, raceOf](const json::object& p, json::object&) -> std::string {
        const auto race = raceOf(p);
        if (!race) return BadParameter("raceType");
        json::array rows;
        // A race without boxes in the table gets an empty list as its answer, not a refusal.
        if (auto boxes = tables->boxes.find(static_cast<int>(*race)); boxes != tables->boxes.end())
            for (const Box& box : boxes->second) rows.push_back(box.row);
        return Ok(rows);
    });

    RegisterEdit("data", "completeActivityMission", [missionsOf, raceOf](const json::object& p, json::object& state) -> std::string {
        const auto race = raceOf(p);
        if (!race) return BadParameter("raceType");
        const std::vector<ActivityMission>& missions = missionsOf(static_cast<int>(*race));
        // With no missions loaded the upper bound is -1, so every index is refused and the lookup
        // below stays in range.
        const auto index = IntIn(p, "index", 0, static_cast<std::int64_t>(missions.size()) - 1);
        if (!index) return BadParameter("index");
        const ActivityMission& mission = missions[static_cast<std::size_t>(*index)];
        json::object& flags = ObjectMember(state, "flags");
        if (Holds(flags, CompletedKey(static_cast<int>(*race)), *index)) return Refuse("任务奖励已领取");
        if (Locked(mission, state)) return Refuse("任务未解锁");
        const std::string key = std::to_string(*index);
        // Progress is stored per mission index, written as text. The count goes to
        // MissionCurrentValue together with the state, so the rule can draw on either.
        const std::int64_t counted = StoredInt(ObjectMember(flags, ProgressKey(static_cast<int>(*race))), key.c_str(), 0);
        if (MissionCurrentValue(mission.rule, counted, state) < MissionRequiredValue(mission.rule)) return Refuse("任务未完成");
        Append(flags, CompletedKey(static_cast<int>(*race)), *index);
        // Only daily missions add to the regiment's activity, which stops at the 32-bit maximum.
        // Weekly points show up solely in the sum pointsOf computes.
        if (*race == DAILY) {
            json::object& regiment = ObjectMember(state, "regimentData");
            regiment["activity"] = std::min(INT_MAX_32, StoredInt(regiment, "activity", 0) + mission.activityPoint);
        }
        return Ok("");
    });

    RegisterEdit("data", "receivedActivityMissionRewards",
                 [tables, raceOf, pointsOf](const json::object& p, json::object& state) -> std::string {
        const auto race = raceOf(p);
        if (!race) return BadParameter("raceType");
        const auto boxes = tables->boxes.find(static_cast<int>(*race));
        const std::int64_t count = boxes == tables->boxes.end() ? 0 : static_cast<std::int64_t>(boxes->second.size());
        // When the race has no boxes, count is 0 and the range 0 to -1 accepts nothing. This check
        // is what allows boxes to be dereferenced below without another test for end().
        const auto index = IntIn(p, "index", 0, count - 1);
        if (!index) return BadParameter("index");
        json::object& flags = ObjectMember(state, "flags");
        if (Holds(flags, ReceivedKey(static_cast<int>(*race)), *index)) return Refuse("奖励已被领取");
        const Box& box = boxes->second[static_cast<std::size_t>(*index)];
        // Points are compared, not deducted, so 60 points open boxes asking 20, 40 and 60, each by
        // its own request.
        if (pointsOf(static_cast<int>(*race), state) < box.activity) return Refuse("活跃度不足");
        // The box's index is recorded in the received list, which is what refuses a second claim
        // of it.
        Append(flags, ReceivedKey(static_cast<int>(*race)), *index);
        return Ok(Credit(box.rewards, state));
    });
}

}  // namespace backend
