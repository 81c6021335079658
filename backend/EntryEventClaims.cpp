// The claims of the four timed activities: "activity" "finishMission" pays a reached mission's
// points once, "signIn" grants the next sign-in day while the backend has counted a login for it.
// Both answer only while the event runs; a bad parameter is refused and changes nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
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

constexpr std::int64_t CLAIM_INT32_TOP = 2147483647;
constexpr const char* CLAIM_NOT_RUNNING = "活动不在进行中";
constexpr const char* CLAIM_UNREACHED = "任务未完成";
constexpr const char* CLAIM_RECEIVED = "奖励已领取";
constexpr const char* SIGN_IN_NONE = "没有可领取的签到奖励";

// The forms decide how a claim names its member and how its id is built: by member id, by position
// in the target list, or by position with a daily flag.
enum class ClaimForm { ById, ByIndex, ByIndexDaily };

struct ClaimRules {
    const char* command;
    const char* record;       // the stored record's key
    const char* missionTable;
    const char* signInTable;
    int typeCount;            // mission types 0 .. typeCount - 1
    int pointItem;
    ClaimForm form;
    std::array<int, 3> members;
    // Only the first memberCount entries of the list are real; TA02's third entry is padding and
    // must not be searched.
    int memberCount;
};

constexpr ClaimRules CLAIM_TA01{"timedActivity01", "TA01Data", "TA01MissionConfig", "TA01SignInConfig", 4, 409018,
                                ClaimForm::ById, {60008, 81001, 41001}, 3};
constexpr ClaimRules CLAIM_TA02{"timedActivity02", "TA02Data", "TA02MissionConfig", "TA02SignInConfig", 6, 409021,
                                ClaimForm::ById, {30008, 91001, 0}, 2};
constexpr ClaimRules CLAIM_TA03{"ta03", "TA03Data", "TA03MissionConfig", "TA03SignInConfig", 5, 409037,
                                ClaimForm::ByIndex, {10008, 20008, 61001}, 3};
constexpr ClaimRules CLAIM_TA04{"ta04", "TA04Data", "TA04MissionConfig", "TA04SignInConfig", 9, 409039,
                                ClaimForm::ByIndexDaily, {40008, 50008, 11001}, 3};

// Whether the type names one mission per target member.
bool IsMemberType(const ClaimRules& e, std::int64_t type) {
    // The event is told by the address of its constant, so callers must pass the constant itself;
    // a copy would fall through to the last rule.
    if (&e == &CLAIM_TA01) return type != 3;  // every type but 累计招募
    if (&e == &CLAIM_TA02) return type == 3;  // 队员进阶
    return type == 2;                          // 队员进阶
}

struct MissionRow {
    std::int64_t type = 0;
    std::int64_t progress = 0;
    std::int64_t point = 0;
    bool isDaily = false;
};

// A missing number is read as -1 and so fails the same check as a negative one, stopping the load.
// A missing isDaily simply means false.
std::vector<MissionRow> ReadMissionRows(const std::string& configDir, const char* table) {
    std::vector<MissionRow> rows;
    for (const json::value& v : ReadTable(configDir, table)) {
        const json::object* o = v.if_object();
        if (!o) throw std::runtime_error(std::string(table) + ": a row is no object");
        MissionRow row;
        row.type = StoredInt(*o, "type", -1);
        row.progress = StoredInt(*o, "progress", -1);
        row.point = StoredInt(*o, "point", -1);
        if (const json::value* d = o->if_contains("isDaily")) row.isDaily = d->is_bool() && d->as_bool();
        if (row.type < 0 || row.progress < 0 || row.point < 0)
            throw std::runtime_error(std::string(table) + ": a row without type, progress or point");
        rows.push_back(row);
    }
    return rows;
}

std::int64_t ReadCounter(const json::object& counters, const std::string& key) {
    return StoredInt(counters, key.c_str(), 0);
}

// A missing or malformed list holds nothing, so a fresh record can claim.
bool Holds(const json::object& record, std::int64_t id) {
    const json::value* ids = record.if_contains("rewardReceivedIds");
    if (!ids || !ids->is_array()) return false;
    return std::any_of(ids->as_array().begin(), ids->as_array().end(),
                       [id](const json::value& v) { return v.is_int64() && v.as_int64() == id; });
}

// The parsed claim: its row, the mission's id and the stored counter it is reached by.
struct Claim {
    // Points into the rows kept by the handler, which outlive the call.
    const MissionRow* row = nullptr;
    std::int64_t id = 0;
    std::int64_t counted = 0;
};

// Works in three steps: check the parameters against the rules and the table, derive the claim's
// id and counter, then record the id and pay. The points come from the table row and the progress
// from the stored counter, so the request only selects a mission.
std::string FinishMission(const ClaimRules& e, const std::vector<MissionRow>& rows, const json::object& p,
                          json::object& state) {
    const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, e.typeCount - 1);
    if (!type) return BadParameter("missionType");
    const bool memberType = IsMemberType(e, *type);
    // Stays empty for events without daily missions, which switches off the daily comparison in
    // the row search.
    std::optional<bool> daily;
    if (e.form == ClaimForm::ByIndexDaily) {
        const json::value* d = p.if_contains("isDaily");
        if (!d || !d->is_bool()) return BadParameter("isDaily");
        daily = d->as_bool();
    }
    // The member's position in the target list, -1 without a member.
    std::int64_t index = -1;
    std::int64_t memberId = -1;
    if (e.form == ClaimForm::ById) {
        const std::optional<std::int64_t> member = IntIn(p, "memberId", -1, CLAIM_INT32_TOP);
        if (!member) return BadParameter("memberId");
        const auto* end = e.members.begin() + e.memberCount;
        const auto* at = std::find(e.members.begin(), end, *member);
        // Member and type must agree both ways: for TA01, type 0 without a listed member is
        // refused, and so is type 3 with one.
        if (memberType != (at != end)) return BadParameter("memberId");
        if (at != end) index = at - e.members.begin();
        memberId = *member;
    } else {
        const std::optional<std::int64_t> member = IntIn(p, "memberIndex", -1, e.memberCount - 1);
        if (!member || memberType != (*member >= 0)) return BadParameter("memberIndex");
        index = *member;
    }
    const std::optional<std::int64_t> progress = IntIn(p, "progress", 0, CLAIM_INT32_TOP);
    if (!progress) return BadParameter("progress");
    // The progress sent is the mission's target and must equal a row's value exactly. If rows
    // repeat, the first one pays.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const MissionRow& r) {
        return r.type == *type && r.progress == *progress && (!daily || r.isDaily == *daily);
    });
    if (row == rows.end()) return BadParameter("progress");

    json::object& record = ObjectMember(state, e.record);
    json::object& progressDict = ObjectMember(record, "progressDict");
    Claim claim{&*row};
    if (e.form == ClaimForm::ById) {
        // For TA01 type 0, the second member and target 30 this gives 10000 + 30 + 200000 =
        // 210030. Targets must stay below 10000 for ids of different types to stay apart. Received
        // ids are stored, so changing the formula would make paid missions claimable again.
        claim.id = (*type + 1) * 10000 + *progress + (index < 0 ? 0 : (index + 1) * 100000);
        const bool ta01 = &e == &CLAIM_TA01;
        // Hires and recharge are single totals in the record; other types are counted per type and
        // then per member id inside progressDict.
        if ((ta01 && *type == 3) || (!ta01 && *type == 4)) claim.counted = StoredInt(record, "hireCount", 0);
        else if (!ta01 && *type == 5) claim.counted = StoredInt(record, "totalRecharge", 0);
        else claim.counted = ReadCounter(ObjectMember(progressDict, std::to_string(*type).c_str()), std::to_string(memberId));
    } else {
        // Type 2 with the second member gives 20 + 1 + 11 = 32 by index; type 2, daily, with the
        // first member gives 200 + 10 + 0 + 101 = 311. Without a member the index is -1, so the
        // last digit is 0. The key names the counter and, with the target appended, the id: 311
        // and target 5 give 31100005.
        const std::int64_t key = e.form == ClaimForm::ByIndex ? *type * 10 + index + 11
                                                               : *type * 100 + (*daily ? 10 : 0) + index + 101;
        claim.id = key * 100000 + *progress;
        claim.counted = ReadCounter(progressDict, std::to_string(key));
    }
    // Reaching the target is enough; a counter beyond it still claims, and smaller targets of the
    // same counter can each be claimed once.
    if (claim.counted < claim.row->progress) return Refuse(CLAIM_UNREACHED);
    if (Holds(record, claim.id)) return Refuse(CLAIM_RECEIVED);

    // Adding this key to the record may move its members, so progressDict must not be used from
    // here on.
    json::value& ids = record["rewardReceivedIds"];
    if (!ids.is_array()) ids = json::array();
    ids.as_array().push_back(claim.id);
    const json::array items = Credit({EntryService::RewardRow{4, e.pointItem, claim.row->point}}, state);
    return Ok(items);
}

std::string SignIn(const ClaimRules& e, const json::array& days, json::object& state) {
    json::object& record = ObjectMember(state, e.record);
    const std::int64_t index = StoredInt(record, "signInIndex", 0);
    const std::int64_t loginDays = StoredInt(record, "loginDays", 1);
    // signInIndex counts days already granted and is also the next row: with 2 granted and 3
    // logins, row 2 is due, and at 3 of 3 nothing is. Days missed by the player can be claimed one
    // per call, and the table's end stops the claims.
    if (index < 0 || index >= loginDays || index >= static_cast<std::int64_t>(days.size())) return Refuse(SIGN_IN_NONE);
    const json::value& day = days[static_cast<std::size_t>(index)];
    if (!day.is_object()) return Refuse(SIGN_IN_NONE);
    const std::vector<EntryService::RewardRow> rewards = TableRewards(day.as_object(), e.signInTable);
    const json::array items = Credit(rewards, state);
    record["signInIndex"] = index + 1;
    return Ok(items);
}

}  // namespace

void EntryService::RegisterEventClaims(const std::string& configDir, const std::string& fixtureDir) {
    (void)fixtureDir;
    // The handlers keep these pointers, which is sound because the rules are constants that live
    // as long as the program.
    for (const ClaimRules* e : {&CLAIM_TA01, &CLAIM_TA02, &CLAIM_TA03, &CLAIM_TA04}) {
        // Read once, while the service is built; a malformed table stops the start as others do.
        const std::vector<MissionRow> rows = ReadMissionRows(configDir, e->missionTable);
        const json::array days = ReadTable(configDir, e->signInTable);
        // The results are dropped; the call is made so that a reward list TableRewards throws on
        // shows up here and not at a player's sign-in.
        for (const json::value& day : days)
            if (day.is_object()) (void)TableRewards(day.as_object(), e->signInTable);
        auto running = [this, e] {
            // m_Mutex is held by the edit.
            const auto [start, end] = DurationOf(e->command);
            const std::optional<std::chrono::sys_seconds> from = ParseOffsetTime(start), to = ParseOffsetTime(end);
            // Cut to whole seconds, so the event's final second counts in full: with an end of
            // 10:00:00, a call at 10:00:00.7 is still accepted.
            const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Now());
            return from && to && *from <= now && now <= *to;
        };
        // Each handler holds its own copy of the rows, so nothing refers back to this loop's
        // locals.
        ServeActivity(e->command, "finishMission",
                      EditHandler([e, rows, running](const json::object& p, json::object& state) {
                          if (!running()) return Refuse(CLAIM_NOT_RUNNING);
                          return FinishMission(*e, rows, p, state);
                      }));
        ServeActivity(e->command, "signIn", EditHandler([e, days, running](const json::object&, json::object& state) {
                          if (!running()) return Refuse(CLAIM_NOT_RUNNING);
                          return SignIn(*e, days, state);
                      }));
    }
}

}  // namespace backend
