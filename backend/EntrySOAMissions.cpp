// The entry service's "activity" "soa": the hire project's and the server-wide missions. The hire
// counts live in the player's stored SOAData: seeded once by the client while empty, raised by the
// reports while the activity runs; a threshold is claimed once its count has reached it. The server
// missions' top progress is the best own progress among the server's stored players, read from
// their stored states at each call; a threshold is claimed once that top has reached it. Claims
// pay the table's row and are served until the end of the activity's grace day.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Held as 64 bits so that a count at this top plus a report of the same size, 4294967294 together,
// is still exact before it is cut back to 32 bits.
constexpr std::int64_t SOA_INT32_TOP = std::numeric_limits<std::int32_t>::max();
constexpr int SOA_HIRE_TYPES = 3;
constexpr int SOA_SERVER_TYPES = 4;
constexpr int SOA_FINAL_ITEM_ID = 500005;  // the final reward the client's cell shows
constexpr int SOA_FINAL_ITEM_COUNT = 60;
constexpr int SOA_ITEM_REWARD = 4;
// The damage mission counts whole millions: 2,750,000 damage is progress 2.
constexpr std::uint64_t SOA_DAMAGE_UNIT = 1'000'000;
constexpr const char* SOA_NOT_RUNNING = "活动不在进行中";
constexpr const char* SOA_ENDED = "活动已结束";
constexpr const char* SOA_ALREADY_SEEDED = "招募计划已初始化";
constexpr const char* SOA_NO_THRESHOLD = "没有该任务档位";
constexpr const char* SOA_NOT_REACHED = "任务进度不足";
constexpr const char* SOA_CLAIMED = "奖励已领取";

// One claimable step of a mission. Type and progress together name it in the tables, in the
// client's claim and in the stored lists of received ids, while progress is also the value that
// has to be reached.
struct SOAThreshold {
    int type = 0;
    int progress = 0;
    EntryService::RewardRow reward;
    // Type 0 at progress 50 gives 10050, type 2 at 300 gives 30300. The ids are kept in the
    // players' states, so another formula would no longer match the claims already stored and
    // would pay them again.
    int id() const { return (type + 1) * 10000 + progress; }
};

// Reads one table in its own row order. A row whose type or progress is absent or out of range
// throws, which stops the registration rather than leave a step that cannot be claimed by name.
std::vector<SOAThreshold> ReadSOAThresholds(const std::string& dir, const char* table, int typeCount) {
    std::vector<SOAThreshold> rows;
    for (const json::value& row : ReadTable(dir, table)) {
        const json::object* o = row.if_object();
        const std::optional<std::int64_t> type = o ? IntIn(*o, "type", 0, typeCount - 1) : std::nullopt;
        const std::optional<std::int64_t> progress = o ? IntIn(*o, "progress", 0, SOA_INT32_TOP) : std::nullopt;
        if (!type || !progress) throw std::runtime_error(std::string("table ") + table + ": a row without type or progress");
        SOAThreshold t{static_cast<int>(*type), static_cast<int>(*progress), {}};
        // A row without a reward object stays claimable and keeps the default reward.
        if (const json::value* r = o->if_contains("reward"); r && r->is_object()) {
            const json::object& reward = r->as_object();
            t.reward.rewardType = static_cast<int>(StoredInt(reward, "rewardType", 0));
            t.reward.itemId = static_cast<int>(StoredInt(reward, "itemId", 0));
            t.reward.count = StoredInt(reward, "count", 0);
        }
        rows.push_back(t);
    }
    return rows;
}

// The pointer leads into rows and lives no longer than they do; the handlers pass the copies they
// captured. Of two rows with the same type and progress the first is taken, and null means that
// the table has no such step.
const SOAThreshold* FindSOAThreshold(const std::vector<SOAThreshold>& rows, std::int64_t type, std::int64_t progress) {
    for (const SOAThreshold& t : rows)
        if (t.type == type && t.progress == progress) return &t;
    return nullptr;
}

// Entries of another kind than a signed integer are passed over. Boost.JSON stores a pushed int
// and a parsed small number alike as int64, so an id matches both before and after a save.
bool SOAHolds(const json::array& ids, int id) {
    return std::any_of(ids.begin(), ids.end(), [id](const json::value& v) { return v.is_int64() && v.as_int64() == id; });
}

// Gives the array under key, putting an empty one where it is missing or something else stands.
// Adding a further key to o can move its members, so use the reference up before that.
json::array& SOAArray(json::object& o, const char* key) {
    json::value& v = o[key];
    if (!v.is_array()) v.emplace_array();
    return v.as_array();
}

// The first key besides command, operation and the listed ones; none when there is none.
std::optional<std::string> SOAUnknownKey(const json::object& p, std::initializer_list<const char*> keys) {
    for (const auto& member : p) {
        const std::string_view name = member.key();
        // Both belong to the addressing of the call, not to its parameters, so no operation has to
        // list them.
        if (name == "command" || name == "operation") continue;
        if (std::none_of(keys.begin(), keys.end(), [name](const char* k) { return name == k; })) return std::string(name);
    }
    return std::nullopt;
}

std::string SOABadKey(const std::string& key) { return Refuse(std::string(EntryService::BAD_PARAMETER) + "：" + key); }

json::array SOARewardReply(const EntryService::RewardRow& r) {
    return json::array{json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}}};
}

// Credits the reward to the state being edited and answers with both the table's row and the
// resulting items. Call it last: crediting may add members to the state, and references taken into
// it earlier may then no longer hold.
std::string SOAGrant(const EntryService::RewardRow& reward, json::object& state) {
    json::array items = EntryService::CreditRewards({reward}, state);
    return Ok(json::object{{"rewards", SOARewardReply(reward)}, {"itemDatas", std::move(items)}});
}

// A player's own progress of each server mission, as the client reckons it from the same record.
std::int64_t SOASelfProgress(const json::object& s, int type) {
    switch (type) {
    case 0: return StoredInt(s, "topChapter", 0);
    case 1: {
        const json::value* stat = s.if_contains("statData");
        const json::value* damage = stat && stat->is_object() ? stat->as_object().if_contains("maxSTSDamage") : nullptr;
        std::uint64_t d = 0;
        // The parser makes a number int64 where it fits and uint64 only above that, so both kinds
        // occur. Negative numbers, fractions and other kinds leave the damage at 0.
        if (damage && damage->is_uint64()) d = damage->as_uint64();
        else if (damage && damage->is_int64() && damage->as_int64() > 0) d = static_cast<std::uint64_t>(damage->as_int64());
        else if (damage && damage->is_string()) {
            // Past 64 bits the millions still pass the 32-bit top.
            const std::string text(damage->as_string());
            // Nineteen digits are at most 9999999999999999999, which fits 64 unsigned bits, so
            // stoull below cannot overflow. Twenty digits without leading zeros are at least 10^13
            // millions, far past the top.
            if (text.size() > 19) return SOA_INT32_TOP;
            try {
                d = std::stoull(text);
            } catch (const std::exception&) {
                // Text that does not begin with a number, the empty one included, counts as no
                // damage.
                d = 0;
            }
        }
        // Capped because large damage passes 32 bits even in millions: 3 * 10^15 would be
        // 3000000000 and is given as 2147483647.
        return std::min<std::uint64_t>(d / SOA_DAMAGE_UNIT, SOA_INT32_TOP);
    }
    case 2: {
        const json::value* flags = s.if_contains("flags");
        const json::value* zones = flags && flags->is_object() ? flags->as_object().if_contains("edgeZoneProgressDict") : nullptr;
        const json::value* cold = zones && zones->is_object() ? zones->as_object().if_contains("0") : nullptr;
        // Each step down the record is checked, so a player who lacks any part of it has progress
        // 0.
        if (!cold || !cold->is_array() || cold->as_array().empty() || !cold->as_array().front().is_int64()) return 0;
        // The first element counts one more than the progress: a stored 6 is progress 5. A stored
        // 0 gives -1, which never becomes a top because the tops start at 0.
        return cold->as_array().front().as_int64() - 1;
    }
    case 3: return StoredInt(s, "spaceTimeLevel", 0);
    default: return 0;
    }
}

}  // namespace

// Both tables are read before anything is served, so a bad row throws with no operation
// registered. The handlers carry their own copies, so a changed table needs a new service. The
// window and the top progress rely on the lock that the edit wrapper takes around each handler.
void EntryService::RegisterSOAMissions(const std::string& configDir, const std::string& fixtureDir) {
    (void)fixtureDir;
    const std::vector<SOAThreshold> hire = ReadSOAThresholds(configDir, "SOAHireMissionConfig", SOA_HIRE_TYPES);
    const std::vector<SOAThreshold> server = ReadSOAThresholds(configDir, "SOAServerMissionConfig", SOA_SERVER_TYPES);

    // m_Mutex held: between the start and the end of the activity, or its grace day for claims.
    auto window = [this](bool graceDay) -> std::optional<std::string> {
        const auto [start, end] = DurationOf("soa");
        const std::optional<std::chrono::sys_seconds> from = ParseOffsetTime(start), to = ParseOffsetTime(end);
        // Cut to whole seconds, so a call within the second of the end still equals the end and is
        // let in.
        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Now());
        // If either time cannot be read the activity counts as not running, for claims as well as
        // reports.
        if (!from || !to || now < *from) return std::string(SOA_NOT_RUNNING);
        // The end itself is still inside. With an end at 00:00:00 on the 10th, reports pass up to
        // that second and claims up to 00:00:00 on the 11th.
        if (now > *to + (graceDay ? std::chrono::seconds(std::chrono::hours(24)) : std::chrono::seconds(0)))
            return std::string(graceDay ? SOA_ENDED : SOA_NOT_RUNNING);
        return std::nullopt;
    };

    // m_Mutex held: per type the best own progress among the caller's server's stored players; a
    // player whose account chose another server is not counted.
    auto topProgress = [this](const std::string& uid) {
        std::vector<std::int64_t> top(SOA_SERVER_TYPES, 0);
        const auto account = m_Accounts.find(uid);
        // 0 stands for no chosen server; such a caller is measured against all stored players.
        const int serverId = account == m_Accounts.end() ? 0 : account->second.serverId;
        auto count = [&](const std::string& player, const std::string& stored) {
            // A player is left out only when both sides have chosen a server and the two differ;
            // one without an account or a choice counts for every server.
            if (const auto a = m_Accounts.find(player); serverId != 0 && a != m_Accounts.end() && a->second.serverId != 0 &&
                                                      a->second.serverId != serverId)
                return;
            json::value v;
            try {
                // Each player's whole state is parsed anew while m_Mutex is held, so the cost of a
                // call grows with the number of players.
                v = json::parse(stored);
            } catch (const std::exception&) {
                // One unreadable state must not fail the call for everyone else, so that player is
                // skipped.
                return;
            }
            if (!v.is_object()) return;
            for (int t = 0; t < SOA_SERVER_TYPES; ++t)
                top[static_cast<std::size_t>(t)] = std::max(top[static_cast<std::size_t>(t)], SOASelfProgress(v.as_object(), t));
        };
        for (const auto& [player, stored] : m_GameData) count(player, stored);
        // Fixture players who have no state of their own yet count with their template. Where
        // there is a state, it alone counts, so an outdated template cannot raise the top.
        for (const auto& [player, stored] : m_PlayerTemplates)
            if (!m_GameData.count(player)) count(player, stored);
        return top;
    };

    // The caller's stored state edited under the lock; only a success is kept.
    auto edit = [this](std::function<std::string(const json::object&, json::object&, const std::string& uid)> fn) {
        return [this, fn](const CallContext& c) {
            // Note takes m_Mutex itself, so it has to run before the lock below.
            Note(c);
            const std::optional<json::object> params = ParamsOf(c);
            if (!params) return Refuse(BAD_PARAMETER);
            std::lock_guard lock(m_Mutex);
            // Marks the player as changed and, on a first call, copies the template in; the caller
            // is therefore among the players when the top progress is reckoned.
            std::string& stored = GameDataOf(c.uid);
            json::value state = json::parse(stored);
            if (!state.is_object()) state.emplace_object();
            json::object& o = state.as_object();
            // Compared with the serialized form and not with the stored text, whose spacing may
            // differ without any edit.
            const std::string before = json::serialize(o);
            std::string reply = fn(*params, o, c.uid);
            // The handler worked on a parsed copy. Empty members that it created before refusing
            // are dropped with that copy.
            if (Succeeded(reply) && json::serialize(o) != before) stored = json::serialize(o);
            return reply;
        };
    };

    ServeActivity("soa", "initHireMission", edit([](const json::object& p, json::object& state, const std::string&) {
        if (auto key = SOAUnknownKey(p, {"hireProgressDict"})) return SOABadKey(*key);
        const json::value* dict = p.if_contains("hireProgressDict");
        if (!dict || !dict->is_object()) return BadParameter("hireProgressDict");
        // Collected apart first, so one bad entry refuses the whole seed and leaves the record
        // untouched.
        json::object seeded;
        for (const auto& [key, value] : dict->as_object()) {
            // The hire types written as text; they must follow SOA_HIRE_TYPES if that changes.
            if (key != "0" && key != "1" && key != "2") return BadParameter("hireProgressDict");
            if (!value.is_int64() || value.as_int64() < 0 || value.as_int64() > SOA_INT32_TOP)
                return BadParameter("hireProgressDict");
            seeded[key] = value.as_int64();
        }
        json::object& record = ObjectMember(state, "SOAData");
        const json::value* stored = record.if_contains("hireProgressDict");
        // Any count closes the seeding, also one made by a report: after a first report of 3 for
        // type 1 the record holds {"1": 3} and a seed is refused. An empty dictionary still leaves
        // it open.
        if (stored && stored->is_object() && !stored->as_object().empty()) return Refuse(SOA_ALREADY_SEEDED);
        record["hireProgressDict"] = std::move(seeded);
        return Ok(json::string(""));
    }));

    ServeActivity("soa", "modifyHireMission", edit([window](const json::object& p, json::object& state, const std::string&) {
        if (auto key = SOAUnknownKey(p, {"missionType", "value"})) return SOABadKey(*key);
        const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, SOA_HIRE_TYPES - 1);
        if (!type) return BadParameter("missionType");
        // From 1 up, so a report can only raise a count.
        const std::optional<std::int64_t> value = IntIn(p, "value", 1, SOA_INT32_TOP);
        if (!value) return BadParameter("value");
        if (auto closed = window(false)) return Refuse(*closed);
        json::object& counts = ObjectMember(ObjectMember(state, "SOAData"), "hireProgressDict");
        const std::string key = std::to_string(*type);
        // A type without a count starts at 0. At the top the count stays put: 2147483640 plus 10
        // is kept as 2147483647.
        counts[key] = std::min(StoredInt(counts, key.c_str(), 0) + *value, SOA_INT32_TOP);
        return Ok(json::string(""));
    }));

    ServeActivity("soa", "finishHireMission", edit([hire, window](const json::object& p, json::object& state, const std::string&) {
        if (auto key = SOAUnknownKey(p, {"missionType", "progress"})) return SOABadKey(*key);
        const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, SOA_HIRE_TYPES - 1);
        if (!type) return BadParameter("missionType");
        const std::optional<std::int64_t> progress = IntIn(p, "progress", 0, SOA_INT32_TOP);
        if (!progress) return BadParameter("progress");
        const SOAThreshold* row = FindSOAThreshold(hire, *type, *progress);
        // The step must exist in the table exactly as named; a progress between two steps claims
        // neither.
        if (!row) return Refuse(SOA_NO_THRESHOLD);
        if (auto closed = window(true)) return Refuse(*closed);
        json::object& record = ObjectMember(state, "SOAData");
        const std::string key = std::to_string(*type);
        if (StoredInt(ObjectMember(record, "hireProgressDict"), key.c_str(), 0) < row->progress) return Refuse(SOA_NOT_REACHED);
        // Taken only after the progress dictionary was looked up, since that lookup may add a key
        // to the record and move this array.
        json::array& received = SOAArray(record, "hireMissionReceivedIds");
        if (SOAHolds(received, row->id())) return Refuse(SOA_CLAIMED);
        // The mark and the credit go into the same state and are saved together, so neither can be
        // kept without the other.
        received.push_back(row->id());
        return SOAGrant(row->reward, state);
    }));

    ServeActivity("soa", "receiveHireMissionReward", edit([hire, window](const json::object& p, json::object& state, const std::string&) {
        if (auto key = SOAUnknownKey(p, {})) return SOABadKey(*key);
        if (auto closed = window(true)) return Refuse(*closed);
        json::object& record = ObjectMember(state, "SOAData");
        json::array& received = SOAArray(record, "hireMissionReceivedIds");
        // Every hire step must have been claimed, not merely reached. The empty table is refused
        // on its own, because with no rows the search finds nothing missing and the final reward
        // would be paid at once.
        if (hire.empty() || std::any_of(hire.begin(), hire.end(), [&](const SOAThreshold& t) { return !SOAHolds(received, t.id()); }))
            return Refuse(SOA_NOT_REACHED);
        const json::value* done = record.if_contains("hireRewardReceived");
        if (done && done->is_bool() && done->as_bool()) return Refuse(SOA_CLAIMED);
        record["hireRewardReceived"] = true;
        return SOAGrant({SOA_ITEM_REWARD, SOA_FINAL_ITEM_ID, SOA_FINAL_ITEM_COUNT}, state);
    }));

    ServeActivity("soa", "fetchTopProgress", edit([topProgress](const json::object& p, json::object&, const std::string& uid) {
        if (auto key = SOAUnknownKey(p, {})) return SOABadKey(*key);
        const std::vector<std::int64_t> top = topProgress(uid);
        json::object reply;
        // One entry per type, keyed by its number as text, 0 included where nobody has progress.
        // The state is left as it was, so nothing is written back for it.
        for (int t = 0; t < SOA_SERVER_TYPES; ++t) reply[std::to_string(t)] = top[static_cast<std::size_t>(t)];
        return Ok(reply);
    }));

    ServeActivity("soa", "finishServerMission",
                  edit([server, window, topProgress](const json::object& p, json::object& state, const std::string& uid) {
                      if (auto key = SOAUnknownKey(p, {"missionType", "progress"})) return SOABadKey(*key);
                      const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, SOA_SERVER_TYPES - 1);
                      if (!type) return BadParameter("missionType");
                      const std::optional<std::int64_t> progress = IntIn(p, "progress", 0, SOA_INT32_TOP);
                      if (!progress) return BadParameter("progress");
                      const SOAThreshold* row = FindSOAThreshold(server, *type, *progress);
                      if (!row) return Refuse(SOA_NO_THRESHOLD);
                      if (auto closed = window(true)) return Refuse(*closed);
                      // The server's top decides, so a player may claim a step that only another
                      // player has reached. The index is in range because the type was checked
                      // against SOA_SERVER_TYPES, the size of the result.
                      if (topProgress(uid)[static_cast<std::size_t>(*type)] < row->progress) return Refuse(SOA_NOT_REACHED);
                      json::array& received = SOAArray(ObjectMember(state, "SOAData"), "serverMissionReceivedIds");
                      if (SOAHolds(received, row->id())) return Refuse(SOA_CLAIMED);
                      received.push_back(row->id());
                      return SOAGrant(row->reward, state);
                  }));
}

}  // namespace backend
