// The mission and commander-level commands of "data" in the entry service: the progress the client
// reports is stored as sent, while a claim and a level-up are checked against the stored state and
// the client's own tables, and their rewards credited to that state.
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Caps commanderLevelUp even where the table and the stored experience reach further.
constexpr int MAX_COMMANDER_LEVEL = 200;
constexpr std::int64_t INT_MAX_32 = std::numeric_limits<std::int32_t>::max();
// Mission types whose current value is not the stored progress.
constexpr int PASS_LEVEL = 1, MEMBER_LEVEL = 2, TRAVELS = 6, INCREASE_LEVELS = 7;
// Reward types: counters of the state by field, and the items; vehicles are not granted here.
constexpr int GOLD = 0, EXP_BOOK = 2, ITEM = 4;
// Maps a reward type to the state field it raises. TableRewards refuses types found neither here
// nor as ITEM, which is what lets Credit use at() without a check. A new type must name its field
// here first.
const std::map<int, const char*> COUNTERS{{GOLD, "gold"},         {1, "snowFoxBadge"},
                                          {EXP_BOOK, "expBook"},  {3, "unpurifiedSpaceTimeCrystal"},
                                          {5, "commanderExp"},    {6, "logisticsExp"},
                                          {7, "arenaExp"},        {9, "spaceTimeEnergy"}};
// Only materials (4) and props (5) stack; equipment would need records of its own. The record's
// class goes under "$type", as the client reads item lists.
const std::map<int, const char*> STACKABLE_ITEM_TYPES{{4, "MaterialData"}, {5, "PropData"}};

// A missing key throws as well, so callers test with contains() before reading a key that may be
// absent.
std::int64_t TableInt(const json::object& row, const char* key, const std::string& table) {
    const json::value* v = row.if_contains(key);
    if (!v || !v->is_int64()) throw std::runtime_error("table " + table + ": " + key + " is no integer");
    return v->as_int64();
}

const json::object& TableRow(const json::value& row, const std::string& table) {
    if (!row.is_object()) throw std::runtime_error("table " + table + ": a row is no object");
    return row.as_object();
}

}  // namespace

// Checks the rewards while the tables are loaded, so that a reward Credit could not grant stops
// the registration instead of failing during a claim. A row without "rewards" simply has none.
std::vector<EntryService::RewardRow> state::TableRewards(const json::object& row, const std::string& table) {
    std::vector<EntryService::RewardRow> rewards;
    const json::value* list = row.if_contains("rewards");
    if (!list) return rewards;
    if (!list->is_array()) throw std::runtime_error("table " + table + ": rewards is no list");
    for (const json::value& r : list->as_array()) {
        const json::object& o = TableRow(r, table);
        EntryService::RewardRow reward;
        reward.rewardType = static_cast<int>(TableInt(o, "rewardType", table));
        reward.itemId = o.contains("itemId") ? static_cast<int>(TableInt(o, "itemId", table)) : 0;
        // A reward that names no count is worth one.
        reward.count = o.contains("count") ? TableInt(o, "count", table) : 1;
        // Credit converts counts for gold and expBook to unsigned, where a negative one would turn
        // into an enormous amount.
        if (reward.count < 0) throw std::runtime_error("table " + table + ": a reward count is negative");
        if (reward.rewardType == ITEM) {
            // The leading digit of a six-digit id is its item type: 409003 / 100000 = 4, a
            // material.
            if (!STACKABLE_ITEM_TYPES.contains(reward.itemId / 100000))
                throw std::runtime_error("table " + table + ": item " + std::to_string(reward.itemId) +
                                         " is not granted by the local backend");
        } else if (!COUNTERS.contains(reward.rewardType)) {
            throw std::runtime_error("table " + table + ": reward type " + std::to_string(reward.rewardType) +
                                     " is not granted by the local backend");
        }
        rewards.push_back(reward);
    }
    return rewards;
}

namespace {

json::object& Flags(json::object& state) { return ObjectMember(state, "flags"); }

// The stored progress of the current main mission as the client reckons it.
std::int64_t MainCurrentValue(const EntryService::MissionRule& mission, json::object& state) {
    return MissionCurrentValue(mission, StoredInt(Flags(state), "mainMissionValue", 0), state);
}

}  // namespace

// Changes the state and returns records for the item rewards only; raised counters do not appear
// in the list. Two rewards of the same item give two records, each with its own count rather than
// the total held. The rewards must have passed TableRewards, otherwise the at() lookups can throw.
json::array state::Credit(const std::vector<EntryService::RewardRow>& rewards, json::object& state) {
    json::array granted;
    for (const EntryService::RewardRow& reward : rewards) {
        if (reward.rewardType == ITEM) {
            const char* recordType = STACKABLE_ITEM_TYPES.at(reward.itemId / 100000);
            StackItem(state, reward.itemId, reward.count, recordType);
            granted.push_back(json::object{{"$type", recordType}, {"id", reward.itemId}, {"count", reward.count}});
            continue;
        }
        const char* field = COUNTERS.at(reward.rewardType);
        // Gold and expBook are kept as decimal text and added as such, without the 32-bit cap. The
        // other counters are integers that stop at 2,147,483,647.
        if (reward.rewardType == GOLD || reward.rewardType == EXP_BOOK)
            state[field] = AddDecimal(CounterText(state, field), static_cast<std::uint64_t>(reward.count));
        else
            state[field] = std::min(INT_MAX_32, StoredInt(state, field, 0) + reward.count);
    }
    return granted;
}

// Works out a mission's value from the state where the type allows it. The argument counted is the
// stored progress: it is the whole answer for types not listed, a lower bound for MEMBER_LEVEL,
// and ignored by the other cases.
std::int64_t state::MissionCurrentValue(const EntryService::MissionRule& mission, std::int64_t counted,
                                       json::object& state) {
    switch (mission.type) {
        case PASS_LEVEL: {
            // Chapter and level are both needed. Without them the value stays 0 against a required
            // 1, so the mission cannot be completed.
            if (mission.params.size() < 2) return 0;
            const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
            // The timeline's stored value supplies the hundreds: topChapter 3 with a value of 1
            // gives 103.
            const std::int64_t top =
                StoredInt(state, "topChapter", 0) + 100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"),
                                                                    timeline.c_str(), 0);
            // With top at 103, params 102 and 20 count as passed whatever topLevel is, while 103
            // and 5 need a topLevel of at least 5.
            const bool passed =
                mission.params[0] < top || (mission.params[0] == top && StoredInt(state, "topLevel", 0) >= mission.params[1]);
            return passed ? 1 : 0;
        }
        case MEMBER_LEVEL: {
            // Starting from the stored progress means the result never falls below it, even if no
            // current member has that level.
            std::int64_t highest = counted;
            if (const json::value* members = state.if_contains("characterDatas"); members && members->is_array())
                for (const json::value& m : members->as_array())
                    if (m.is_object()) highest = std::max(highest, StoredInt(m.as_object(), "level", 0));
            return highest;
        }
        case TRAVELS:
            return StoredInt(state, "travelCount", 0);
        case INCREASE_LEVELS: {
            std::int64_t sum = 0;
            for (const auto& [key, level] : ObjectMember(state, "spaceTimeIncreaseLevelDict"))
                if (level.is_int64()) sum += level.as_int64();
            // The levels are added up, so 3, 4 and 5 make 12; entries that are no integers are
            // skipped.
            return sum;
        }
        default:
            return counted;
    }
}

std::int64_t state::MissionRequiredValue(const EntryService::MissionRule& mission) {
    // Matches the 0 or 1 that MissionCurrentValue returns for this type; its parameters are a
    // chapter and a level, not a count.
    if (mission.type == PASS_LEVEL) return 1;
    // A mission without parameters gets a target out of reach, so incomplete table data does not
    // make it claimable.
    return mission.params.empty() ? std::numeric_limits<std::int64_t>::max() : mission.params[0];
}

EntryService::MissionRule state::TableMission(const json::object& o, const std::string& table) {
    EntryService::MissionRule rule;
    rule.type = static_cast<int>(TableInt(o, "type", table));
    // A missing or non-list missionParams leaves the parameters empty, which the two value
    // functions treat as not completable, whereas a wrong element inside the list throws.
    if (const json::value* params = o.if_contains("missionParams"); params && params->is_array())
        for (const json::value& p : params->as_array()) {
            if (!p.is_int64()) throw std::runtime_error("table " + table + ": a mission parameter is no integer");
            rule.params.push_back(static_cast<int>(p.as_int64()));
        }
    rule.rewards = TableRewards(o, table);
    return rule;
}

namespace {

// A progress dictionary as the client sends it: keys are indices of a table of `rows` rows.
bool ValidProgress(const json::value* dict, std::size_t rows) {
    // The dictionary itself is required, but it may be empty.
    if (!dict || !dict->is_object()) return false;
    for (const auto& [key, value] : dict->as_object()) {
        const std::string k(key);
        // Nine digits keep the number within the range of stoul, and refusing leading zeros leaves
        // one spelling per index, so "7" and "07" cannot both be present. "0" itself is allowed.
        if (k.empty() || k.size() > 9 || !std::all_of(k.begin(), k.end(), ::isdigit) || (k.size() > 1 && k[0] == '0'))
            return false;
        // Indices start at 0: with 12 rows, "11" is accepted and "12" is not.
        if (std::stoul(k) >= rows) return false;
        if (!value.is_int64() || value.as_int64() < 0 || value.as_int64() > INT_MAX_32) return false;
    }
    return true;
}

}  // namespace

// Fills the member tables that the handlers below read through this, so the service must outlive
// them. Rows are appended, not replaced, so a second call would double the tables.
void EntryService::RegisterData(const std::string& configDir) {
    for (const json::value& row : ReadTable(configDir, "MainMissionConfig")) {
        m_MainMissions.push_back(TableMission(TableRow(row, "MainMissionConfig"), "MainMissionConfig"));
    }
    // Of the daily and weekly tables only the number of rows is kept, as the limit for the indices
    // in ValidProgress.
    m_DailyMissionCount = ReadTable(configDir, "DailyMissionConfig").size();
    m_WeeklyMissionCount = ReadTable(configDir, "WeeklyMissionConfig").size();
    for (const json::value& row : ReadTable(configDir, "CommanderConfig")) {
        const json::object& o = TableRow(row, "CommanderConfig");
        m_CommanderLevels.push_back({static_cast<int>(TableInt(o, "level", "CommanderConfig")),
                                     TableInt(o, "exp", "CommanderConfig"), TableRewards(o, "CommanderConfig")});
    }

    // Stored as sent: the client owns the counting, the backend only what a claim is checked on.
    RegisterEdit("data", "refreshMissionProgress", [this](const json::object& p, json::object& state) {
        const auto main = IntIn(p, "mainMissionValue", 0, INT_MAX_32);
        if (!main) return BadParameter("mainMissionValue");
        const json::value* daily = p.if_contains("dailyMissionProgressDict");
        if (!ValidProgress(daily, m_DailyMissionCount)) return BadParameter("dailyMissionProgressDict");
        const json::value* weekly = p.if_contains("weeklyMissionProgressDict");
        if (!ValidProgress(weekly, m_WeeklyMissionCount)) return BadParameter("weeklyMissionProgressDict");
        // Reached only after all three values have passed, so a refused report leaves the earlier
        // progress whole.
        json::object& flags = Flags(state);
        flags["mainMissionValue"] = *main;
        flags["dailyMissionProgressDict"] = *daily;
        flags["weeklyMissionProgressDict"] = *weekly;
        return Ok(*main);
    });

    RegisterEdit("data", "completeMainMission", [this](const json::object&, json::object& state) {
        const std::int64_t index = StoredInt(Flags(state), "mainMissionIndex", 0);
        // The index names the current mission and equals the number of those finished, so an index
        // equal to the table's size means that none is left.
        if (index < 0 || index >= static_cast<std::int64_t>(m_MainMissions.size())) return Refuse(MAIN_MISSIONS_DONE);
        const MissionRule& mission = m_MainMissions[static_cast<std::size_t>(index)];
        if (MainCurrentValue(mission, state) < MissionRequiredValue(mission)) return Refuse(MAIN_MISSION_UNFINISHED);
        // Looked up only now, because working out the current value can add members to the state
        // and invalidate a reference taken earlier.
        json::object& flags = Flags(state);
        flags["mainMissionIndex"] = index + 1;
        // Without the reset, the finished mission's count would carry over to the next one.
        flags["mainMissionValue"] = 0;
        return Ok(Credit(mission.rewards, state));
    });

    // As far as the stored experience reaches, walking the table as the client does.
    RegisterEdit("data", "commanderLevelUp", [this](const json::object&, json::object& state) {
        const std::int64_t level = StoredInt(state, "commanderLevel", 1);
        const std::int64_t exp = StoredInt(state, "commanderExp", 0);
        int reached = 0;
        std::int64_t sum = 0;
        for (const LevelRule& rule : m_CommanderLevels) {
            // The exp column holds the step to each level, not the total. With steps 0, 100 and
            // 200 for levels 1 to 3, a stored 250 covers the sums 0 and 100 but not 300, so level
            // 2 is reached.
            sum += rule.exp;
            if (sum > exp) break;
            reached = rule.level;
        }
        reached = std::min(reached, MAX_COMMANDER_LEVEL);
        // The experience is compared and not spent, so a repeated call finds the same level and
        // ends here without granting anything again.
        if (reached <= level) return Refuse(NO_LEVEL_REACHED);
        std::vector<RewardRow> rewards;
        // Every level passed pays its own rewards: going from 3 to 6 collects those of 4, 5 and 6.
        // A level without a row adds nothing.
        for (std::int64_t l = level + 1; l <= reached; ++l)
            for (const LevelRule& rule : m_CommanderLevels)
                if (rule.level == l) {
                    rewards.insert(rewards.end(), rule.rewards.begin(), rule.rewards.end());
                    break;
                }
        state["commanderLevel"] = reached;
        return Ok(Credit(rewards, state));
    });
}

// Gives the service's other commands the same table checks; the commander missions load their
// rewards through it.
std::vector<EntryService::RewardRow> EntryService::RewardsOfRow(const json::object& row, const std::string& table) {
    return TableRewards(row, table);
}

// The counterpart for crediting, used by the commander missions' Grant.
json::array EntryService::CreditRewards(const std::vector<RewardRow>& rewards, json::object& state) {
    return Credit(rewards, state);
}

}  // namespace backend
