// The suit commands of the entry service over the stored game state: "upgrade" raises a suit piece's
// rank by one for two other pieces of its kind, rank and rarity; "smelt" makes a new rarity-6 piece of
// a suit from two rarity-5, rank-5 pieces of its sub-type and the suit's smelting material.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// The highest rank that can still be raised: rank 9 goes to 10, and a piece at 10 is refused.
constexpr int MAX_UPGRADE_RANK = 9;
constexpr int SMELT_MATERIAL_RARITY = 5;
constexpr int SMELT_MATERIAL_RANK = 5;
constexpr int SMELT_RESULT_RARITY = 6;
// The price for one piece; smelt doubles it to 200 for the weapon of a suit that has a single
// weapon.
constexpr std::int64_t SMELT_MATERIAL_COUNT = 100;
constexpr int WEAPON = 1;
constexpr const char* NOT_A_SUIT_PIECE = "不是套装装备";
constexpr const char* PIECE_NOT_FOUND = "装备不存在";
constexpr const char* MAX_RANK_REACHED = "已达到最高阶";
constexpr const char* MATERIAL_NOT_USABLE = "材料不可用";
constexpr const char* SMELT_MATERIAL_SHORT = "所需材料不足";

// A piece's table row: its kind within the item type and the rarity and rank it starts with.
struct PieceRow {
    int type = 0;     // item type, the id's leading digit
    int subType = 0;  // weapon, armour or ornament type
    int rarity = 0;
    int rank = 1;
};

struct Suit {
    std::vector<int> equipments;  // by position, 0 where the suit has none
    int materialId = 0;
};

// Read once at registration and then constant, shared by both handlers.
struct SuitTables {
    std::map<int, PieceRow> pieces;
    // Keyed by piece id, with a copy of the whole suit under each of its pieces, so a target id
    // leads straight to its material.
    std::map<int, Suit> suitOfPiece;
    int spawnLevel = 1;  // the entry range a new piece rolls from
    int spawnCount = 0;
    std::map<int, std::vector<std::pair<double, double>>> entryRanges;
};

// Limits the stored value to the int range instead of letting the cast wrap.
int Int(const json::object& o, const char* key, int fallback = 0) {
    return static_cast<int>(std::clamp<std::int64_t>(StoredInt(o, key, fallback), INT32_MIN, INT32_MAX));
}

// A missing or non-string member reads as empty text, which callers take as not given.
std::string Text(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

SuitTables ReadSuitTables(const std::string& dir) {
    SuitTables t;
    const std::pair<const char*, const char*> kinds[] = {
        {"WeaponData", "weaponType"}, {"ArmorData", "armorType"}, {"OrnamentData", "ornamentType"}};
    for (const auto& [table, subKey] : kinds)
        for (const json::value& row : ReadTable(dir, table))
            if (row.is_object()) {
                const json::object& o = row.as_object();
                const int id = Int(o, "id");
                // An id such as 203004 gives type 2. The rank is at least 1 even where the row
                // says less.
                t.pieces[id] = {id / 100000, Int(o, subKey), Int(o, "rarity"), std::max(1, Int(o, "rank", 1))};
            }
    for (const json::value& row : ReadTable(dir, "EquipmentSuitConfig")) {
        if (!row.is_object()) continue;
        Suit suit;
        suit.materialId = Int(row.as_object(), "materialId");
        // Entries that are not integers are kept as 0 rather than skipped, because smelt tells the
        // first and second weapon apart by position.
        if (const json::value* list = row.as_object().if_contains("equipments"); list && list->is_array())
            for (const json::value& id : list->as_array()) suit.equipments.push_back(id.is_int64() ? static_cast<int>(id.as_int64()) : 0);
        // A piece listed in several suits belongs to the first one read.
        for (int id : suit.equipments)
            if (id > 0 && !t.suitOfPiece.contains(id)) t.suitOfPiece[id] = suit;
    }
    // The highest spawn row up to the result's rarity.
    int best = 0;
    // Keeps the row with the largest rarity not above 6; on equal rarity the later row wins. Among
    // rarities 4, 6 and 7, the row for 6 is used.
    for (const json::value& row : ReadTable(dir, "EquipmentEntrySpawnConfig"))
        if (row.is_object()) {
            const int rarity = Int(row.as_object(), "rarity");
            if (rarity <= SMELT_RESULT_RARITY && rarity >= best) {
                best = rarity;
                t.spawnLevel = std::max(1, Int(row.as_object(), "level", 1));
                t.spawnCount = std::max(0, Int(row.as_object(), "count"));
            }
        }
    t.entryRanges = ReadEntryRanges(dir);
    return t;
}

// A stored piece's rarity and rank, its table row filling what it leaves out.
int RarityOf(const json::object& piece, const PieceRow& row) {
    // A stored 0 cannot be told from a missing value, so both fall back to the table.
    const int stored = Int(piece, "rarity");
    return stored != 0 ? stored : row.rarity;
}
int RankOf(const json::object& piece, const PieceRow& row) {
    const int stored = Int(piece, "rank");
    return stored != 0 ? stored : row.rank;
}

// Gives exactly two distinct, non-empty uuids, or nothing. Naming one piece twice would otherwise
// pay the price of two with one.
std::optional<std::vector<std::string>> TwoUuids(const json::object& p) {
    const json::value* v = p.if_contains("materials");
    if (!v || !v->is_array() || v->as_array().size() != 2) return std::nullopt;
    std::vector<std::string> out;
    for (const json::value& e : v->as_array()) {
        if (!e.is_string() || e.as_string().empty()) return std::nullopt;
        out.emplace_back(e.as_string());
    }
    if (out[0] == out[1]) return std::nullopt;
    return out;
}

// The pointer leads into the stored list, so adding or removing entries there may leave it stale.
json::object* WarehousePiece(json::object& state, int type, const std::string& uuid) {
    for (json::value& item : ItemList(state, type))
        if (item.is_object() && Text(item.as_object(), "uuid") == uuid) return &item.as_object();
    return nullptr;
}

// Looks just at the member named as owner: a piece worn by somebody else is not found, even if the
// uuid exists.
json::object* WornPiece(json::object& state, const std::string& owner, const std::string& uuid) {
    json::value* members = state.if_contains("characterDatas");
    if (!members || !members->is_array()) return nullptr;
    for (json::value& member : members->as_array()) {
        if (!member.is_object() || Text(member.as_object(), "uuid") != owner) continue;
        json::value* slots = member.as_object().if_contains("equipments");
        if (!slots || !slots->is_array()) return nullptr;
        for (json::value& slot : slots->as_array())
            if (slot.is_object() && Text(slot.as_object(), "uuid") == uuid) return &slot.as_object();
        return nullptr;
    }
    return nullptr;
}

// A piece without the flag counts as unlocked.
bool IsLocked(const json::object& piece) {
    const json::value* locked = piece.if_contains("isLocked");
    return locked && locked->is_bool() && locked->as_bool();
}

// The materials, checked: each an unlocked, unworn warehouse piece of the wanted kind, never `except`.
template <class Fits>
bool MaterialsFit(json::object& state, const std::vector<std::string>& uuids, int type, const std::string& except,
                  const SuitTables& t, Fits fits) {
    const std::set<std::string> worn = WornUuids(state);
    for (const std::string& uuid : uuids) {
        // For upgrade, `except` is the target's own uuid, which keeps a piece from being consumed
        // to raise itself.
        if (uuid == except || worn.contains(uuid)) return false;
        const json::object* piece = WarehousePiece(state, type, uuid);
        if (!piece || IsLocked(*piece)) return false;
        // The id comes from the stored piece, not from the request, so the client cannot misstate
        // what kind of material it gives.
        const auto row = t.pieces.find(Int(*piece, "id"));
        if (row == t.pieces.end() || !fits(*piece, row->second)) return false;
    }
    return true;
}

// Entries that are not objects are kept. The erase shifts later entries forward, so pointers into
// this list must be looked up again afterwards.
void RemovePieces(json::object& state, int type, const std::vector<std::string>& uuids) {
    json::array& list = ItemList(state, type);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const json::value& item) {
                                  return item.is_object() &&
                                         std::find(uuids.begin(), uuids.end(), Text(item.as_object(), "uuid")) != uuids.end();
                              }),
               list.end());
}

// Looks through the lists of item types 1 to 6 and the pieces members wear, so a new uuid cannot
// collide with either.
bool UuidTaken(json::object& state, const std::string& uuid) {
    for (int type = 1; type <= 6; ++type)
        if (WarehousePiece(state, type, uuid)) return true;
    return WornUuids(state).contains(uuid);
}

std::string NewPieceUuid(std::mt19937_64& random, json::object& state) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (;;) {
        std::string uuid;
        for (int i = 0; i < 32; ++i) uuid.push_back(HEX[random() % 16]);
        if (!UuidTaken(state, uuid)) return uuid;
    }
}

// Distinct entry types with values from the spawn level's range, two decimals.
json::object RollEntries(const SuitTables& t, std::mt19937_64& random) {
    // Types without a range are left out, which also keeps ranges.size() - 1 below from wrapping.
    std::vector<int> pool;
    for (const auto& [type, ranges] : t.entryRanges)
        if (type >= 0 && !ranges.empty()) pool.push_back(type);
    // Taking the first entries of a shuffled pool makes the types distinct without checking for
    // repeats. If the pool is smaller than spawnCount, the piece gets fewer entries.
    std::shuffle(pool.begin(), pool.end(), random);
    json::object entries;
    for (int i = 0; i < t.spawnCount && i < static_cast<int>(pool.size()); ++i) {
        const auto& ranges = t.entryRanges.at(pool[static_cast<std::size_t>(i)]);
        // Levels count from 1 and stop at the last range: level 6 with four ranges gives min(5, 3)
        // = 3, the fourth.
        const auto& range = ranges[std::min<std::size_t>(static_cast<std::size_t>(t.spawnLevel) - 1, ranges.size() - 1)];
        // The distribution requires the first bound to be no greater than the second, so the
        // table's ranges must be in ascending order.
        std::uniform_real_distribution<double> span(range.first, range.second);
        // A roll of 12.3456 becomes 1234.56, is rounded to 1235 and stored as 12.35.
        entries[std::to_string(pool[static_cast<std::size_t>(i)])] = std::round(span(random) * 100.0) / 100.0;
    }
    return entries;
}

// Suit pieces come from three tables, so what is neither type 1 nor 2 is taken as an ornament.
const char* RecordType(int type) {
    return type == WEAPON ? "WeaponData" : type == 2 ? "ArmorData" : "OrnamentData";
}

}  // namespace

void EntryService::RegisterSuit(const std::string& configDir) {
    auto tables = std::make_shared<const SuitTables>(ReadSuitTables(configDir));
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    // Every refusal returns before the state is touched.
    RegisterEdit("warehouse", "upgrade", [tables](const json::object& p, json::object& state) {
        const SuitTables& t = *tables;
        const json::value* targetValue = p.if_contains("target");
        if (!targetValue || !targetValue->is_object()) return BadParameter("target");
        const json::object& target = targetValue->as_object();
        // The upper bound keeps ids to six digits, so the casts to int below lose nothing.
        const auto id = IntIn(target, "id", 1, 999'999);
        if (!id) return BadParameter("id");
        const std::string uuid = Text(target, "uuid");
        if (uuid.empty()) return BadParameter("uuid");
        // The owner decides where the piece is sought: absent or null means the warehouse, a name
        // means that member's equipment. An empty name is refused rather than read as the
        // warehouse.
        const json::value* ownerValue = target.if_contains("owner");
        if (ownerValue && !ownerValue->is_null() && (!ownerValue->is_string() || ownerValue->as_string().empty()))
            return BadParameter("owner");
        const auto materials = TwoUuids(p);
        if (!materials) return BadParameter("materials");
        if (!t.suitOfPiece.contains(static_cast<int>(*id))) return Refuse(NOT_A_SUIT_PIECE);
        const auto row = t.pieces.find(static_cast<int>(*id));
        if (row == t.pieces.end()) return Refuse(NOT_A_SUIT_PIECE);
        const int type = row->second.type;

        json::object* piece = ownerValue && ownerValue->is_string()
                                  ? WornPiece(state, std::string(ownerValue->as_string()), uuid)
                                  : WarehousePiece(state, type, uuid);
        // The stored id must equal the one sent, because the table row, and with it the kind of
        // materials asked for, was chosen by the sent id.
        if (!piece || Int(*piece, "id") != *id) return Refuse(PIECE_NOT_FOUND);
        const int rank = RankOf(*piece, row->second);
        const int rarity = RarityOf(*piece, row->second);
        if (rank > MAX_UPGRADE_RANK) return Refuse(MAX_RANK_REACHED);
        // Materials must match in sub-type, current rank and rarity, but their ids may differ from
        // the target's.
        const bool fit = MaterialsFit(state, *materials, type, uuid, t, [&](const json::object& m, const PieceRow& r) {
            return r.subType == row->second.subType && RankOf(m, r) == rank && RarityOf(m, r) == rarity;
        });
        if (!fit) return Refuse(MATERIAL_NOT_USABLE);

        (*piece)["rank"] = rank + 1;
        const std::string owner = ownerValue && ownerValue->is_string() ? std::string(ownerValue->as_string()) : "";
        // The new rank has to be written before this call, while piece still points at the target.
        RemovePieces(state, type, *materials);
        // The erase may have moved a warehouse piece: find it again.
        piece = owner.empty() ? WarehousePiece(state, type, uuid) : WornPiece(state, owner, uuid);
        // A copy, so a "$type" added for the client does not get into the stored piece.
        json::object reply = piece ? *piece : json::object{};
        if (!reply.contains("$type")) reply["$type"] = RecordType(type);
        return Ok(reply);
    });

    RegisterEdit("warehouse", "smelt", [tables, random](const json::object& p, json::object& state) {
        const SuitTables& t = *tables;
        const auto id = IntIn(p, "target", 1, 999'999);
        if (!id) return BadParameter("target");
        const auto materials = TwoUuids(p);
        if (!materials) return BadParameter("materials");
        // The target names the piece to make, not one the player holds, so it is looked up in the
        // tables and not in the state.
        const auto suit = t.suitOfPiece.find(static_cast<int>(*id));
        const auto row = t.pieces.find(static_cast<int>(*id));
        if (suit == t.suitOfPiece.end() || row == t.pieces.end()) return Refuse(NOT_A_SUIT_PIECE);
        const int type = row->second.type;
        // The materials' own suit is not compared: pieces of another suit serve too if sub-type,
        // rank and rarity fit.
        const bool fit = MaterialsFit(state, *materials, type, "", t, [&](const json::object& m, const PieceRow& r) {
            return r.subType == row->second.subType && RankOf(m, r) == SMELT_MATERIAL_RANK &&
                   RarityOf(m, r) == SMELT_MATERIAL_RARITY;
        });
        if (!fit) return Refuse(MATERIAL_NOT_USABLE);
        // As the client counts it: a suit without a secondary weapon smelts its primary for both.
        const std::vector<int>& pieces = suit->second.equipments;
        // With equipments {101001, 0} the weapon costs 200 of the material, while an armour of the
        // same suit still costs 100.
        const bool single = !pieces.empty() && pieces[0] > 0 && (pieces.size() < 2 || pieces[1] == 0);
        const std::int64_t need = SMELT_MATERIAL_COUNT * (single && type == WEAPON ? 2 : 1);
        if (suit->second.materialId <= 0 || HeldCount(state, suit->second.materialId) < need)
            return Refuse(SMELT_MATERIAL_SHORT);

        // First write of the handler: pieces and material have both been checked by now, so
        // neither is taken without the other.
        RemovePieces(state, type, *materials);
        TakeItems(state, suit->second.materialId, need);
        // The braces evaluate left to right, so the uuid is drawn before the entries from the
        // shared random source. The rank is the table's starting rank and does not carry over from
        // the materials.
        json::object made{{"$type", RecordType(type)},
                          {"id", *id},
                          {"uuid", NewPieceUuid(*random, state)},
                          {"rarity", SMELT_RESULT_RARITY},
                          {"rank", row->second.rank},
                          {"exp", 0},
                          {"entryDict", RollEntries(t, *random)}};
        ItemList(state, type).push_back(made);
        return Ok(made);
    });
}

}  // namespace backend
