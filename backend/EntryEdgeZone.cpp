// The edge zone of the entry service: "data" "edgeZone" with the operations enter (a training zone on
// its open days at UTC+8), finished (a zone's area won or lost, advancing the stored progress and
// crediting the area's rewards) and exclusive (the exclusive collection: fetchData, saveTeam, setoff,
// addAccelerator and return), over the stored game state, the client's cold-area table and the
// fixture "edgeZone/exclusivePackages.json" that says what each collected package holds.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Zones 1 and 2 have no name here. A fight can be reported for zones 0 to 3, but enter accepts
// just 1 to 3; the collection has its own operation.
constexpr int COLD_AREA = 0, STRATEGIC = 3, COLLECTION = 4;
constexpr int TEAM_SLOTS = 6;
constexpr std::size_t MAX_UUID_LENGTH = 64;
constexpr int ACCELERATOR_ID = 409041;
// Points are the unit TotalPoints works in; a package counts once its full thousand is reached.
constexpr int POINTS_PER_PACKAGE = 1000;
// Counted in packages. It limits what one run can yield and also how many accelerators may be
// loaded.
constexpr int DEFAULT_CAPACITY = 50;
// The highest area that can be stored. It keeps the area well within an int, and a win reported at
// this area is refused.
constexpr int MAX_AREA = 100000;
// Reward rows of this type name their item by id; the other types used in AreaRewards carry item
// id 0.
constexpr int REWARD_ITEM = 4;
// Marks a record without a run: RunStart takes the epoch and anything before it as not running.
constexpr const char* ZERO_TIME = "1970-01-01T00:00:00+00:00";
constexpr const char* CLOSED_TODAY = "今日未开放";
constexpr const char* RUN_GOING = "收集中，无法操作";
constexpr const char* NO_RUN = "当前没有进行中的收集";
constexpr const char* NO_MEMBER = "未选择派遣队员";
constexpr const char* ACCELERATORS_FULL = "物资已满";
constexpr const char* ITEMS_SHORT = "物品不足";

// Zone 1 opens on Monday, Thursday and Sunday, 2 on Tuesday, Friday and Sunday, 3 on Wednesday,
// Saturday and Sunday (Sunday 0), at UTC+8; the cold area and the collection every day.
bool OpenOn(int zone, unsigned weekday) {
    if (zone == COLD_AREA || zone == COLLECTION) return true;
    // The sum works for zones 1 to 3 only: zone 3 gives weekdays 3 and 6, while a higher zone
    // would run past Saturday.
    return weekday == 0 || weekday == static_cast<unsigned>(zone) || weekday == static_cast<unsigned>(zone) + 3;
}

unsigned WeekdayAtUtc8(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // The encoding runs from Sunday 0 to Saturday 6, as OpenOn expects. Saturday 16:00 UTC already
    // counts as Sunday.
    return weekday(floor<days>(now + hours(8))).c_encoding();
}

// Wave counts by area of the cold-area table: an area runs from its numbered row while the waves
// count 1, 2, 3, ...
std::map<int, int> ReadWaveCounts(const std::string& dir) {
    const json::array rows = ReadTable(dir, "ColdAreaConfig");
    std::map<int, int> counts;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        if (!rows[p].is_object()) throw std::runtime_error("table ColdAreaConfig: a row is no object");
        const std::int64_t index = StoredInt(rows[p].as_object(), "index", 0);
        // Only a row with a positive index and wave 1 starts an area; the rows of its later waves
        // are passed over here and counted by the inner loop.
        if (index <= 0 || StoredInt(rows[p].as_object(), "wave", 0) != 1) continue;
        int waves = 0;
        // The count stops at the first row that breaks the sequence, usually the next area's wave
        // 1: waves 1, 2, 3, 1 give 3. The starting row itself has wave 1, so the result is at
        // least 1.
        for (std::size_t q = p; q < rows.size() && rows[q].is_object() &&
                                StoredInt(rows[q].as_object(), "wave", 0) == waves + 1;
             ++q)
            ++waves;
        // If an index occurs twice, emplace keeps the first count.
        counts.emplace(static_cast<int>(index), waves);
    }
    return counts;
}

std::vector<EntryService::RewardRow> ReadPackages(const std::string& fixtureDir) {
    std::ifstream in(std::filesystem::path(fixtureDir) / "edgeZone" / "exclusivePackages.json", std::ios::binary);
    // Without the fixture the service still registers, and collected packages then hold nothing. A
    // file that exists but is no valid JSON or lacks the list makes the registration fail.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    const json::value v = json::parse(text.str());
    if (!v.is_object() || !v.as_object().contains("rewards"))
        throw std::runtime_error("edgeZone/exclusivePackages.json: no \"rewards\" list");
    return EntryService::RewardsOfRow(v.as_object(), "exclusivePackages");
}

// The rewards of an area won, as the client's table computations give them.
std::vector<EntryService::RewardRow> AreaRewards(int zone, int index) {
    std::vector<EntryService::RewardRow> rewards;
    // Rises by one every ten areas: areas 1 to 9 give 1, areas 10 to 19 give 2.
    const int b = index / 10 + 1;
    const int c = 5 * b;
    auto floorInt = [](float value) { return static_cast<std::int64_t>(std::floor(value)); };
    if (zone == COLD_AREA) {
        // Areas 1 to 9 get the factor 1, hence 1000 and 800 in the two rows that use it. Keep the
        // single precision and the order of the operations, because floorInt below can turn a tiny
        // rounding difference into a reward one smaller.
        const float d = (static_cast<float>(b) / 10.0f + 1.0f) + (-0.1f);
        // The divisions are integer divisions and come first, so badges grow in steps of five.
        // Area 99 gives 50, area 100 gives 55, area 199 gives 75, area 200 gives 80, and areas 299
        // and 300 both give 90.
        const int badges = index < 100   ? c
                           : index < 200 ? index / 20 * 5 + 30
                           : index < 300 ? index / 40 * 5 + 55
                                         : index / 60 * 5 + 65;
        const float crystalRate = static_cast<float>(index / 20 + 1) / 10.0f + 1.0f - 0.1f;
        rewards.push_back({0, 0, floorInt(d * d * static_cast<float>(1000 * b))});
        rewards.push_back({2, 0, floorInt(d * d * static_cast<float>(800 * b))});
        rewards.push_back({1, 0, badges});
        rewards.push_back({3, 0, floorInt(crystalRate * static_cast<float>(c) + 5.0f)});
    } else {
        rewards.push_back({REWARD_ITEM, 409003, 100 * b});
        // Each training zone has its own item: zones 1, 2 and 3 give 409007, 409008 and 409009.
        rewards.push_back({REWARD_ITEM, 409006 + zone, c});
    }
    const float root = std::sqrt(static_cast<float>(index) / 10.0f);
    // Every fifth area gives the other item. The count follows the root in steps of five: area 9
    // gives 5, and area 40, with root 2, gives 15.
    rewards.push_back({REWARD_ITEM, index % 5 == 0 ? 505002 : 505001, floorInt(root) * 5 + 5});
    return rewards;
}

std::set<std::string> OwnedUuids(const json::object& state) {
    std::set<std::string> owned;
    if (const json::value* members = state.if_contains("characterDatas"); members && members->is_array())
        for (const json::value& m : members->as_array())
            if (const json::value* uuid = m.is_object() ? m.as_object().if_contains("uuid") : nullptr;
                uuid && uuid->is_string())
                owned.insert(std::string(uuid->as_string()));
    return owned;
}

// Six slots, each empty (null or "") or an owned member named once; none otherwise.
std::optional<json::array> CheckedTeam(const json::object& p, const json::object& state) {
    const json::value* team = p.if_contains("memberUids");
    // The list must have all six slots, so a smaller team is sent with empty ones.
    if (!team || !team->is_array() || team->as_array().size() != TEAM_SLOTS) return std::nullopt;
    const std::set<std::string> owned = OwnedUuids(state);
    std::set<std::string> seen;
    json::array slots;
    for (const json::value& slot : team->as_array()) {
        if (slot.is_null() || (slot.is_string() && slot.as_string().empty())) {
            // Both spellings of an empty slot are stored as null, so setoff can recognise an empty
            // team by null alone.
            slots.push_back(nullptr);
            continue;
        }
        if (!slot.is_string() || slot.as_string().size() > MAX_UUID_LENGTH) return std::nullopt;
        const std::string uuid(slot.as_string());
        // A single unknown or repeated member rejects the whole team, not just its slot.
        if (!owned.contains(uuid) || !seen.insert(uuid).second) return std::nullopt;
        slots.push_back(json::string(uuid));
    }
    return slots;
}

// Access to the collection record goes through here, so that a state without a capacity gets the
// default stored before any operation reads it.
json::object& Record(json::object& state) {
    json::object& record = ObjectMember(state, "exclusiveCollectData");
    if (!record.contains("packageCapacity")) record["packageCapacity"] = DEFAULT_CAPACITY;
    return record;
}

// Whether a collection is running is decided by the start time alone. A missing, unreadable or
// zero time means no run.
std::optional<std::chrono::sys_seconds> RunStart(const json::object& record) {
    const std::optional<std::chrono::sys_seconds> start = ParseIso(record.if_contains("startTime"));
    if (!start || *start <= std::chrono::sys_seconds{}) return std::nullopt;
    return start;
}

// Points per minute: the rarities of the listed members that are still owned.
int CollectSpeed(const json::object& record, const json::object& state) {
    // Rarities are looked up afresh at each call, so a change to a listed member affects the whole
    // run so far, and a member no longer on the roster adds nothing.
    std::map<std::string, std::int64_t> rarities;
    if (const json::value* members = state.if_contains("characterDatas"); members && members->is_array())
        for (const json::value& m : members->as_array())
            if (m.is_object())
                if (const json::value* uuid = m.as_object().if_contains("uuid"); uuid && uuid->is_string())
                    rarities[std::string(uuid->as_string())] = StoredInt(m.as_object(), "rarity", 0);
    std::int64_t speed = 0;
    if (const json::value* uids = record.if_contains("memberUids"); uids && uids->is_array())
        for (const json::value& uid : uids->as_array())
            if (uid.is_string())
                if (auto it = rarities.find(std::string(uid.as_string())); it != rarities.end()) speed += it->second;
    // The cap keeps the cast to int and the products in TotalPoints in range.
    return static_cast<int>(std::clamp<std::int64_t>(speed, 0, 1'000'000));
}

// The client's point rule: accelerators double the rate one package each from the start.
std::int64_t TotalPoints(int speed, std::int64_t minutes, std::int64_t accelerators, std::int64_t capacity) {
    // This also covers a clock behind the start time, which gives negative minutes, and keeps a
    // zero speed from becoming a divisor below.
    if (speed <= 0 || minutes <= 0) return 0;
    std::int64_t sum = 0;
    if (accelerators >= 0) {
        // One phase for each accelerator and a last one at the plain rate. With speed 30, one
        // accelerator and 40 minutes, the first phase runs 17 minutes at 60 and gives 1020 points;
        // the other 23 minutes at 30 add 690. The total of 1710 makes one package.
        std::int64_t k = accelerators + 1;
        for (;;) {
            const std::int64_t rate = speed * (k != 1 ? 2 : 1);
            // Whole minutes until the current package is full, rounded up. Points beyond the
            // thousand carry over into the next package, which is why the remainder of the sum is
            // used.
            const auto need = static_cast<std::int64_t>(
                std::ceil(static_cast<double>(POINTS_PER_PACKAGE - sum % POINTS_PER_PACKAGE) / static_cast<double>(rate)));
            --k;
            // The last phase, or one the remaining time can't outlast, takes all minutes left.
            // Otherwise k falls with each pass, so the loop ends.
            if (k == 0 || need >= minutes) {
                sum += rate * minutes;
                break;
            }
            sum += need * rate;
            minutes -= need;
        }
    }
    // Points above the capacity are lost: with the default of 50 packages the total stops at
    // 50000.
    return std::clamp<std::int64_t>(sum, 0, capacity * POINTS_PER_PACKAGE);
}

struct RunState {
    std::int64_t packages = 0;
    std::int64_t accelerators = 0;
};

// Derives the run's yield from the record and the clock without changing either. fetchData and
// return both use it, so the preview and the payout follow the same rule.
RunState RunNow(const json::object& record, const json::object& state, std::chrono::system_clock::time_point now) {
    RunState run;
    run.accelerators = std::max<std::int64_t>(StoredInt(record, "acceleratorCount", 0), 0);
    const std::optional<std::chrono::sys_seconds> start = RunStart(record);
    // Without a run there are no packages, but the loaded accelerators are still reported.
    if (!start) return run;
    const std::int64_t minutes = std::chrono::floor<std::chrono::minutes>(now - *start).count();
    // The stored capacity is bounded before use, which also limits the loop over packages in
    // Exclusives.
    const std::int64_t capacity = std::clamp<std::int64_t>(StoredInt(record, "packageCapacity", DEFAULT_CAPACITY), 0, 10000);
    run.packages = TotalPoints(CollectSpeed(record, state), minutes, run.accelerators, capacity) / POINTS_PER_PACKAGE;
    return run;
}

// The packages' contents: package i holds the fixture's row i modulo its rows, merged by kind.
std::vector<EntryService::RewardRow> Exclusives(const std::vector<EntryService::RewardRow>& rules, std::int64_t packages) {
    std::vector<EntryService::RewardRow> merged;
    // An empty rule list has to leave here, because the modulo below would divide by zero.
    if (rules.empty()) return merged;
    for (std::int64_t i = 0; i < packages; ++i) {
        // With three rows, five packages hold rows 0, 1, 2, 0 and 1, so the contents depend only
        // on the number of packages and a preview can be repeated.
        const EntryService::RewardRow& rule = rules[static_cast<std::size_t>(i) % rules.size()];
        auto it = std::find_if(merged.begin(), merged.end(), [&](const EntryService::RewardRow& r) {
            return r.rewardType == rule.rewardType && r.itemId == rule.itemId;
        });
        if (it == merged.end())
            merged.push_back(rule);
        else
            it->count += rule.count;
    }
    return merged;
}

// Gives the rewards the shape the reply to fetchData carries; it credits nothing.
json::array RewardList(const std::vector<EntryService::RewardRow>& rewards) {
    json::array list;
    for (const EntryService::RewardRow& r : rewards)
        list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return list;
}

}  // namespace

// Both data sources are read before any handler is registered, so a failure in either leaves the
// command unregistered.
void EntryService::RegisterEdgeZone(const std::string& configDir, const std::string& fixtureDir) {
    // Shared and constant, so copies of the handlers refer to one table instead of each holding
    // its own.
    const auto waveCounts = std::make_shared<const std::map<int, int>>(ReadWaveCounts(configDir));
    const auto packages = std::make_shared<const std::vector<RewardRow>>(ReadPackages(fixtureDir));

    // Only checks the zone and the day and stores nothing. The cold area is not accepted here.
    auto enter = [this](const json::object& p, json::object&) {
        const auto zone = IntIn(p, "zoneType", 1, STRATEGIC);
        if (!zone) return BadParameter("zoneType");
        if (!OpenOn(static_cast<int>(*zone), WeekdayAtUtc8(Now()))) return Refuse(CLOSED_TODAY);
        return Ok("");
    };

    // A win moves to the next area with its first wave and credits the area's rewards; a loss keeps
    // the best wave reached in the current area.
    auto finished = [waveCounts](const json::object& p, json::object& state) {
        // The opening day is not checked again, so a fight entered shortly before the day changes
        // can still be reported after it.
        const auto zone = IntIn(p, "zoneType", COLD_AREA, STRATEGIC);
        if (!zone) return BadParameter("zoneType");
        const json::value* isWin = p.if_contains("isWin");
        if (!isWin || !isWin->is_bool()) return BadParameter("isWin");
        json::object& zones = ObjectMember(ObjectMember(state, "flags"), "edgeZoneProgressDict");
        const std::string key = std::to_string(*zone);
        // An entry is the pair of current area and best wave. A zone without an entry, or with
        // unusable values in it, starts at area 1 and wave 1.
        std::int64_t area = 1, best = 1;
        if (const json::value* entry = zones.if_contains(key); entry && entry->is_array()) {
            const json::array& a = entry->as_array();
            if (!a.empty() && a[0].is_int64()) area = std::clamp<std::int64_t>(a[0].as_int64(), 1, MAX_AREA);
            if (a.size() > 1 && a[1].is_int64()) best = std::max<std::int64_t>(a[1].as_int64(), 1);
        }
        if (isWin->as_bool()) {
            if (area >= MAX_AREA) return BadParameter("zoneType");
            // The rewards belong to the area just won, so they are worked out before the progress
            // moves on: a win at [7, 3] pays for area 7 and stores [8, 1].
            json::array items = CreditRewards(AreaRewards(static_cast<int>(*zone), static_cast<int>(area)), state);
            zones[key] = json::array{area + 1, 1};
            return Ok(items);
        }
        auto counted = waveCounts->find(static_cast<int>(area));
        // An area the cold-area table doesn't list counts as having one wave, so a loss there can
        // report wave 1 only.
        const std::int64_t waves = counted != waveCounts->end() ? counted->second : 1;
        const auto wave = IntIn(p, "wave", 1, std::max<std::int64_t>(waves, 1));
        if (!wave) return BadParameter("wave");
        // A worse attempt never lowers the record: with a best wave of 3, losing at wave 2 keeps
        // 3.
        zones[key] = json::array{area, std::max(best, *wave)};
        return Ok("");
    };

    auto exclusive = [this, packages](const json::object& p, json::object& state) -> std::string {
        const json::value* action = p.if_contains("action");
        if (!action || !action->is_string()) return BadParameter("action");
        const std::string name(action->as_string());
        json::object& record = Record(state);
        // The run state decides what is allowed: saveTeam, setoff and addAccelerator need a record
        // at rest, return needs a running one, and fetchData works in both.
        const bool running = RunStart(record).has_value();
        if (name == "fetchData") {
            // A copy, so the default time and the previewed contents reach the reply without being
            // stored.
            json::object reply = record;
            if (!reply.contains("startTime")) reply["startTime"] = ZERO_TIME;
            reply["exclusives"] = RewardList(Exclusives(*packages, RunNow(record, state, Now()).packages));
            return Ok(reply);
        }
        if (name == "saveTeam" || name == "setoff") {
            if (running) return Refuse(RUN_GOING);
            const std::optional<json::array> team = CheckedTeam(p, state);
            if (!team) return BadParameter("memberUids");
            if (name == "setoff") {
                // CheckedTeam accepts six empty slots, which is fine for saving a team but not for
                // sending one out.
                if (std::all_of(team->begin(), team->end(), [](const json::value& v) { return v.is_null(); }))
                    return Refuse(NO_MEMBER);
                record["startTime"] = IsoText(Now());
            }
            // Reached by both operations, so setoff stores the team it was sent and CollectSpeed
            // reads that one.
            record["memberUids"] = *team;
            return Ok("");
        }
        if (name == "addAccelerator") {
            if (running) return Refuse(RUN_GOING);
            const auto count = IntIn(p, "addCount", 1, 10000);
            if (!count) return BadParameter("addCount");
            const std::int64_t loaded = std::max<std::int64_t>(StoredInt(record, "acceleratorCount", 0), 0);
            // The limit covers the accelerators already loaded: with capacity 50 and 45 loaded, 5
            // more are accepted and 6 are refused. This and the stock check come before anything
            // is taken.
            if (loaded + *count > StoredInt(record, "packageCapacity", DEFAULT_CAPACITY)) return Refuse(ACCELERATORS_FULL);
            if (HeldCount(state, ACCELERATOR_ID) < *count) return Refuse(ITEMS_SHORT);
            TakeItems(state, ACCELERATOR_ID, *count);
            record["acceleratorCount"] = loaded + *count;
            return Ok("");
        }
        if (name == "return") {
            if (!running) return Refuse(NO_RUN);
            // Has to come before the record is reset below, since it reads the start time and the
            // accelerators. Each package uses up one accelerator: with 5 loaded and 3 packages
            // done, 2 come back.
            const RunState run = RunNow(record, state, Now());
            json::array items = CreditRewards(Exclusives(*packages, run.packages), state);
            // The unused accelerators come back too; the client adds them itself, so no record of them.
            if (const std::int64_t left = run.accelerators - run.packages; left > 0)
                StackItem(state, ACCELERATOR_ID, left, "MaterialData");
            // The zero time ends the run and lets the team and accelerators be changed again. The
            // team itself stays stored, while the accelerators go to zero because they were either
            // used up or handed back.
            record["startTime"] = ZERO_TIME;
            record["acceleratorCount"] = 0;
            record["exclusives"] = json::array{};
            return Ok(items);
        }
        return BadParameter("action");
    };

    RegisterEdit("data", "edgeZone",
                 [enter, finished, exclusive](const json::object& p, json::object& state) -> std::string {
                     // A missing operation falls through to the same refusal as an unknown one.
                     const json::value* operation = p.if_contains("operation");
                     const std::string op = operation && operation->is_string() ? std::string(operation->as_string()) : "";
                     if (op == "enter") return enter(p, state);
                     if (op == "finished") return finished(p, state);
                     if (op == "exclusive") return exclusive(p, state);
                     return BadParameter("operation");
                 });
}

}  // namespace backend
