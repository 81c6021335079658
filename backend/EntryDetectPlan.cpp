// "data" "detectPlan" of the entry service: entering a run (the day's first free, every further one
// for a detector) or mopping up an unlocked difficulty, the run's reward rows claimed in table order
// with the crystals picked, and the crystals alone when the run is left early.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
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

constexpr int DETECTOR_ID = 409011;
// This bound is inclusive, so difficulties run from 0 to 2. The same constant sizes the vector in
// Rules and limits the value a call may send, so the two must change together.
constexpr std::int64_t MAX_DIFFICULTY = 2;
// Crystals one claim may carry: far more than a strip holds.
constexpr std::int64_t MAX_USTC_PER_CLAIM = 1000;
constexpr const char* RUN = "detectPlanRun";  // {"active", "rewardIndex"}
constexpr const char* DAY = "detectPlanDay";  // the day the free run belongs to

constexpr const char* NO_DETECTOR = "物品数量不足";
constexpr const char* LOCKED = "探测难度未解锁";
constexpr const char* NO_RUN = "没有进行中的探测";

struct Difficulty {
    std::int64_t unlockChapter = 1;
    std::int64_t unlockLevel = 1;
    // Stays false when the table has no row for this difficulty; such a difficulty can't be
    // entered.
    bool configured = false;
    std::vector<EntryService::RewardRow> mopUp;
};

// Read once at registration and then copied into the handler, so a changed table counts only after
// registering again.
struct Rules {
    std::vector<Difficulty> difficulties = std::vector<Difficulty>(MAX_DIFFICULTY + 1);
    std::vector<std::vector<EntryService::RewardRow>> rows;  // claimed in this order
};

// The value must lie between 0 and the 32-bit maximum. Throwing here makes a broken table stop the
// registration instead of letting a default slip into the game rules.
std::int64_t RowInt(const json::object& row, const char* key, const char* table) {
    const auto v = IntIn(row, key, 0, std::numeric_limits<std::int32_t>::max());
    if (!v) throw std::runtime_error(std::string("table ") + table + ": " + key + " is missing or out of range");
    return *v;
}

Rules ReadRules(const std::string& configDir) {
    Rules rules;
    // If a difficulty appears twice, the later row overwrites the earlier one. The mop-up table
    // below works the other way round and keeps the first.
    for (const json::value& v : ReadTable(configDir, "DetectPlanConfig")) {
        if (!v.is_object()) throw std::runtime_error("table DetectPlanConfig: a row is no object");
        const json::object& row = v.as_object();
        const std::int64_t d = RowInt(row, "difficulty", "DetectPlanConfig");
        // RowInt has already ruled out negative values, so the upper bound alone keeps the index
        // inside the vector.
        if (d > MAX_DIFFICULTY) throw std::runtime_error("table DetectPlanConfig: difficulty out of range");
        Difficulty& difficulty = rules.difficulties[static_cast<std::size_t>(d)];
        difficulty.unlockChapter = RowInt(row, "unlockChapter", "DetectPlanConfig");
        difficulty.unlockLevel = RowInt(row, "unlockLevel", "DetectPlanConfig");
        difficulty.configured = true;
    }
    for (const json::value& v : ReadTable(configDir, "DetectPlanRewardConfig")) {
        if (!v.is_object()) throw std::runtime_error("table DetectPlanRewardConfig: a row is no object");
        rules.rows.push_back(TableRewards(v.as_object(), "DetectPlanRewardConfig"));
    }
    // The first row of each difficulty, as the client takes it.
    std::vector<bool> seen(MAX_DIFFICULTY + 1, false);
    for (const json::value& v : ReadTable(configDir, "DetectPlanMopUpRewardConfig")) {
        if (!v.is_object()) throw std::runtime_error("table DetectPlanMopUpRewardConfig: a row is no object");
        const json::object& row = v.as_object();
        const std::int64_t d = RowInt(row, "difficulty", "DetectPlanMopUpRewardConfig");
        // A difficulty out of range is skipped here, while in DetectPlanConfig it is an error.
        if (d > MAX_DIFFICULTY || seen[static_cast<std::size_t>(d)]) continue;
        seen[static_cast<std::size_t>(d)] = true;
        rules.difficulties[static_cast<std::size_t>(d)].mopUp = TableRewards(row, "DetectPlanMopUpRewardConfig");
    }
    return rules;
}

// The chapter level is finished, as the client reckons it with the current timeline.
bool LevelFinished(json::object& state, std::int64_t chapter, std::int64_t level) {
    const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
    // A timeline's chapters are counted in hundreds on top of topChapter. With topChapter 5 and a
    // stored 3 for the current timeline the top is 305: every level of chapter 304 counts as
    // finished, and those of chapter 305 only up to topLevel.
    const std::int64_t top =
        StoredInt(state, "topChapter", 0) + 100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"), timeline.c_str(), 0);
    return chapter < top || (chapter == top && StoredInt(state, "topLevel", 0) >= level);
}

// Days at UTC+8.
std::int64_t DayOf(std::chrono::system_clock::time_point now) {
    // The shift comes before the rounding, so the day changes at 16:00 UTC: 15:59 UTC still
    // belongs to the old day.
    return std::chrono::floor<std::chrono::days>(now + std::chrono::hours(8)).time_since_epoch().count();
}

// The sum is formed in 64 bits and then capped, so a full purse stays at the 32-bit maximum
// instead of wrapping.
void AddCrystals(json::object& state, std::int64_t count) {
    state["unpurifiedSpaceTimeCrystal"] =
        std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), StoredInt(state, "unpurifiedSpaceTimeCrystal", 0) + count);
}

}  // namespace

void EntryService::RegisterDetectPlan(const std::string& configDir) {
    const Rules rules = ReadRules(configDir);
    RegisterEdit("data", "detectPlan", [this, rules](const json::object& p, json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        // A missing operation or one that is no string becomes the empty string, which matches no
        // branch and ends as a bad parameter.
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        json::object& flags = ObjectMember(state, "flags");
        json::object& run = ObjectMember(state, RUN);

        if (operation == "enter") {
            // The flag may be left out, which means a normal run; a value of another type is
            // refused.
            bool mopUp = false;
            if (const json::value* m = p.if_contains("isMopUp")) {
                if (!m->is_bool()) return BadParameter("isMopUp");
                mopUp = m->as_bool();
            }
            const auto difficulty = IntIn(p, "difficulty", 0, MAX_DIFFICULTY);
            if (!difficulty) return BadParameter("difficulty");
            const Difficulty& d = rules.difficulties[static_cast<std::size_t>(*difficulty)];
            // An unconfigured difficulty and an unfinished unlock level give the same answer. This
            // check precedes the charge, so a locked difficulty costs neither the free run nor a
            // detector.
            if (!d.configured || !LevelFinished(state, d.unlockChapter, d.unlockLevel)) return Refuse(LOCKED);
            // A new day gives a new free run.
            const std::int64_t today = DayOf(Now());
            // The default -1 matches no present day, so a state without a stored day gets its free
            // run. Once the flag is cleared here, the detector refusal below can't occur in the
            // same call.
            if (StoredInt(state, DAY, -1) != today) flags["dailyDetectPlan"] = false;
            const json::value* used = flags.if_contains("dailyDetectPlan");
            const bool freeUsed = used && used->is_bool() && used->as_bool();
            if (freeUsed && HeldCount(state, DETECTOR_ID) < 1) return Refuse(NO_DETECTOR);
            if (freeUsed) TakeItems(state, DETECTOR_ID, 1);
            // Set for free and paid entries alike, so the second entry of a day is the first to
            // cost a detector.
            flags["dailyDetectPlan"] = true;
            state[DAY] = today;
            // A mop-up uses up the free entry or a detector just as a run does, but it pays at
            // once and leaves the run record as it was.
            if (mopUp) return Ok(Credit(d.mopUp, state));
            // Entering replaces a run still in progress, and the claims start again at the first
            // reward row.
            run = json::object{{"active", true}, {"rewardIndex", 0}};
            return Ok(0);
        }

        // Both claim operations share the checks that follow: a valid crystal count and an active
        // run.
        if (operation != "receiveRewards" && operation != "receiveUSTCOnly") return BadParameter("operation");
        const auto crystals = IntIn(p, "USTCCount", 0, MAX_USTC_PER_CLAIM);
        if (!crystals) return BadParameter("USTCCount");
        const json::value* active = run.if_contains("active");
        if (!active || !active->is_bool() || !active->as_bool()) return Refuse(NO_RUN);
        AddCrystals(state, *crystals);
        // Leaving early pays the crystals and closes the run, so later claims are refused until
        // the next enter. An ordinary claim leaves the run active.
        if (operation == "receiveUSTCOnly") {
            run["active"] = false;
            return Ok(0);
        }
        if (rules.rows.empty()) return Refuse("探测奖励未配置");
        // Claims past the table's end keep taking its last row.
        const std::int64_t index = StoredInt(run, "rewardIndex", 0);
        // The clamp also turns a negative stored index into row 0. It needs at least one row,
        // since with none its upper bound would be -1; the check above sees to that. With three
        // rows, indexes 0, 1 and 2 take their own row and index 7 takes row 2.
        const std::size_t row = static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(rules.rows.size()) - 1));
        run["rewardIndex"] = std::min<std::int64_t>(index + 1, std::numeric_limits<std::int32_t>::max());
        return Ok(Credit(rules.rows[row], state));
    });
}

}  // namespace backend
