// The administrator console's commands of the entry service: "admin" grants, resets and jumps over
// the caller's stored state. Only the uids of the fixture "administrators.json" hold the right; the
// backend refuses the function to everybody else before a handler runs. Every parameter is checked:
// a bad one is refused with its name and changes nothing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Registers the console commands, most of them through the local helper `edit`, which wraps a
// state-changing function so that a successful reply gets the message AdminSaid holds for that
// command. The config tables are read once into AdminTables and shared read-only by the handlers
// that need to check ids or look up values. resetData and pushNotification are served directly
// instead: the first replaces the whole stored text, the second touches only the in-memory push
// list, and so both take m_Mutex themselves. Handlers check their parameters before they write,
// which keeps a refused command from leaving a half-made change.
constexpr const char* ADMIN_FUNCTION = "admin";
constexpr std::int64_t ADMIN_MAX_RARITY = 15;
constexpr std::int64_t ADMIN_MAX_LEVEL = 300;
// Bounds the level typed for jumpLevel. The waves below are a different scale, used only to work
// out the last chapter from the spawn table.
constexpr std::int64_t ADMIN_LEVELS_PER_CHAPTER = 20;
constexpr std::int64_t ADMIN_WAVES_PER_CHAPTER = 200;
constexpr int ADMIN_CAR_REWARD = 8;  // the vehicle reward type
// Counted in bytes, not characters: a Chinese character takes three in UTF-8, so a push title
// holds at most 85 of them.
constexpr std::size_t ADMIN_MAX_TEXT = 256;

// The keys of these maps are also the lists of ids the commands accept, so an id missing from its
// table is refused as a bad parameter.
struct AdminTables {
    std::map<int, std::string> stackables;                  // id: record type
    std::map<int, std::pair<std::string, int>> equipment;   // id: record type, rank
    std::map<int, std::pair<int, int>> members;             // id: rarity, career
    std::set<int> cars;
    int maxChapter = 0;
    std::vector<std::int64_t> fullExpByRank;  // [rank - 1]: the experience of every level-up together
};

// Rows that are not objects are skipped. When an id occurs twice the later row wins, and for
// stackables that means PropData over MaterialData.
AdminTables AdminReadTables(const std::string& dir) {
    AdminTables t;
    auto rows = [&](const char* name, auto each) {
        for (const json::value& row : ReadTable(dir, name))
            if (row.is_object()) each(row.as_object());
    };
    // The table's name doubles as the record type, which addItem later passes to StackItem; the
    // equipment tables below do the same for "$type".
    for (const char* name : {"MaterialData", "PropData"})
        rows(name, [&](const json::object& o) { t.stackables[static_cast<int>(StoredInt(o, "id", 0))] = name; });
    for (const char* name : {"WeaponData", "ArmorData", "OrnamentData"})
        rows(name, [&](const json::object& o) {
            t.equipment[static_cast<int>(StoredInt(o, "id", 0))] = {name, static_cast<int>(StoredInt(o, "rank", 1))};
        });
    rows("CharacterConfig", [&](const json::object& o) {
        t.members[static_cast<int>(StoredInt(o, "id", 0))] = {static_cast<int>(StoredInt(o, "rarity", 1)),
                                                               static_cast<int>(StoredInt(o, "career", 0))};
    });
    rows("CarConfig", [&](const json::object& o) {
        if (const auto id = StoredInt(o, "id", 0); id > 0) t.cars.insert(static_cast<int>(id));
    });
    // The main field's waves run 200 to a chapter; the spawn table covers every wave there is.
    rows("MonsterSpawnConfig", [&](const json::object& o) {
        const std::int64_t wave = StoredInt(o, "level", 0);
        // Rounds up to whole chapters: wave 200 gives (200 + 199) / 200 = 1, wave 201 gives 2. The
        // maximum is kept, so the order of the rows does not matter.
        t.maxChapter = std::max(t.maxChapter, static_cast<int>((wave + ADMIN_WAVES_PER_CHAPTER - 1) / ADMIN_WAVES_PER_CHAPTER));
    });
    rows("EquipmentLevelUpConfig", [&](const json::object& o) {
        const json::value* needed = o.if_contains("expNeeded");
        if (!needed || !needed->is_array()) return;
        const json::array& byRank = needed->as_array();
        // Each row is one level-up with a cost per rank, and the columns are summed: rows [10, 20]
        // and [15, 30] give [25, 50]. Growing with zeros lets rows differ in length without losing
        // earlier sums.
        if (t.fullExpByRank.size() < byRank.size()) t.fullExpByRank.resize(byRank.size(), 0);
        for (std::size_t i = 0; i < byRank.size(); ++i)
            if (byRank[i].is_int64()) t.fullExpByRank[i] += byRank[i].as_int64();
    });
    return t;
}

// A count typed as decimal text: an optional "+", then digits. Empty when it is none.
std::string AdminCountText(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    if (!v || !v->is_string()) return {};
    std::string text(v->as_string());
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    // Tested after the sign is removed, so a lone "+" is refused as well. The limit applies to the
    // digits alone.
    if (text.empty() || text.size() > ADMIN_MAX_TEXT) return {};
    for (char c : text)
        if (c < '0' || c > '9') return {};
    return text;
}

// A stored 32-bit counter raised by `count`, kept at the 32-bit maximum.
std::int64_t AdminRaise(json::object& state, const char* key, std::int64_t count) {
    // The sum is made in 64 bits, so two 32-bit values cannot overflow before the cap: 2147483600
    // + 100 is stored as 2147483647.
    const std::int64_t total = std::min<std::int64_t>(INT32_MAX, StoredInt(state, key, 0) + count);
    state[key] = total;
    return total;
}

// The counter separates two ids made within one clock tick, and the clock part separates runs of
// the process, in which the counter starts again. The counter is not atomic, so calls must not
// overlap; both callers are state edits.
std::string AdminUuid(const json::object& state) {
    static std::uint64_t s_AdminUuidCounter = 0;
    std::ostringstream out;
    out << "admin-" << std::hex << std::chrono::steady_clock::now().time_since_epoch().count() << "-"
        << ++s_AdminUuidCounter << "-" << state.size();
    return out.str();
}

// The list is chosen by the id's leading part: 250007 / 100000 = 2. The returned pointer leads
// into that list and holds only until the list is changed; null means no record has the id.
json::value* AdminFindItem(json::object& state, int id) {
    for (json::value& item : ItemList(state, id / 100000))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == id) return &item;
    return nullptr;
}

// Without the fixture nobody is made an administrator here. A file that is not valid JSON or has
// no "uids" throws and stops RegisterAdmin.
std::vector<std::string> AdminReadList(const std::string& fixtureDir) {
    std::vector<std::string> uids;
    std::ifstream in(std::filesystem::path(fixtureDir) / "administrators.json", std::ios::binary);
    if (!in) return uids;
    std::stringstream ss;
    ss << in.rdbuf();
    const json::value list = json::parse(ss.str());
    for (const json::value& uid : list.at("uids").as_array()) uids.emplace_back(uid.as_string());
    return uids;
}

// The success message of each command.
std::string AdminSaid(const std::string& command, const std::string& reply) {
    // The keys must match the command names passed to `edit` exactly; a command without an entry
    // keeps its reply unchanged.
    static const std::map<std::string, std::string> said = {
        {"addGold", "添加金币成功"},           {"addSnowFoxBadge", "添加雪狐徽章成功"},
        {"addUSTC", "添加未净化的时空结晶成功"}, {"addSTC", "添加时空结晶成功"},
        {"addSTE", "添加时空能量成功"},         {"addItem", "添加道具成功"},
        {"addEquipment", "添加装备成功"},       {"addMember", "添加队员成功"},
        {"clearMembers", "清空队员成功"},       {"addExpBook", "添加训练书成功"},
        {"addCommanderExp", "添加指挥官经验成功"}, {"finishCoreRD", "核心研发已全部完成"},
        {"addCar", "添加车辆成功"},             {"finishDailyMission", "日常任务已全部完成"},
        {"exclusiveBoost", "专属收集进度已推进"}, {"jumpLevel", "跳关成功"},
        {"setForceGuideIndex", "设置成功"},     {"setSynchroLevel", "设置成功"},
        {"teamEquipmentPullFull", "出战队伍装备已拉满"}};
    auto it = said.find(command);
    // Refusals leave here untouched, so their own message reaches the console.
    if (it == said.end() || !Succeeded(reply)) return reply;
    // Only "msg" is replaced; the data the handler put in the reply is kept by parsing and
    // serializing it again.
    json::value v = json::parse(reply);
    v.as_object()["msg"] = it->second;
    return json::serialize(v);
}

}  // namespace

// Returns a copy made under the lock, since pushNotification may append to the same list from
// another call. A uid without pushes gets an empty list.
std::vector<std::string> EntryService::AdminPushes(const std::string& uid) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_AdminPushes.find(uid);
    return it == m_AdminPushes.end() ? std::vector<std::string>{} : it->second;
}

void EntryService::RegisterAdmin(const std::string& configDir, const std::string& fixtureDir) {
    for (const std::string& uid : AdminReadList(fixtureDir)) m_Server.SetAdmin(uid, true);
    // The handlers hold shared ownership, so the tables outlive this method without a copy per
    // command.
    const auto tables = std::make_shared<const AdminTables>(AdminReadTables(configDir));
    // A success says what was done, as the console logs it.
    auto edit = [this](const char* command, StateEdit fn) {
        // The handler keeps the bare pointer `command`, not a copy of the text, so it must point
        // at something that outlives registration, as the string literals below do.
        RegisterEdit(ADMIN_FUNCTION, command, [command, fn = std::move(fn)](const json::object& p, json::object& state) {
            return AdminSaid(command, fn(p, state));
        });
    };

    // These two counters are kept as decimal text and take their count as text, so they are not
    // bound to 64 bits; a typed count may have up to 256 digits. The counters further down are
    // plain integers capped at 32 bits.
    for (const char* key : {"gold", "expBook"}) {
        const char* command = std::string(key) == "gold" ? "addGold" : "addExpBook";
        edit(command, [key](const json::object& p, json::object& state) -> std::string {
            const std::string count = AdminCountText(p, "count");
            if (count.empty()) return BadParameter("count");
            state[key] = AddDecimal(CounterText(state, key), count);
            return Ok(json::string(CounterText(state, key)));
        });
    }
    const std::pair<const char*, const char*> counters[] = {{"addSnowFoxBadge", "snowFoxBadge"},
                                                            {"addUSTC", "unpurifiedSpaceTimeCrystal"},
                                                            {"addSTC", "spaceTimeCrystal"},
                                                            {"addSTE", "spaceTimeEnergy"},
                                                            {"addCommanderExp", "commanderExp"}};
    // `key = key` copies the pointer into the handler: before C++20 a lambda cannot capture a
    // structured binding by its name. The count starts at 1, so these commands can raise a counter
    // but not lower it.
    for (const auto& [command, key] : counters)
        edit(command, [key = key](const json::object& p, json::object& state) -> std::string {
            const auto count = IntIn(p, "count", 1, INT32_MAX);
            if (!count) return BadParameter("count");
            return Ok(AdminRaise(state, key, *count));
        });

    edit("addItem", [tables](const json::object& p, json::object& state) -> std::string {
        const auto id = IntIn(p, "id", 0, INT32_MAX);
        if (!id || !tables->stackables.count(static_cast<int>(*id))) return BadParameter("id");
        const auto count = IntIn(p, "count", 1, INT32_MAX);
        if (!count) return BadParameter("count");
        StackItem(state, static_cast<int>(*id), *count, tables->stackables.at(static_cast<int>(*id)).c_str());
        // Looked up after stacking, so the reply carries the record as it is now stored and not
        // the amount typed. If none is found the data is null.
        json::value* item = AdminFindItem(state, static_cast<int>(*id));
        return Ok(item ? *item : json::value());
    });

    edit("addEquipment", [tables](const json::object& p, json::object& state) -> std::string {
        const auto id = IntIn(p, "id", 0, INT32_MAX);
        if (!id || !tables->equipment.count(static_cast<int>(*id))) return BadParameter("id");
        const auto rarity = IntIn(p, "rarity", 1, ADMIN_MAX_RARITY);
        if (!rarity) return BadParameter("rarity");
        // The type and rank come from the table and only the rarity from the request, so a piece
        // cannot be given a rank its id does not have.
        const auto& [type, rank] = tables->equipment.at(static_cast<int>(*id));
        json::object piece{{"$type", type}, {"id", *id}, {"uuid", AdminUuid(state)},
                           {"rarity", *rarity}, {"rank", rank}, {"exp", 0}};
        // The same division as in AdminFindItem picks the list. The list receives a copy, so
        // `piece` can still be returned.
        ItemList(state, *id / 100000).push_back(piece);
        return Ok(piece);
    });

    edit("addMember", [tables](const json::object& p, json::object& state) -> std::string {
        const auto id = IntIn(p, "id", 0, INT32_MAX);
        if (!id || !tables->members.count(static_cast<int>(*id))) return BadParameter("id");
        const auto& [baseRarity, career] = tables->members.at(static_cast<int>(*id));
        std::int64_t rarity = baseRarity;
        // The rarity is optional: left out, the table's value is used. Once present it must be
        // valid, and a bad one is refused instead of falling back to the table.
        if (p.contains("rarity")) {
            const auto typed = IntIn(p, "rarity", 1, ADMIN_MAX_RARITY);
            if (!typed) return BadParameter("rarity");
            rarity = *typed;
        }
        // json::array(6) makes six nulls, the empty equipment slots. teamEquipmentPullFull accepts
        // only strings there and so passes over them.
        json::object member{{"uuid", AdminUuid(state)}, {"id", *id},         {"level", 1},
                            {"rarity", rarity},         {"career", career}, {"equipments", json::array(6)}};
        // A missing or wrongly typed roster becomes an empty list first, so the new member is then
        // its only entry.
        json::value& roster = state["characterDatas"];
        (roster.is_array() ? roster.as_array() : roster.emplace_array()).push_back(member);
        return Ok(member);
    });

    edit("clearMembers", [](const json::object&, json::object& state) -> std::string {
        state["characterDatas"] = json::array();
        // The saved teams name members that are gone.
        state["battleTeamDict"] = json::object();
        return Ok(json::string("队员已清空"));
    });

    // Not an `edit`, because it swaps the whole stored text and not members of a parsed state. Its
    // reply therefore does not pass through AdminSaid.
    Serve(ADMIN_FUNCTION, "resetData", [this](const CallContext& c) -> std::string {
        Note(c);
        const auto p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        const auto skip = IntIn(*p, "skipType", 0, 2);
        if (!skip) return BadParameter("skipType");
        std::lock_guard lock(m_Mutex);
        // A reference to the stored text itself, so the assignment further down is what saves the
        // reset. It must be used under the lock taken above.
        std::string& stored = GameDataOf(c.uid);
        const json::value before = json::parse(stored);
        json::value fresh = json::parse(TemplateOf(c.uid));
        json::object& o = fresh.as_object();
        // First (1) keeps the account's name and avatar; All (2) also keeps the novice guide passed.
        if (*skip >= 1 && before.is_object())
            if (const json::value* info = before.as_object().if_contains("userInfo")) o["userInfo"] = *info;
        // The other flags come from the template. A skipType of 2 has also passed the test above,
        // so it keeps the user info too, while 0 keeps nothing of the old state.
        if (*skip >= 2) ObjectMember(o, "flags")["skipNoviceGuide"] = true;
        stored = json::serialize(o);
        return Ok(o);
    });

    edit("jumpLevel", [tables](const json::object& p, json::object& state) -> std::string {
        // The lower bound of 1 on the maximum keeps the range from being empty when the spawn
        // table has no waves; chapter 1 is then the one accepted value.
        const auto chapter = IntIn(p, "chapter", 1, std::max(1, tables->maxChapter));
        if (!chapter) return BadParameter("chapter");
        const auto level = IntIn(p, "level", 1, ADMIN_LEVELS_PER_CHAPTER);
        if (!level) return BadParameter("level");
        const auto timeline = IntIn(p, "timeline", 0, INT32_MAX);
        if (!timeline) return BadParameter("timeline");
        const auto timelineLevel = IntIn(p, "timelineLevel", 0, INT32_MAX);
        if (!timelineLevel) return BadParameter("timelineLevel");
        // Reached only once all four numbers are valid. The top chapter and level are set along
        // with the current ones, so a jump backwards also lowers the player's record.
        state["currentChapter"] = *chapter;
        state["currentLevel"] = *level;
        state["topChapter"] = *chapter;
        state["topLevel"] = *level;
        // Only the named timeline's entry is set; the others in the dictionary stay. The number
        // becomes text because JSON object keys are strings.
        ObjectMember(state, "timelineLevelDict")[std::to_string(*timeline)] = *timelineLevel;
        return Ok(nullptr);
    });

    edit("setForceGuideIndex", [](const json::object& p, json::object& state) -> std::string {
        const auto index = IntIn(p, "index", 0, INT32_MAX);
        if (!index) return BadParameter("index");
        ObjectMember(state, "flags")["forceGuideIndex"] = *index;
        return Ok(*index);
    });

    // Sends nothing: the push is recorded in memory under the caller's uid, where AdminPushes
    // reads it, and the player's stored state is not touched.
    Serve(ADMIN_FUNCTION, "pushNotification", [this](const CallContext& c) -> std::string {
        Note(c);
        const auto p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        for (const char* key : {"title", "content", "regId"}) {
            const json::value* v = p->if_contains(key);
            if (!v || !v->is_string() || v->as_string().size() > ADMIN_MAX_TEXT) return BadParameter(key);
        }
        const auto delay = IntIn(*p, "delaySeconds", 0, INT32_MAX);
        if (!delay) return BadParameter("delaySeconds");
        const auto device = IntIn(*p, "deviceType", -1, 3);
        if (!device) return BadParameter("deviceType");
        std::lock_guard lock(m_Mutex);
        // The delay is turned into an absolute send time here, so a delay of 0 records the current
        // time. p->at cannot miss, as the loop above has checked the three texts.
        json::object push{{"title", p->at("title")},
                          {"content", p->at("content")},
                          {"deviceType", *device},
                          {"regId", p->at("regId")},
                          {"sendTime", IsoText(Now() + std::chrono::seconds(*delay))}};
        m_AdminPushes[c.uid].push_back(json::serialize(push));
        return Ok(nullptr);
    });

    edit("finishCoreRD", [this](const json::object&, json::object& state) -> std::string {
        json::object& refit = ObjectMember(ObjectMember(state, "garageData"), "refitData");
        // Taken once, so all the entries get the same finish time. Entries are not created: with
        // an empty dictionary the command succeeds and changes nothing.
        const std::string now = IsoText(Now());
        for (auto& [slot, info] : ObjectMember(refit, "coreRDInfoDict"))
            if (info.is_object()) info.as_object()["finishTime"] = now;
        return Ok(json::string("核心研发已全部完成"));
    });

    edit("addCar", [tables](const json::object& p, json::object& state) -> std::string {
        const auto id = IntIn(p, "id", 0, INT32_MAX);
        if (!id || !tables->cars.count(static_cast<int>(*id))) return BadParameter("id");
        json::object& refit = ObjectMember(ObjectMember(state, "garageData"), "refitData");
        // The collection is a plain list of ids, created when missing. The search below keeps an
        // id from being added twice and refuses a car already owned.
        json::value& list = refit["collection"];
        json::array& cars = list.is_array() ? list.as_array() : list.emplace_array();
        for (const json::value& car : cars)
            if (car.is_int64() && car.as_int64() == *id) return Refuse("已拥有该车辆");
        cars.push_back(*id);
        // The car goes into the garage's collection and not into an item list, so it is reported
        // as a reward while "itemDatas" stays empty.
        json::object reward{{"rewardType", ADMIN_CAR_REWARD}, {"itemId", *id}, {"rarity", 0}, {"count", 1}};
        return Ok(json::object{{"rewards", json::array{reward}}, {"itemDatas", json::array()}});
    });

    edit("finishDailyMission", [](const json::object&, json::object& state) -> std::string {
        json::object& progress = ObjectMember(ObjectMember(state, "flags"), "dailyMissionProgressDict");
        // Sets the keys "0" to "9" to 1, whatever they held before; other keys in the dictionary
        // are left alone.
        for (int key = 0; key <= 9; ++key) progress[std::to_string(key)] = 1;
        return Ok(json::string("日常任务已全部完成"));
    });

    edit("exclusiveBoost", [](const json::object& p, json::object& state) -> std::string {
        const auto minutes = IntIn(p, "minutes", 0, INT32_MAX);
        if (!minutes) return BadParameter("minutes");
        json::object& data = ObjectMember(state, "exclusiveCollectData");
        const auto start = ParseIso(data.if_contains("startTime"));
        // A start at or before the epoch counts as not started, just like one that is missing or
        // cannot be parsed.
        if (!start || start->time_since_epoch().count() <= 0) return Refuse("专属收集未开始，无法加速");
        // Progress is made by moving the start back: a start of 10:00 with 90 minutes becomes
        // 08:30. Repeated calls add up, because each works from the stored start.
        data["startTime"] = IsoText(*start - std::chrono::minutes(*minutes));
        return Ok(json::string("专属收集已推进" + std::to_string(*minutes) + "分钟"));
    });

    edit("setSynchroLevel", [](const json::object& p, json::object& state) -> std::string {
        const auto level = IntIn(p, "level", 1, ADMIN_MAX_LEVEL);
        if (!level) return BadParameter("level");
        state["synchroLevel"] = *level;
        // The uuids named in the synchro slots are collected first, so the roster needs one pass.
        // Slots that hold no string, such as null, are ignored.
        std::set<std::string> synchro;
        if (const json::value* slots = state.if_contains("synchroMembers"); slots && slots->is_object())
            for (const auto& [slot, uuid] : slots->as_object())
                if (uuid.is_string()) synchro.insert(std::string(uuid.as_string()));
        // Only members in a synchro slot take the new level; the rest keep their own. The level is
        // set outright, so it can also go down.
        if (json::value* roster = state.if_contains("characterDatas"); roster && roster->is_array())
            for (json::value& m : roster->as_array())
                if (m.is_object())
                    if (const json::value* uuid = m.as_object().if_contains("uuid");
                        uuid && uuid->is_string() && synchro.count(std::string(uuid->as_string())))
                        m.as_object()["level"] = *level;
        return Ok(*level);
    });

    edit("teamEquipmentPullFull", [tables](const json::object&, json::object& state) -> std::string {
        // Works in three steps: the uuids of team "0", then the uuids of the pieces those members
        // wear, then the matching item records. The state links these by uuid only, and a missing
        // part simply leaves the next set empty.
        std::set<std::string> team;
        if (const json::value* teams = state.if_contains("battleTeamDict"); teams && teams->is_object())
            if (const json::value* main = teams->as_object().if_contains("0"); main && main->is_array())
                for (const json::value& uuid : main->as_array())
                    if (uuid.is_string()) team.insert(std::string(uuid.as_string()));
        std::set<std::string> worn;
        if (const json::value* roster = state.if_contains("characterDatas"); roster && roster->is_array())
            for (const json::value& m : roster->as_array()) {
                if (!m.is_object()) continue;
                const json::value* uuid = m.as_object().if_contains("uuid");
                const json::value* pieces = m.as_object().if_contains("equipments");
                if (!uuid || !uuid->is_string() || !team.count(std::string(uuid->as_string())) || !pieces ||
                    !pieces->is_array())
                    continue;
                for (const json::value& piece : pieces->as_array())
                    if (piece.is_string()) worn.insert(std::string(piece.as_string()));
            }
        int raised = 0;
        // Covers item lists 1 to 3, numbered like the lists addEquipment fills by id / 100000.
        for (std::int64_t type = 1; type <= 3; ++type)
            for (json::value& item : ItemList(state, type))
                if (item.is_object())
                    if (const json::value* uuid = item.as_object().if_contains("uuid");
                        uuid && uuid->is_string() && worn.count(std::string(uuid->as_string()))) {
                        // A piece with no rank, or one below 1, is treated as rank 1, which keeps
                        // the index rank - 1 from going negative.
                        const std::int64_t rank = std::max<std::int64_t>(1, StoredInt(item.as_object(), "rank", 1));
                        // A rank beyond the level-up table has no known total, so the piece keeps
                        // its experience and is not counted.
                        if (static_cast<std::size_t>(rank) > tables->fullExpByRank.size()) continue;
                        // Rank 2 reads entry 1. The total replaces the old experience and is not
                        // added to it, so running the command again changes nothing.
                        item.as_object()["exp"] = tables->fullExpByRank[static_cast<std::size_t>(rank - 1)];
                        ++raised;
                    }
        // The number of pieces set, including those that already had full experience; 0 is still a
        // success.
        return Ok(raised);
    });
}

}  // namespace backend
