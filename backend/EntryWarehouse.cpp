// The warehouse commands of the entry service over the stored game state: the sale of a whole stack
// of an event's material once the event is over, and the decomposition of unlocked, unworn
// equipment of one type up to a rarity into equipment crystals, and the lock of one unworn piece.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Also the leading digit of a material's id, as 409018 / 100000 = 4, and the key of the materials'
// list in itemDataDict.
constexpr std::int64_t MATERIAL = 4;
constexpr std::int64_t MAX_ID = 999'999;
constexpr int MAX_RANK = 10;
constexpr int DEBRIS_ID = 408001;   // primary equipment crystal
constexpr int CRYSTAL_ID = 408002;  // advanced equipment crystal
// One advanced crystal is worth 25 primary ones (1000 / 40), so the remainder below 1000 yields at
// most 24 primary crystals.
constexpr std::int64_t EXP_PER_CRYSTAL = 1000;
constexpr std::int64_t EXP_PER_DEBRIS = 40;
constexpr const char* NOT_SELLABLE = "物品不可出售";
constexpr const char* NOT_HELD = "物品不存在";
constexpr const char* NO_TABLES = "物品配置表不存在";
constexpr const char* NO_EQUIPMENT = "装备不存在";

// The event whose end makes a material sellable, and whether the event keeps a grace day.
struct SaleRule {
    std::vector<int> ids;
    const char* event;
    bool graceDay;
};
// No id stands in two rows; the search in sellItem has no early exit and would let a later row
// win.
const SaleRule SALE_RULES[] = {
    {{409018, 409019}, "timedActivity01", true},
    {{409020, 409021, 409022}, "timedActivity02", true},
    {{409031, 409032, 409033, 409034, 409035}, "MAF", false},
    {{409036, 409037}, "ta03", true},
    {{409039, 409040}, "ta04", true},
};

// A stored integer as the client's 32-bit fields hold it.
int IntOf(const json::object& o, const char* key, int fallback = 0) {
    // Clamping instead of a bare cast keeps the sign: a stored 3000000000 reads as 2147483647, not
    // as a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(StoredInt(o, key, fallback), INT32_MIN, INT32_MAX));
}

}  // namespace

// The lock covers the whole lookup, and the caller gets a string of its own that it can read after
// the lock is released.
std::string EntryService::StoredGameData(const std::string& uid) {
    std::lock_guard lock(m_Mutex);
    return GameDataOf(uid);
}

// The tables are loaded before the commands are registered. The sale and decomposition handlers
// read m_ItemTables through `this`, so the service must outlive them.
void EntryService::RegisterWarehouse(const std::string& configDir) {
    // Rows without a text price are skipped. Prices stay text because the sale reckons in decimal
    // strings.
    for (const json::value& row : ReadTable(configDir, "MaterialData"))
        if (const json::value* price = row.is_object() ? row.as_object().if_contains("buyPriceGold") : nullptr;
            price && price->is_string())
            m_ItemTables.buyPriceGold[IntOf(row.as_object(), "id")] = std::string(price->as_string());
    // The three tables share one map from id to (rarity, rank), so an id repeated in a later row
    // replaces the earlier entry. A missing rank counts as 1.
    for (const char* table : {"WeaponData", "ArmorData", "OrnamentData"})
        for (const json::value& row : ReadTable(configDir, table))
            if (row.is_object())
                m_ItemTables.equipmentRows[IntOf(row.as_object(), "id")] = {IntOf(row.as_object(), "rarity"),
                                                                            IntOf(row.as_object(), "rank", 1)};
    // A piece at level 1 is worth the experience of level 0 at its rank.
    for (const json::value& row : ReadTable(configDir, "EquipmentLevelUpConfig"))
        if (row.is_object() && IntOf(row.as_object(), "level", -1) == 0)
            if (const json::value* need = row.as_object().if_contains("expNeeded"); need && need->is_array())
                for (const json::value& exp : need->as_array())
                    m_ItemTables.baseExpByRank.push_back(exp.is_int64() ? static_cast<int>(exp.as_int64()) : 0);

    // Every refusal returns before the state is touched.
    auto reg = [this](const char* command, StateEdit edit) { RegisterEdit("warehouse", command, std::move(edit)); };

    // The client adds the sale's gold itself, so the reply's rewards never carry it.
    reg("sellItem", [this](const json::object& p, json::object& state) {
        const auto id = IntIn(p, "id", 1, MAX_ID);
        // The integer division keeps only ids 400000 to 499999.
        if (!id || *id / 100000 != MATERIAL) return BadParameter("id");
        // Without any price loaded the sale is refused, rather than taking the stack for nothing.
        if (m_ItemTables.buyPriceGold.empty()) return Refuse(NO_TABLES);
        const SaleRule* rule = nullptr;
        for (const SaleRule& r : SALE_RULES)
            if (std::find(r.ids.begin(), r.ids.end(), *id) != r.ids.end()) rule = &r;
        if (!rule) return Refuse(NOT_SELLABLE);
        const std::optional<std::chrono::sys_seconds> end = ParseOffsetTime(DurationOf(rule->event).second);
        // In seconds: a far end date would overflow the clock's nanoseconds.
        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
        // An unreadable end time refuses the sale. The bound is strict: with a grace day, an event
        // ending on the 1st at 10:00 becomes sellable one second after 10:00 on the 2nd.
        if (!end || now <= *end + std::chrono::hours(rule->graceDay ? 24 : 0)) return Refuse(NOT_SELLABLE);
        // A stack with count 0 is not held. The same test serves the check and the later search,
        // so both agree on the entry.
        const auto held = [&](const json::value& e) {
            return e.is_object() && IntOf(e.as_object(), "id") == *id && IntOf(e.as_object(), "count") > 0;
        };
        const json::value* stored = state.if_contains("itemDataDict");
        // Looked up through const pointers, so a refusal adds no empty list to the state.
        const json::value* materials =
            stored && stored->is_object() ? stored->as_object().if_contains(std::to_string(MATERIAL)) : nullptr;
        if (!materials || !materials->is_array() ||
            std::none_of(materials->as_array().begin(), materials->as_array().end(), held))
            return Refuse(NOT_HELD);
        json::array& list = ItemList(state, MATERIAL);
        // Dereferenced without an end test, relying on the check above having found a matching
        // entry.
        auto entry = std::find_if(list.begin(), list.end(), held);
        const auto count = static_cast<std::uint32_t>(IntOf(entry->as_object(), "count"));
        auto price = m_ItemTables.buyPriceGold.find(static_cast<int>(*id));
        // The unit price is halved before it is multiplied: price "100" and count 3 give 50 * 3 =
        // 150. A material without a price row brings 0.
        const std::string proceeds =
            MultiplyDecimal(HalveDecimal(price == m_ItemTables.buyPriceGold.end() ? "0" : price->second), count);
        // Erasing invalidates `entry`, so count and proceeds are worked out first.
        list.erase(entry);
        state["gold"] = AddDecimal(CounterText(state, "gold"), proceeds);
        return Ok(json::object{{"rewards", json::array{}}, {"itemDatas", json::array{}}});
    });

    // Exactly the pieces the client picks: that type, unlocked, not worn, up to that rarity.
    reg("decompose", [this](const json::object& p, json::object& state) {
        const auto type = IntIn(p, "type", 1, 3);
        if (!type) return BadParameter("type");
        const auto rarity = IntIn(p, "rarity", 1, 4);
        if (!rarity) return BadParameter("rarity");
        const std::set<std::string> worn = WornUuids(state);
        json::array& list = ItemList(state, *type);
        std::int64_t exp = 0;
        json::array kept;
        for (json::value& entry : list) {
            // An entry that is no object leaves `piece` null, which fails the pick below and keeps
            // the entry.
            const json::object* piece = entry.is_object() ? &entry.as_object() : nullptr;
            const json::value* uuid = piece ? piece->if_contains("uuid") : nullptr;
            const json::value* locked = piece ? piece->if_contains("isLocked") : nullptr;
            auto row = piece ? m_ItemTables.equipmentRows.find(IntOf(*piece, "id")) : m_ItemTables.equipmentRows.end();
            const bool known = row != m_ItemTables.equipmentRows.end();
            const int pieceRarity = piece ? IntOf(*piece, "rarity", 0) : 0;
            // The piece's own rarity wins over the table's. A stored 0 with table rarity 3 is
            // picked at limit 3 or 4 and kept at 2.
            const int effectiveRarity = pieceRarity != 0 ? pieceRarity : (known ? row->second.first : 0);
            // A piece without a text uuid is kept, since it cannot be checked against the worn
            // ones. A missing isLocked counts as unlocked.
            const bool picked = piece && uuid && uuid->is_string() && !worn.contains(std::string(uuid->as_string())) &&
                                !(locked && locked->is_bool() && locked->as_bool()) && effectiveRarity <= *rarity;
            if (!picked) {
                // `piece` points into `entry`, so nothing may read it after this move.
                kept.push_back(std::move(entry));
                continue;
            }
            int rank = IntOf(*piece, "rank", 0);
            if (rank == 0 && known) rank = row->second.second;
            // The lower bound keeps the index rank - 1 from going below zero.
            rank = std::clamp(rank, 1, MAX_RANK);
            const auto& base = m_ItemTables.baseExpByRank;
            // Rank 3 adds base[2]; a rank beyond the loaded table adds nothing.
            exp += std::max(0, IntOf(*piece, "exp")) +
                   (static_cast<std::size_t>(rank) <= base.size() ? base[static_cast<std::size_t>(rank - 1)] : 0);
        }
        // Written back before StackItem edits the state: a growing Boost.JSON object may move its
        // members and leave `list` dangling.
        list = std::move(kept);
        exp = std::min<std::int64_t>(exp, INT32_MAX);  // as the client counts
        // Evaluated left to right: 2150 experience leaves 150, which makes 3 primary crystals, and
        // the last 30 are dropped. The 2000 become 2 advanced crystals below.
        if (const std::int64_t debris = exp % EXP_PER_CRYSTAL / EXP_PER_DEBRIS; debris > 0)
            StackItem(state, DEBRIS_ID, debris, "MaterialData");
        if (const std::int64_t crystals = exp / EXP_PER_CRYSTAL; crystals > 0)
            StackItem(state, CRYSTAL_ID, crystals, "MaterialData");
        // Also the answer when no piece was picked; then nothing is stacked.
        return Ok("");
    });

    // Only an unworn piece of the stored warehouse, the pieces the client shows the lock for.
    reg("lockEquipment", [](const json::object& p, json::object& state) {
        const json::value* isLocked = p.if_contains("isLocked");
        if (!isLocked || !isLocked->is_bool()) return BadParameter("isLocked");
        const json::value* uuid = p.if_contains("uuid");
        if (!uuid || !uuid->is_string() || uuid->as_string().empty()) return BadParameter("uuid");
        const auto type = IntIn(p, "type", 1, 6);
        // Leaves types 1, 2, 3 and 6.
        if (!type || *type == MATERIAL || *type == 5) return BadParameter("type");
        const json::value* stored = state.if_contains("itemDataDict");
        const json::value* list = stored && stored->is_object() ? stored->as_object().if_contains(std::to_string(*type))
                                                                : nullptr;
        // A worn piece gets the same refusal as a missing one.
        if (!list || !list->is_array() || WornUuids(state).contains(std::string(uuid->as_string())))
            return Refuse(NO_EQUIPMENT);
        // Compares whole JSON values, so only a stored string can match.
        const auto held = [&](const json::value& e) {
            const json::value* u = e.is_object() ? e.as_object().if_contains("uuid") : nullptr;
            return u && *u == *uuid;
        };
        if (std::none_of(list->as_array().begin(), list->as_array().end(), held)) return Refuse(NO_EQUIPMENT);
        json::array& pieces = ItemList(state, *type);
        // Creates isLocked where the piece has none. Setting the value it already has succeeds
        // too.
        std::find_if(pieces.begin(), pieces.end(), held)->as_object()["isLocked"] = isLocked->as_bool();
        // The reply is true for unlocking as well; it does not carry the new lock state.
        return Ok(true);
    });
}

}  // namespace backend
