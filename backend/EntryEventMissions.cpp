// The mission progress of the four timed events: "activity" "modifyMission" of "timedActivity01",
// "timedActivity02", "ta03" and "ta04" keeps the counters of the stored event record while the event
// runs. TA01 and TA02 name a member by id (-1 for none), TA03 and TA04 by its index in the event's
// target list, for the member missions only. Recharge totals come from the recharge flow, never
// from a report. Every other operation of these commands is served beside "fetchDuration".
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t INT32_TOP = 2147483647;
constexpr const char* NOT_RUNNING = "活动不在进行中";
constexpr const char* RECHARGE_NOT_REPORTED = "累计充值不可上报";

struct EventRules {
    const char* command;
    const char* record;     // the stored record's key
    int typeCount;          // mission types 0 .. typeCount - 1
    int memberType;         // the one member mission type (TA01: every type but hires)
    int rechargeType;       // -1: none
    std::array<int, 3> members;
    int memberCount;
};

constexpr EventRules TA01{"timedActivity01", "TA01Data", 4, 2, -1, {60008, 81001, 41001}, 3};
constexpr EventRules TA02{"timedActivity02", "TA02Data", 6, 3, 5, {30008, 91001, 0}, 2};
constexpr EventRules TA03{"ta03", "TA03Data", 5, 2, 4, {10008, 20008, 61001}, 3};
constexpr EventRules TA04{"ta04", "TA04Data", 9, 2, 4, {40008, 50008, 11001}, 3};

std::int64_t Capped(std::int64_t v) { return std::min(v, INT32_TOP); }

std::int64_t Read(const json::object& counters, const std::string& key) { return StoredInt(counters, key.c_str(), 0); }

void Raise(json::object& counters, const std::string& key, std::int64_t value) {
    if (value > Read(counters, key)) counters[key] = value;
}

void Add(json::object& counters, const std::string& key, std::int64_t value) {
    counters[key] = Capped(Read(counters, key) + value);
}

bool IsMember(const EventRules& e, std::int64_t id) {
    for (int i = 0; i < e.memberCount; ++i)
        if (e.members[static_cast<std::size_t>(i)] == id) return true;
    return false;
}

// TA01 and TA02: progressDict by type number, then by member id text.
std::string ModifyById(const EventRules& e, const json::object& p, json::object& state) {
    const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, e.typeCount - 1);
    if (!type) return BadParameter("missionType");
    const std::optional<std::int64_t> member = IntIn(p, "memberId", -1, INT32_TOP);
    const bool memberType = &e == &TA01 ? *type != 3 : *type == e.memberType;
    if (!member || (*member != -1 && (!memberType || !IsMember(e, *member)))) return BadParameter("memberId");
    const std::optional<std::int64_t> value = IntIn(p, "value", 0, INT32_TOP);
    if (!value) return BadParameter("value");
    if (*type == e.rechargeType) return Refuse(RECHARGE_NOT_REPORTED);
    json::object& record = ObjectMember(state, e.record);
    const std::string id = std::to_string(*member);
    json::object& counters = ObjectMember(ObjectMember(record, "progressDict"), std::to_string(*type).c_str());
    const bool ta01 = &e == &TA01;
    if ((ta01 && *type == 3) || (!ta01 && *type == 4)) {  // 累计招募
        record["hireCount"] = Capped(StoredInt(record, "hireCount", 0) + *value);
    } else if (ta01 && *type == 1) {  // 累计破敌: the kills since the last report
        if (*member != -1) Add(counters, id, *value);
    } else if (memberType || (!ta01 && *type == 2)) {  // levels, promotions, 强者之战: maxima
        if (*member != -1 || !memberType) Raise(counters, id, *value);
    } else {  // 众人拾柴, 护焰使者
        Add(counters, id, *value);
    }
    return Ok(json::string(""));
}

// TA03: type x 10 + index + 11; TA04: type x 100 + 10 x daily + index + 101 (index -1 without a member).
std::string KeyOf(const EventRules& e, std::int64_t type, std::int64_t index, bool daily = false) {
    return std::to_string(&e == &TA03 ? type * 10 + index + 11 : type * 100 + (daily ? 10 : 0) + index + 101);
}

// TA03 and TA04: one progressDict by mission key.
std::string ModifyByIndex(const EventRules& e, const json::object& p, json::object& state) {
    const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, e.typeCount - 1);
    if (!type) return BadParameter("missionType");
    const std::optional<std::int64_t> value = IntIn(p, "value", 0, INT32_TOP);
    if (!value) return BadParameter("value");
    const bool memberType = *type == e.memberType;
    const std::optional<std::int64_t> index = IntIn(p, "memberIndex", 0, e.memberCount - 1);
    if (memberType ? !index : p.contains("memberIndex")) return BadParameter("memberIndex");
    if (*type == e.rechargeType) return Refuse(RECHARGE_NOT_REPORTED);
    json::object& counters = ObjectMember(ObjectMember(state, e.record), "progressDict");
    const bool ta04 = &e == &TA04;
    if (memberType) {
        // TA04's seed may set the promotion counter lower; the client drops every other report
        // that would not raise it.
        if (ta04) counters[KeyOf(e, *type, *index)] = *value;
        else Raise(counters, KeyOf(e, *type, *index), *value);
    } else if (!ta04 && *type == 0) {  // 车辆升级
        Raise(counters, KeyOf(e, *type, -1), *value);
    } else if (ta04 && *type == 7) {  // 最高积分: the daily and the all-time best
        Raise(counters, KeyOf(e, *type, -1, true), *value);
        Raise(counters, KeyOf(e, *type, -1), *value);
    } else if (ta04 && *type == 8) {  // 最高连击
        Raise(counters, KeyOf(e, *type, -1), *value);
    } else {
        Add(counters, KeyOf(e, *type, -1), *value);
    }
    return Ok(json::string(""));
}

}  // namespace

void EntryService::ServeActivity(const std::string& command, const std::string& operation, FunctionHandler fn) {
    const bool first = std::none_of(m_ActivityOperations.begin(), m_ActivityOperations.end(),
                                    [&](const auto& entry) { return entry.first.first == command; });
    m_ActivityOperations[{command, operation}] = std::move(fn);
    if (!first) return;
    Serve("activity", command, [this](const CallContext& c) {
        Note(c);
        const std::optional<json::object> params = ParamsOf(c);
        const json::value* op = params ? params->if_contains("operation") : nullptr;
        const std::string name = op && op->is_string() ? std::string(op->as_string()) : "";
        // Filled while the service is built, only read afterwards.
        auto it = m_ActivityOperations.find({c.command, name});
        if (it != m_ActivityOperations.end()) return it->second(c);
        if (name == "fetchDuration") {
            std::pair<std::string, std::string> duration;
            {
                std::lock_guard lock(m_Mutex);
                duration = DurationOf(c.command);
            }
            return Ok(json::object{{"startTime", duration.first}, {"endTime", duration.second}});
        }
        return Refuse("activity " + c.command + ": unknown operation \"" + name + "\"");
    });
}

void EntryService::RegisterEventMissions() {
    for (const EventRules* e : {&TA01, &TA02, &TA03, &TA04}) {
        const bool byId = e == &TA01 || e == &TA02;
        ServeActivity(e->command, "modifyMission", EditHandler([this, e, byId](const json::object& p, json::object& state) {
            // m_Mutex is held by the edit.
            const auto [start, end] = DurationOf(e->command);
            const std::optional<std::chrono::sys_seconds> from = ParseOffsetTime(start), to = ParseOffsetTime(end);
            const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Now());
            if (!from || !to || now < *from || now > *to) return Refuse(NOT_RUNNING);
            return byId ? ModifyById(*e, p, state) : ModifyByIndex(*e, p, state);
        }));
    }
}

}  // namespace backend
