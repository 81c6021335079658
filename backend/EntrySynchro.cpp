// The synchro commands of "member" in the entry service: "synchro" with the operations levelUp,
// unlock, start, finish and clearCooldown over the stored game state. The shared level costs six
// member level-ups a step, slots are unlocked for space-time crystals by the slot table, and a slot
// whose member was taken out cools down on this service's clock. A refusal changes nothing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;
using Big = boost::multiprecision::cpp_int;
using std::chrono::system_clock;

namespace {

// Used when the state holds no synchroCapacity: slots 0 to 5 are then open, and the first unlock
// looks for the row of capacity 7.
constexpr std::int64_t INIT_CAPACITY = 6;
constexpr std::int64_t MAX_LEVEL = 300;
constexpr int STEP_LEVEL_UPS = 6;
constexpr std::int64_t BADGES_PER_HOUR = 10;
constexpr auto COOLDOWN = std::chrono::hours(24);

constexpr const char* LEVEL_NOT_RAISED = "等级未提升";
constexpr const char* MATERIALS_SHORT = "所需材料不足";
constexpr const char* NO_LEVEL_TABLE = "没有升级消耗表";
constexpr const char* ALL_UNLOCKED = "同步位已全部解锁";
constexpr const char* CRYSTALS_SHORT = "时空结晶不足";
constexpr const char* SLOT_LOCKED = "同步位未解锁";
constexpr const char* SLOT_TAKEN = "当前位置已有同步角色";
constexpr const char* SLOT_COOLING = "当前位置冷却中";
constexpr const char* SLOT_EMPTY = "当前位置无角色";
constexpr const char* SLOT_NOT_COOLING = "当前位置未冷却";
constexpr const char* MEMBER_ELSEWHERE = "该角色已同步";
constexpr const char* NO_MEMBER = "队员不存在";
constexpr const char* OTHER_MEMBER = "该位置不是此队员";

struct Tables {
    std::vector<std::pair<Big, Big>> levelCosts;         // gold and books by level - 1
    std::map<std::int64_t, std::int64_t> unlockCosts;  // crystals by the capacity a step reaches
};

// Writes UTC to the whole second with a fixed +00:00 offset, the form CooldownLeft later reads
// back through ParseIso.
std::string IsoText(system_clock::time_point t) {
    const std::time_t seconds = system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return text;
}

// Returns the first roster entry with this uuid, or null when the roster is missing, is no array
// or has no match. The pointer leads into the state itself, so writing through it edits the saved
// member.
json::object* FindMember(json::object& state, const json::string& uuid) {
    json::value* roster = state.if_contains("characterDatas");
    if (!roster || !roster->is_array()) return nullptr;
    for (json::value& m : roster->as_array())
        if (m.is_object() && m.as_object().if_contains("uuid") && m.as_object().at("uuid") == uuid)
            return &m.as_object();
    return nullptr;
}

// Every synchronised member that exists takes `level`.
void LevelMembers(json::object& state, json::object& slots, std::int64_t level) {
    // Slots that hold no text, and uuids without a roster entry, are passed over, so a stale slot
    // does not stop a level-up.
    for (const json::key_value_pair& slot : slots)
        if (slot.value().is_string())
            if (json::object* member = FindMember(state, slot.value().as_string())) (*member)["level"] = level;
}

std::string LevelUp(const Tables& tables, const json::object& p, json::object& state) {
    const auto newLevel = IntIn(p, "newLevel", 1, MAX_LEVEL);
    if (!newLevel) return BadParameter("newLevel");
    // The floor of 1 also guards the row lookup below, which subtracts 1 from the level to get an
    // index.
    const std::int64_t level = std::max<std::int64_t>(1, StoredInt(state, "synchroLevel", 1));
    if (*newLevel <= level) return Refuse(LEVEL_NOT_RAISED);
    if (tables.levelCosts.empty()) return Refuse(NO_LEVEL_TABLE);
    Big gold = 0, books = 0;
    // A step pays the row of the level it leaves: going from 3 to 5 reads the rows at index 2 and
    // 3, each taken six times. Levels beyond the end of the table go on paying its last row.
    for (std::int64_t l = level; l < *newLevel; ++l) {
        const auto last = static_cast<std::int64_t>(tables.levelCosts.size());
        const auto& row = tables.levelCosts[static_cast<std::size_t>(std::min(l, last) - 1)];
        gold += row.first * STEP_LEVEL_UPS;
        books += row.second * STEP_LEVEL_UPS;
    }
    // The counters come as decimal text, and Big has no fixed width, so large sums cannot
    // overflow. Both are compared before either is written: neither can go negative, and a
    // shortage of books leaves the gold alone.
    const Big heldGold(CounterText(state, "gold")), heldBooks(CounterText(state, "expBook"));
    if (heldGold < gold || heldBooks < books) return Refuse(MATERIALS_SHORT);
    state["gold"] = Big(heldGold - gold).str();
    state["expBook"] = Big(heldBooks - books).str();
    state["synchroLevel"] = *newLevel;
    LevelMembers(state, ObjectMember(state, "synchroMembers"), *newLevel);
    return Ok("");
}

std::string Unlock(const Tables& tables, json::object& state) {
    const std::int64_t capacity = StoredInt(state, "synchroCapacity", INIT_CAPACITY);
    // The table is keyed by the capacity reached, so a state at 6 needs a row for 7. The lookup is
    // exact: a missing row counts as the end of the table even if higher rows exist.
    const auto step = tables.unlockCosts.find(capacity + 1);
    if (step == tables.unlockCosts.end()) return Refuse(ALL_UNLOCKED);
    const std::int64_t crystals = StoredInt(state, "spaceTimeCrystal", 0);
    if (crystals < step->second) return Refuse(CRYSTALS_SHORT);
    state["spaceTimeCrystal"] = crystals - step->second;
    state["synchroCapacity"] = step->first;
    return Ok("");
}

// The slot's cooldown left at `now`; zero or less when none runs. Counted in seconds, which reach
// any stored year.
std::chrono::seconds CooldownLeft(json::object& state, const std::string& key, system_clock::time_point now) {
    // A time that ParseIso cannot yield counts as no cooldown. Flooring the clock to whole seconds
    // rounds the remainder up: a finish at second 10 seen at 7.9 leaves 3 seconds.
    const auto finish = ParseIso(ObjectMember(state, "synchroFinishTimes").if_contains(key));
    return finish ? *finish - std::chrono::floor<std::chrono::seconds>(now) : std::chrono::seconds::zero();
}

std::string Start(const json::object& p, json::object& state, system_clock::time_point now) {
    const auto index = IntIn(p, "index", 0, INT32_MAX);
    if (!index) return BadParameter("index");
    const json::value* uuid = p.if_contains("uuid");
    if (!uuid || !uuid->is_string() || uuid->as_string().empty()) return BadParameter("uuid");
    // Indexes count from 0, so a capacity of 6 admits 0 to 5.
    if (*index >= StoredInt(state, "synchroCapacity", INIT_CAPACITY)) return Refuse(SLOT_LOCKED);
    json::object* member = FindMember(state, uuid->as_string());
    if (!member) return Refuse(NO_MEMBER);
    json::object& slots = ObjectMember(state, "synchroMembers");
    const std::string key = std::to_string(*index);
    // The key alone marks a slot as taken, whatever its value, so Finish has to erase the entry; a
    // null left there would still block the slot.
    if (slots.contains(key)) return Refuse(SLOT_TAKEN);
    if (CooldownLeft(state, key, now) > std::chrono::seconds::zero()) return Refuse(SLOT_COOLING);
    for (const json::key_value_pair& slot : slots)
        if (slot.value() == uuid->as_string()) return Refuse(MEMBER_ELSEWHERE);
    // The member takes the shared level at once. Its own level is overwritten, and Finish later
    // sets 1 rather than bringing it back.
    slots[key] = uuid->as_string();
    (*member)["level"] = std::max<std::int64_t>(1, StoredInt(state, "synchroLevel", 1));
    return Ok("");
}

std::string Finish(const json::object& p, json::object& state, system_clock::time_point now) {
    const auto index = IntIn(p, "index", 0, INT32_MAX);
    if (!index) return BadParameter("index");
    const json::value* uuid = p.if_contains("uuid");
    if (!uuid || !uuid->is_string() || uuid->as_string().empty()) return BadParameter("uuid");
    json::object& slots = ObjectMember(state, "synchroMembers");
    const std::string key = std::to_string(*index);
    const json::value* held = slots.if_contains(key);
    if (!held) return Refuse(SLOT_EMPTY);
    if (*held != uuid->as_string()) return Refuse(OTHER_MEMBER);
    // A member gone from the roster is skipped, but its slot is still freed below.
    if (json::object* member = FindMember(state, uuid->as_string())) (*member)["level"] = 1;
    slots.erase(key);
    // One text serves both the state and the answer, so the caller gets the same end time that
    // later checks use.
    const std::string end = IsoText(now + COOLDOWN);
    ObjectMember(state, "synchroFinishTimes")[key] = end;
    return Ok(json::string(end));
}

std::string ClearCooldown(const json::object& p, json::object& state, system_clock::time_point now) {
    const auto index = IntIn(p, "index", 0, INT32_MAX);
    if (!index) return BadParameter("index");
    const std::string key = std::to_string(*index);
    json::object& times = ObjectMember(state, "synchroFinishTimes");
    // Only the entry is tested here, not its time. Start leaves a run-out time in place, so such
    // an entry gets past this check and is cleared without charge.
    if (!times.contains(key)) return Refuse(SLOT_NOT_COOLING);
    // Started hours left, as the client prices them.
    const double hours = std::chrono::duration<double, std::ratio<3600>>(CooldownLeft(state, key, now)).count();
    // With 90 minutes left, 1.5 hours round up to 2 and cost 20 badges. A time already past gives
    // a negative count, which the floor of 0 turns into no charge instead of a refund.
    const std::int64_t cost = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(hours))) * BADGES_PER_HOUR;
    const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
    if (badges < cost) return Refuse(EntryService::BADGES_SHORT);
    state["snowFoxBadge"] = badges - cost;
    times.erase(key);
    return Ok("");
}

}  // namespace

void EntryService::RegisterSynchro(const std::string& configDir) {
    auto tables = std::make_shared<Tables>();
    // Rows are appended in file order and their position stands for the level, so the first must
    // be the cost of leaving level 1 and none may be missing, or later levels take the wrong
    // price.
    for (const json::value& row : ReadTable(configDir, "LevelUpConsumeConfig"))
        if (row.is_object())
            tables->levelCosts.emplace_back(Big(CounterText(row.as_object(), "gold")),
                                            Big(CounterText(row.as_object(), "expBook")));
    // A capacity listed twice keeps the cost of its last row.
    for (const json::value& row : ReadTable(configDir, "SynchroCapacityConfig"))
        if (row.is_object())
            tables->unlockCosts[StoredInt(row.as_object(), "capacity", 0)] = StoredInt(row.as_object(), "cost", 0);

    RegisterEdit("member", "synchro", [tables](const json::object& p, json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        // Read once per call, so the checks and the times written for one request rest on the same
        // instant.
        const system_clock::time_point now = system_clock::now();
        if (operation == "levelUp") return LevelUp(*tables, p, state);
        if (operation == "unlock") return Unlock(*tables, state);
        if (operation == "start") return Start(p, state, now);
        if (operation == "finish") return Finish(p, state, now);
        if (operation == "clearCooldown") return ClearCooldown(p, state, now);
        return BadParameter("operation");
    });
}

}  // namespace backend
