// The equipment commands of the entry service over the stored game state: "levelUpEquipment", which
// feeds a piece the worth of the player's unlocked materials by the client's level rules, and
// "equipmentReform" (reform, apply, restore), which re-rolls one entry from the entry tables and keeps
// the result pending until it is applied or given up.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;
using boost::multiprecision::cpp_int;

namespace {

constexpr int DEBRIS_ID = 408001;
constexpr int CRYSTAL_ID = 408002;
constexpr int REFORM_ITEM_ID = 409030;
// Also the divisor for the debris returned when a piece passes its maximum.
constexpr std::int64_t EXP_PER_DEBRIS = 40;
constexpr std::int64_t EXP_PER_CRYSTAL = 1000;
constexpr std::int64_t GOLD_PER_EXP = 10;
constexpr int LEVELS_PER_DIAMOND = 5;
constexpr int DEFAULT_MAX_LEVEL = 10;
constexpr int MAX_RANK = 10;
constexpr int EXCLUSIVE = 6;
constexpr int MAX_EXCLUSIVE_ENTRIES = 3;
constexpr std::int64_t DAILY_REFORMS = 100;
constexpr std::int64_t REFORM_BADGES = 100;
// Valid entry types run from 0 to 18.
constexpr int ENTRY_TYPES = 19;
// Caps the counts a request may name, which keeps the sums small: 1,000,000 crystals are worth
// 1,000,000,000 experience.
constexpr std::int64_t MAX_USED = 1'000'000;
constexpr const char* PENDING = "equipmentReformResults";  // by piece: origin entry type -> rolled entry
constexpr const char* PIECE_NOT_FOUND = "装备不存在";
constexpr const char* MATERIAL_NOT_USABLE = "材料不可用";

// One level table: per row its level and requirements, in table order.
struct LevelTable {
    std::vector<std::pair<int, std::vector<std::int64_t>>> rows;

    // A level without a row, or a position outside its list, needs 0. The first row with a
    // matching level wins.
    std::int64_t Need(int level, int position) const {
        for (const auto& [l, needs] : rows)
            if (l == level) return position >= 0 && position < static_cast<int>(needs.size()) ? needs[position] : 0;
        return 0;
    }
    // Sums the needs of `first` up to but not including `level`, so levels 0 to 3 add the needs of
    // 0, 1 and 2.
    std::int64_t Total(int first, int level, int position) const {
        std::int64_t total = 0;
        for (int l = first; l < level; ++l) total += Need(l, position);
        return total;
    }
    // As the client counts: the highest level the experience covers, capped at the last row.
    int LevelOf(std::int64_t exp, int position, bool zeroEnds) const {
        // With needs of 100, 200 and 300 for levels 0, 1 and 2, experience 100 meets the sum at
        // row 1 and gives level 1, 150 falls below 300 at row 2 and gives level 1, and 700 runs
        // past the rows and gives 2. `position` must not be negative, as only its upper end is
        // checked.
        if (rows.empty()) return 0;
        std::int64_t accumulated = 0;
        for (const auto& [level, needs] : rows) {
            if (exp < accumulated) return level - 1;
            if (exp == accumulated) return level;
            const std::int64_t need = position < static_cast<int>(needs.size()) ? needs[position] : 0;
            // For exclusive gear a need of 0 marks the end of that rarity's column; ordinary gear
            // passes over such a row to the next level.
            if (zeroEnds && need == 0) return level;
            accumulated += need;
        }
        return rows.back().first;
    }
};

struct Tables {
    LevelTable ordinary, exclusive;
    std::map<int, int> maxLevelByRarity;
    std::map<int, std::pair<int, int>> pieceRows;  // id: rarity, rank
    std::map<int, int> spawnLevelByRarity;          // the entry range tier a rarity rolls from
    std::map<int, std::vector<std::pair<double, double>>> entryRanges;  // type: range1 .. range3
    std::vector<int> exclusiveEntries;
};

// Values beyond 32 bits are clamped to the nearest limit instead of wrapping in the cast.
int Int(const json::object& o, const char* key, int fallback = 0) {
    return static_cast<int>(std::clamp<std::int64_t>(StoredInt(o, key, fallback), INT32_MIN, INT32_MAX));
}

// A missing key and a value that is no string both read as empty, which the handlers refuse for a
// uuid.
std::string Text(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

LevelTable ReadLevels(const std::string& dir, const char* name) {
    LevelTable table;
    for (const json::value& row : ReadTable(dir, name)) {
        if (!row.is_object()) continue;
        std::vector<std::int64_t> needs;
        // An element that is no integer becomes 0 instead of being dropped, because the index in
        // the list stands for a rank or rarity.
        if (const json::value* list = row.as_object().if_contains("expNeeded"); list && list->is_array())
            for (const json::value& n : list->as_array()) needs.push_back(n.is_int64() ? n.as_int64() : 0);
        table.rows.emplace_back(Int(row.as_object(), "level"), std::move(needs));
    }
    return table;
}

Tables ReadTables(const std::string& dir) {
    Tables t;
    t.ordinary = ReadLevels(dir, "EquipmentLevelUpConfig");
    t.exclusive = ReadLevels(dir, "ExclusiveLevelUpConfig");
    for (const json::value& row : ReadTable(dir, "EquipmentRarityConfig"))
        if (row.is_object()) t.maxLevelByRarity[Int(row.as_object(), "rarity")] = Int(row.as_object(), "maxLevel");
    // The four tables share one map by id, so a repeated id takes the row read last.
    for (const char* name : {"WeaponData", "ArmorData", "OrnamentData", "ExclusiveData"})
        for (const json::value& row : ReadTable(dir, name))
            if (row.is_object())
                t.pieceRows[Int(row.as_object(), "id")] = {Int(row.as_object(), "rarity"), Int(row.as_object(), "rank", 1)};
    for (const json::value& row : ReadTable(dir, "EquipmentEntrySpawnConfig"))
        if (row.is_object()) t.spawnLevelByRarity[Int(row.as_object(), "rarity")] = Int(row.as_object(), "level", 1);
    t.entryRanges = ReadEntryRanges(dir);
    for (const json::value& row : ReadTable(dir, "ExclusiveEntryConfig"))
        if (row.is_object()) t.exclusiveEntries.push_back(Int(row.as_object(), "entry"));
    return t;
}

// A piece as the client fills it: stored fields first, then its table row.
struct Piece {
    // Points into the stored state and owns nothing. It goes stale when the list holding the
    // record moves, while the type, rarity and rank copied beside it stay usable.
    json::object* record = nullptr;
    int type = 0;
    int rarity = 0;
    int rank = 1;
};

// A stored 0 counts as unset and lets the table row fill in. The clamp keeps the rank between 1
// and 10, so the `rank - 1` used as a column index is never negative.
Piece Describe(json::object& record, int type, const Tables& t) {
    Piece p{&record, type, Int(record, "rarity"), Int(record, "rank")};
    auto row = t.pieceRows.find(Int(record, "id"));
    if (p.rarity == 0 && row != t.pieceRows.end()) p.rarity = row->second.first;
    if (p.rank == 0) p.rank = row != t.pieceRows.end() ? row->second.second : 1;
    p.rank = std::clamp(p.rank, 1, MAX_RANK);
    return p;
}

// Rarities 3, 4 and 5 use columns 0, 1 and 2; lower or higher ones take the nearest column.
int ExclusivePosition(int rarity) { return std::clamp(rarity, 3, 5) - 3; }

// Exclusive gear has fixed limits by rarity. Ordinary gear adds five levels per diamond rank, so a
// limit of 10 with diamond rank 2 becomes 20.
int MaxLevel(const Piece& p, const Tables& t) {
    if (p.type == EXCLUSIVE) return p.rarity == 5 ? 10 : p.rarity == 4 ? 8 : 6;
    auto row = t.maxLevelByRarity.find(p.rarity);
    return (row != t.maxLevelByRarity.end() ? row->second : DEFAULT_MAX_LEVEL) +
           LEVELS_PER_DIAMOND * Int(*p.record, "diamondRank");
}

// Reads only the copied type, rarity and rank, never `record`, so it may still be called after the
// record has moved.
int LevelOf(const Piece& p, std::int64_t exp, const Tables& t) {
    return p.type == EXCLUSIVE ? t.exclusive.LevelOf(exp, ExclusivePosition(p.rarity), true)
                               : t.ordinary.LevelOf(exp, p.rank - 1, false);
}

// The experience at which `level` begins, the counterpart of LevelOf. Exclusive needs are summed
// from level 1, ordinary ones from level 0.
std::int64_t TotalOf(const Piece& p, int level, const Tables& t) {
    return p.type == EXCLUSIVE ? t.exclusive.Total(1, level, ExclusivePosition(p.rarity))
                               : t.ordinary.Total(0, level, p.rank - 1);
}

// What a fed piece is worth, as the client's material counts it.
std::int64_t Worth(const Piece& p, const Tables& t) {
    // An exclusive piece of rarity 4 with 1000 experience is worth 800 + 600 = 1400. The product
    // stays in single precision because levelUpEquipment demands an exact match with the client's
    // number, and another precision could shift the floor by one.
    const std::int64_t exp = std::max(0, Int(*p.record, "exp"));
    if (p.type == EXCLUSIVE)
        return static_cast<std::int64_t>(std::floor(static_cast<float>(exp) * 0.8f)) +
               (p.rarity == 5 ? 1000 : p.rarity == 4 ? 600 : 400);
    // The need of level 0 in the piece's rank column is added, so a piece without experience can
    // still be worth something.
    return exp + t.ordinary.Need(0, p.rank - 1);
}

// The stored piece of that uuid: in the warehouse lists of `types`, or worn by a member.
json::object* FindPiece(json::object& state, const std::string& uuid, std::initializer_list<int> types, int* type) {
    for (int t : types)
        for (json::value& item : ItemList(state, t))
            if (item.is_object() && Text(item.as_object(), "uuid") == uuid) {
                *type = t;
                return &item.as_object();
            }
    if (json::value* members = state.if_contains("characterDatas"); members && members->is_array())
        for (json::value& member : members->as_array())
            if (json::value* slots = member.is_object() ? member.as_object().if_contains("equipments") : nullptr;
                slots && slots->is_array())
                for (json::value& slot : slots->as_array())
                    if (slot.is_object() && Text(slot.as_object(), "uuid") == uuid) {
                        // A worn piece has no warehouse list to tell its type, so the type comes
                        // from the id: 203001 / 100000 = 2. A match of a type not asked for ends
                        // the search with null.
                        const int t = Int(slot.as_object(), "id") / 100000;
                        if (std::find(types.begin(), types.end(), t) == types.end()) return nullptr;
                        *type = t;
                        return &slot.as_object();
                    }
    return nullptr;
}

// The balance is kept as decimal text, and the big integer lets it grow past 64 bits without
// losing digits.
cpp_int GoldOf(const json::object& state) { return cpp_int(CounterText(state, "gold")); }

// Exclusive gear gains one roll per level: a new entry while it holds fewer than three, else another
// roll of one it holds.
void RollExclusiveLevels(json::object& piece, int levels, const Tables& t, std::mt19937_64& random) {
    json::object& entries = ObjectMember(piece, "exclusiveEntryDict");
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    // Nothing happens when `levels` is zero or negative or the entry table is empty.
    for (int i = 0; i < levels && !t.exclusiveEntries.empty(); ++i) {
        // Rebuilt on each pass, since the pass before may have added an entry.
        std::vector<int> fresh;
        for (int type : t.exclusiveEntries)
            if (!entries.contains(std::to_string(type))) fresh.push_back(type);
        // Rolls keep two decimals, so 0.4567 is stored as 0.46.
        const double roll = std::round(fraction(random) * 100.0) / 100.0;
        if (static_cast<int>(entries.size()) < MAX_EXCLUSIVE_ENTRIES && !fresh.empty()) {
            // An entry's value is the list of its rolls, which starts here with one and grows by
            // one each time the entry is drawn again.
            entries[std::to_string(fresh[random() % fresh.size()])] = json::array{roll};
        } else if (!entries.empty()) {
            // Also reached with fewer than three entries when the piece already holds every type
            // in the table.
            auto it = entries.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(random() % entries.size()));
            // A stored value of another kind is replaced by an empty list, as `as_array` would
            // throw on it.
            if (!it->value().is_array()) it->value() = json::array{};
            it->value().as_array().push_back(roll);
        }
    }
}

// An empty list is valid and means that no equipment is fed. Nullopt stands for a missing list or
// for one with an element that is empty or no string.
std::optional<std::vector<std::string>> UuidList(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const json::value& e : v->as_array()) {
        if (!e.is_string() || e.as_string().empty()) return std::nullopt;
        out.emplace_back(e.as_string());
    }
    return out;
}

// The entry types of a stored piece's rolled entries, and whether each is a sub-entry.
std::set<int> EntryTypes(const json::object& piece) {
    std::set<int> types;
    if (const json::value* d = piece.if_contains("entryDict"); d && d->is_object())
        for (const auto& kv : d->as_object()) types.insert(std::atoi(std::string(kv.key()).c_str()));
    return types;
}

// A piece without a `subEntries` list has no sub-entries.
bool IsSub(const json::object& piece, int type) {
    const json::value* subs = piece.if_contains("subEntries");
    if (!subs || !subs->is_array()) return false;
    return std::any_of(subs->as_array().begin(), subs->as_array().end(),
                       [type](const json::value& v) { return v.is_int64() && v.as_int64() == type; });
}

}  // namespace

void EntryService::RegisterEquipment(const std::string& configDir) {
    // One read-only copy of the tables serves both handlers, and the shared pointer keeps it alive
    // as long as they are.
    auto tables = std::make_shared<const Tables>(ReadTables(configDir));
    // Shared by both handlers, so each roll of either one advances the same sequence.
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    // Every refusal returns before the state is touched.
    RegisterEdit("warehouse", "levelUpEquipment", [tables, random](const json::object& p, json::object& state) {
        const Tables& t = *tables;
        const auto type = IntIn(p, "type", 1, EXCLUSIVE);
        // This leaves types 1, 2, 3 and 6.
        if (!type || *type == 4 || *type == 5) return BadParameter("type");
        const std::string uuid = Text(p, "uuid");
        if (uuid.empty()) return BadParameter("uuid");
        // The client's own total, which is compared below with the worth the server works out.
        const auto addedExp = IntIn(p, "addedExp", 1, INT32_MAX);
        if (!addedExp) return BadParameter("addedExp");
        const auto usedDebris = IntIn(p, "usedDebris", 0, MAX_USED);
        if (!usedDebris) return BadParameter("usedDebris");
        const auto usedCrystal = IntIn(p, "usedCrystal", 0, MAX_USED);
        if (!usedCrystal) return BadParameter("usedCrystal");
        const auto usedEquipments = UuidList(p, "usedEquipments");
        if (!usedEquipments) return BadParameter("usedEquipments");
        if (t.ordinary.rows.empty() || t.exclusive.rows.empty()) return Refuse("装备升级配置表不存在");
        const bool exclusive = *type == EXCLUSIVE;
        // Exclusive gear can be fed only with other exclusive pieces, not with debris or crystals.
        if (exclusive && (*usedDebris > 0 || *usedCrystal > 0)) return Refuse(MATERIAL_NOT_USABLE);

        int foundType = 0;
        json::object* record = FindPiece(state, uuid, {static_cast<int>(*type)}, &foundType);
        if (!record) return Refuse(PIECE_NOT_FOUND);
        const Piece piece = Describe(*record, foundType, t);
        const int maxLevel = MaxLevel(piece, t);
        const std::int64_t exp = std::max(0, Int(*record, "exp"));
        const int before = LevelOf(piece, exp, t);
        if (before >= maxLevel) return Refuse("已达到最大等级");

        // The materials: the player's own, unlocked, unworn, other than the piece, each once.
        if (HeldCount(state, DEBRIS_ID) < *usedDebris || HeldCount(state, CRYSTAL_ID) < *usedCrystal)
            return Refuse(MATERIAL_NOT_USABLE);
        std::int64_t worth = *usedDebris * EXP_PER_DEBRIS + *usedCrystal * EXP_PER_CRYSTAL;
        const std::set<std::string> worn = WornUuids(state);
        std::set<std::string> fed;
        for (const std::string& material : *usedEquipments) {
            // The insert fails on a uuid listed twice, so no piece is counted more than once.
            if (material == uuid || worn.contains(material) || !fed.insert(material).second)
                return Refuse(MATERIAL_NOT_USABLE);
            json::object* stored = nullptr;
            // Only the list of the piece's own type is searched, which refuses material of another
            // type.
            for (json::value& item : ItemList(state, *type))
                if (item.is_object() && Text(item.as_object(), "uuid") == material) stored = &item.as_object();
            const json::value* locked = stored ? stored->if_contains("isLocked") : nullptr;
            if (!stored || (locked && locked->is_bool() && locked->as_bool())) return Refuse(MATERIAL_NOT_USABLE);
            worth += Worth(Describe(*stored, static_cast<int>(*type), t), t);
        }
        // The totals must match exactly: 3 debris and 2 crystals make 120 + 2000 = 2120.
        if (worth != *addedExp) return Refuse("经验值不符");
        // The whole added experience is paid for, including any part past the maximum: 2120 costs
        // 21,200 gold. Exclusive gear is levelled without gold.
        const cpp_int cost = cpp_int(*addedExp) * GOLD_PER_EXP;
        if (!exclusive && GoldOf(state) < cost) return Refuse("金币余额不足");

        // The client's rules: past the maximum the experience stops at its total, ordinary gear
        // returns one debris per 40 of the rest.
        const int reached = LevelOf(piece, exp + *addedExp, t);
        const bool capped = reached > before && reached >= maxLevel;
        const std::int64_t cap = TotalOf(piece, maxLevel, t);
        // With a cap of 5000, a piece at 4900 that gains 200 has 100 to spare. Ordinary gear gets
        // 100 / 40 = 2 debris back, and the remaining 20 are dropped.
        const std::int64_t past = capped ? exp + *addedExp - cap : 0;
        (*record)["exp"] = capped ? cap : exp + *addedExp;
        // The experience is already written at this point, because the stacking, taking and
        // erasing below change the stored lists and `record` is not reliable until it is looked up
        // again.
        if (!exclusive) {
            state["gold"] = (GoldOf(state) - cost).str();
            if (past / EXP_PER_DEBRIS > 0) StackItem(state, DEBRIS_ID, past / EXP_PER_DEBRIS, "MaterialData");
        }
        TakeItems(state, DEBRIS_ID, *usedDebris);
        TakeItems(state, CRYSTAL_ID, *usedCrystal);
        json::array& list = ItemList(state, *type);
        // `fed` cannot contain the levelled piece, as its uuid was refused above, so the erase
        // leaves it in place.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const json::value& item) {
                                      return item.is_object() && fed.contains(Text(item.as_object(), "uuid"));
                                  }),
                   list.end());
        // `record` may have moved with the erase: find the piece again.
        record = FindPiece(state, uuid, {static_cast<int>(*type)}, &foundType);
        json::object reply;
        if (exclusive && record) {
            // Levels are counted from the experience just written, so the cap is respected: going
            // from level 3 to 5 gives two rolls.
            RollExclusiveLevels(*record, LevelOf(piece, StoredInt(*record, "exp", 0), t) - before, t, *random);
            // The reply holds the whole dictionary, not just the new rolls. For ordinary gear it
            // stays an empty object.
            reply["exclusiveEntryDict"] = (*record)["exclusiveEntryDict"];
        }
        return Ok(reply);
    });

    RegisterEdit("warehouse", "equipmentReform", [tables, random](const json::object& p, json::object& state) {
        const Tables& t = *tables;
        const std::string operation = Text(p, "operation");
        if (operation != "reform" && operation != "apply" && operation != "restore") return BadParameter("operation");
        const std::string uuid = Text(p, "uuid");
        if (uuid.empty()) return BadParameter("uuid");
        const json::value* owner = p.if_contains("owner");
        if (operation != "restore" && owner && !owner->is_null() && !owner->is_string()) return BadParameter("owner");
        int type = 0;
        // Exclusive gear is not among the types searched, so it is answered as not found.
        json::object* record = FindPiece(state, uuid, {1, 2, 3}, &type);
        if (!record) return Refuse(PIECE_NOT_FOUND);
        // Restore needs the uuid alone; the other operations must also name the id stored on the
        // piece.
        if (operation != "restore") {
            const auto id = IntIn(p, "id", 1, 999'999);
            if (!id || *id != Int(*record, "id")) return BadParameter("id");
        }
        // Results are nested by piece uuid, then by the entry type they will replace, each with
        // its new `entry` and `value`.
        json::object& allPending = ObjectMember(state, PENDING);
        json::object& pending = ObjectMember(allPending, uuid.c_str());

        if (operation == "restore") {
            // Gives up all pending results of the piece at once. Neither the payment nor the daily
            // count is returned, and the call succeeds with nothing pending too.
            allPending.erase(uuid);
            return Ok("restored");
        }
        const std::set<int> held = EntryTypes(*record);
        if (operation == "reform") {
            const auto target = IntIn(p, "targetEntry", 0, ENTRY_TYPES - 1);
            if (!target) return BadParameter("targetEntry");
            if (!held.contains(static_cast<int>(*target))) return Refuse("装备没有该词条");
            json::object& flags = ObjectMember(state, "flags");
            if (StoredInt(flags, "equipmentReformCount", 0) >= DAILY_REFORMS) return Refuse("今日改造次数已用完");
            // The reform item is used first, and badges are charged only when the player holds
            // none.
            const bool payWithItem = HeldCount(state, REFORM_ITEM_ID) >= 1;
            if (!payWithItem && StoredInt(state, "snowFoxBadge", 0) < REFORM_BADGES) return Refuse("雪狐徽章余额不足");
            // Only types that leave every entry in place once applied: none that a row keeping its
            // entry holds, nor another row's pending result.
            std::set<int> blocked;
            // If a piece holds types 1, 2 and 3, type 2 is pending as 7 and the target is 1, then
            // 3 and 7 are blocked. Types 1 and 2 stay open, because both leave the piece on apply.
            for (int other : held)
                if (other != *target && !pending.contains(std::to_string(other))) blocked.insert(other);
            for (const auto& kv : pending)
                if (std::atoi(std::string(kv.key()).c_str()) != *target && kv.value().is_object())
                    blocked.insert(Int(kv.value().as_object(), "entry", -1));
            std::vector<int> pool;
            // Leaving out types without ranges also keeps `ranges.size() - 1` below from wrapping
            // around.
            for (const auto& [entry, ranges] : t.entryRanges)
                if (entry >= 0 && entry < ENTRY_TYPES && !ranges.empty() && !blocked.contains(entry))
                    pool.push_back(entry);
            if (pool.empty()) return Refuse("没有可改造的词条");
            const int rolled = pool[(*random)() % pool.size()];
            const Piece piece = Describe(*record, type, t);
            const auto tier = t.spawnLevelByRarity.find(piece.rarity);
            const auto& ranges = t.entryRanges.at(rolled);
            // Tiers count from 1 and indexes from 0, so tier 2 reads the second range. A tier past
            // the end takes the last range, and a rarity without a row takes the first.
            const auto range = ranges[std::clamp<std::size_t>(
                tier != t.spawnLevelByRarity.end() ? static_cast<std::size_t>(std::max(1, tier->second)) - 1 : 0, 0,
                ranges.size() - 1)];
            std::uniform_real_distribution<double> span(range.first, range.second);
            const double value = std::round(span(*random) * 100.0) / 100.0;

            // Payment waits until a type and a value have been rolled, so no refusal above costs
            // the player anything.
            if (payWithItem) TakeItems(state, REFORM_ITEM_ID, 1);
            else state["snowFoxBadge"] = StoredInt(state, "snowFoxBadge", 0) - REFORM_BADGES;
            flags["equipmentReformCount"] = StoredInt(flags, "equipmentReformCount", 0) + 1;
            const json::object result{{"entry", rolled}, {"value", value}};
            // Reforming the same entry again overwrites its earlier result. The piece itself is
            // unchanged until apply.
            pending[std::to_string(*target)] = result;
            return Ok(result);
        }
        // Apply from a snapshot: every replaced entry leaves first, then the results come in, so two
        // rows may swap types; a result that would take a kept entry's type is refused.
        if (pending.empty()) {
            // Removes the empty record so it does not stay behind in the state.
            allPending.erase(uuid);
            return Refuse("没有待应用的改造结果");
        }
        // Starts with the types that stay on the piece; each result then claims its own. With 1, 2
        // and 3 held, the results 1 to 2 and 2 to 1 pass beside the kept 3, while 1 to 3 is
        // refused.
        std::set<int> taken;
        for (int type_ : held)
            if (!pending.contains(std::to_string(type_))) taken.insert(type_);
        std::vector<std::pair<int, json::object>> rows;
        for (const auto& kv : pending) {
            const int origin = std::atoi(std::string(kv.key()).c_str());
            if (!kv.value().is_object() || !held.contains(origin)) return Refuse("改造结果冲突");
            const int entry = Int(kv.value().as_object(), "entry", -1);
            // The same insert also catches two results that rolled the same type.
            if (!taken.insert(entry).second) return Refuse("改造结果冲突");
            // The rows are copies, and every check ends with this loop, so a refusal leaves the
            // piece's entries as they were.
            rows.emplace_back(origin, kv.value().as_object());
        }
        json::object& source = ObjectMember(*record, "entryDict");
        // Replaced types are removed from this dictionary as well, but the new ones are not
        // written to it.
        json::value* actual = record->if_contains("actualEntryDict");
        json::array subs;
        if (const json::value* s = record->if_contains("subEntries"); s && s->is_array()) subs = s->as_array();
        // Runs in step with `rows`, so the second loop can give each new entry the sub-entry
        // standing of the one it replaced.
        std::vector<bool> wasSub;
        for (const auto& row : rows) {
            const auto origin = row.first;
            wasSub.push_back(IsSub(*record, origin));
            source.erase(std::to_string(origin));
            if (actual && actual->is_object()) actual->as_object().erase(std::to_string(origin));
            subs.erase(std::remove_if(subs.begin(), subs.end(),
                                      [origin](const json::value& v) { return v.is_int64() && v.as_int64() == origin; }),
                       subs.end());
        }
        // This must stay a second loop. In a swap of 1 and 2, a single loop would write the new 2
        // and then erase it as the origin of the next row.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int entry = Int(rows[i].second, "entry");
            source[std::to_string(entry)] = rows[i].second.at("value");
            if (wasSub[i]) subs.push_back(entry);
        }
        (*record)["subEntries"] = std::move(subs);
        // `pending` refers into the erased member and must not be used after this.
        allPending.erase(uuid);
        return Ok(source);
    });
}

}  // namespace backend
