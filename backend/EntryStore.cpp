// The store commands of the entry service over the stored game state: "warehouse" "refreshStore"
// draws the day's goods of `StoreConfig` at a store stage the stored progress reached, with the
// client's random equipment ids (the free one first, then one per slot whose stage entry has id 0);
// "buyStoreItem" claims the free equipment (index 0) or buys goods for gold or badges; "refreshMRD"
// draws the HR store's goods and "buyMRDItem" buys them for HR points. Goods are charged by the
// client's price rule. The day's first draw and its first refresh are free, later refreshes cost
// 100 badges. A bad parameter, goods sold or short funds are refused and change nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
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

// These three values are also what "paymentType" holds in StoreConfig and in the stored goods, so
// renumbering them would change the currency of goods already drawn.
constexpr int STORE_GOLD = 0;
constexpr int STORE_BADGES = 1;
constexpr int STORE_HR_POINTS = 2;
// HR points are an inventory item, counted and taken through the item helpers, unlike gold and
// badges, which are members of the state.
constexpr int STORE_HR_POINT_ID = 409006;
constexpr std::int64_t STORE_REFRESH_COST = 100;
// Bounds the client's storeStage and sizes the unlock table, so a new stage needs a row there as
// well.
constexpr int STORE_MAX_STAGE = 5;
constexpr int STORE_HR_FACTOR = 5;
constexpr const char* STORE_SOLD = "商品已售出";
constexpr const char* STORE_GOLD_SHORT = "金币不足";
constexpr const char* STORE_HR_SHORT = "人力资源点不足";
constexpr const char* STORE_STAGE_CLOSED = "商店等级未解锁";
constexpr const char* STORE_NO_GOODS = "商品不存在";
constexpr const char* STORE_DRAWS_KEY = "storeDraws";
// (chapter, level) clearing which opens stage i + 1, as the client has it.
constexpr std::pair<int, int> STORE_STAGE_UNLOCKS[STORE_MAX_STAGE] = {{0, 0}, {2, 8}, {4, 3}, {6, 1}, {8, 1}};
// The HR store's goods: item, count, discount in tenths.
struct StoreHrGoods {
    int id;
    int count;
    int discount;
};
constexpr StoreHrGoods STORE_HR_GOODS[] = {{409005, 1, 0}, {409014, 2, 1}, {409023, 1, 2}, {400006, 1, 0}};

// What a slot offers at one store stage. An id of 0 means the client names the equipment; another
// id is fixed goods.
struct StoreSlotEntry {
    int id = 0;
    int count = 1;
    // The draw uses just the first and last values, as the ends of an inclusive range.
    std::vector<int> discounts;
};
struct StoreSlot {
    int paymentType = STORE_GOLD;
    // Indexed by stage - 1. A list shorter than the asked stage makes the slot offer nothing.
    std::vector<StoreSlotEntry> stages;
};
// Base prices of one item. For equipment they already include the rarity factor, so StorePrice
// does not look at rarity.
struct StoreItemRow {
    int rarity = 1;
    int rank = 1;
    cpp_int gold = 0;
    std::int64_t badge = 0;
    bool equipment = false;
};
// Shared by the four store handlers. The slots and items stay as loaded, while the random source
// advances with each draw.
struct StoreTables {
    std::vector<StoreSlot> slots;
    std::map<int, StoreItemRow> items;
    std::mt19937_64 random{20261229};
};

// Saturates instead of wrapping: a stored 5,000,000,000 becomes 2147483647 and not some unrelated
// small number.
int StoreInt(const json::object& o, const char* key, int fallback) {
    return static_cast<int>(std::clamp<std::int64_t>(StoredInt(o, key, fallback), INT32_MIN, INT32_MAX));
}

// The digit above the lower five picks the type: 409006 / 100000 is 4, which falls to the default
// with the other unlisted digits.
const char* StoreRecordType(int id) {
    switch (id / 100000) {
        case 1: return "WeaponData";
        case 2: return "ArmorData";
        case 3: return "OrnamentData";
        case 5: return "PropData";
        default: return "MaterialData";
    }
}

// A missing flags object, a missing key and a non-boolean value all read as false, so a fresh
// state still has its free refreshes.
bool StoreFlag(const json::object& state, const char* key) {
    const json::value* flags = state.if_contains("flags");
    const json::value* v = flags && flags->is_object() ? flags->as_object().if_contains(key) : nullptr;
    return v && v->is_bool() && v->as_bool();
}

// The stage the stored progress reached; timelines count as 100 chapters each.
int StoreStageOf(const json::object& state) {
    // Stays 0 when the current timeline has no integer entry, which leaves the plain chapter
    // number to decide.
    std::int64_t timeline = 0;
    if (const json::value* dict = state.if_contains("timelineTopLevelDict"); dict && dict->is_object())
        if (const json::value* v = dict->as_object().if_contains(std::to_string(StoredInt(state, "currentTimeline", 0)));
            v && v->is_int64())
            timeline = v->as_int64();
    // Timeline 1 with topChapter 2 gives 102, past each chapter in the unlock table, so stage 5 is
    // open whatever the level.
    const std::int64_t chapter = StoredInt(state, "topChapter", 0) + 100 * timeline;
    const std::int64_t level = StoredInt(state, "topLevel", 0);
    int stage = 1;
    // Starts at 1 because the first stage needs no progress, and stops at the first unmet pair.
    // Chapter 4, level 3 passes {2, 8} by chapter and {4, 3} exactly, then fails {6, 1}: stage 3.
    for (int i = 1; i < STORE_MAX_STAGE; ++i) {
        const auto [c, l] = STORE_STAGE_UNLOCKS[i];
        if (!(chapter > c || (chapter == c && level >= l))) break;
        stage = i + 1;
    }
    return stage;
}

// The price the client shows: gold base x (10 - d) x n / 10; otherwise the badge base times
// (1 - 0.1 d), the count and the currency's factor in single precision, halves to even.
cpp_int StorePrice(const StoreItemRow& row, int paymentType, int discount, int count) {
    // Exact integer arithmetic that divides last and truncates: base 1005 at discount 3 for one
    // piece is 7035 / 10 = 703.
    if (paymentType == STORE_GOLD) return row.gold * (10 - discount) * count / 10;
    // Each step must stay in float and in this order, or results near a half could differ from the
    // price shown. A badge base of 25 at discount 1 comes to 22.5, which nearbyint takes to 22
    // under the default rounding mode.
    const float f = 1.0f - 0.1f * static_cast<float>(discount);
    float product = f * static_cast<float>(row.badge);
    product = product * static_cast<float>(count);
    if (paymentType == STORE_HR_POINTS) product = product * static_cast<float>(STORE_HR_FACTOR);
    return cpp_int(static_cast<long long>(std::nearbyint(product)));
}

json::object StoreGoods(StoreTables& t, int id, int count, int paymentType, int discount) {
    // Throws for an unknown id, so each caller first makes sure that the table has it.
    const StoreItemRow& row = t.items.at(id);
    json::object data{{"$type", StoreRecordType(id)}, {"id", id}, {"count", count}};
    // Equipment is stored piece by piece and needs an identity and its own rarity, rank and
    // experience. Other goods are stacked by id and carry none of these.
    if (row.equipment) {
        static constexpr char HEX[] = "0123456789abcdef";
        std::string uuid;
        for (int i = 0; i < 32; ++i) uuid.push_back(HEX[t.random() % 16]);
        data["uuid"] = uuid;
        data["rarity"] = row.rarity;
        data["rank"] = row.rank;
        data["exp"] = 0;
    }
    // Currency and discount are kept with the goods, so StoreBuy works out the price from the
    // state and takes nothing but the index from the client.
    return json::object{{"data", std::move(data)}, {"paymentType", paymentType}, {"discount", discount}, {"sold", false}};
}

// The day's first draw and first refresh are free; a later refresh costs its badges. Empty when allowed.
std::string StoreChargeRefresh(json::object& state, const char* autoFlag, const char* adFlag) {
    // Three tiers, tried in order: the first call sets autoFlag, the second sets adFlag, and calls
    // after that cost 100 badges for as long as both flags stay set.
    json::object& flags = ObjectMember(state, "flags");
    if (!StoreFlag(state, autoFlag)) {
        flags[autoFlag] = true;
        return {};
    }
    if (!StoreFlag(state, adFlag)) {
        flags[adFlag] = true;
        return {};
    }
    const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
    if (badges < STORE_REFRESH_COST) return Refuse(EntryService::BADGES_SHORT);
    state["snowFoxBadge"] = badges - STORE_REFRESH_COST;
    return {};
}

// Takes the goods at `index` of `list` for the price; the refusal, or empty once bought.
std::string StoreBuy(StoreTables& t, json::object& state, const char* list, const json::object& p, bool hrStore) {
    // A missing list becomes an empty array. The allowed range is then 0 to -1, so no index fits
    // and the request is refused as a bad parameter.
    json::array& items = [&]() -> json::array& {
        json::value& v = state[list];
        if (!v.is_array()) v.emplace_array();
        return v.as_array();
    }();
    const auto index = IntIn(p, "index", 0, static_cast<std::int64_t>(items.size()) - 1);
    if (!index) return BadParameter("index");
    json::value& slot = items[static_cast<std::size_t>(*index)];
    if (!slot.is_object() || !slot.as_object().contains("data") || !slot.at("data").is_object()) return Refuse(STORE_NO_GOODS);
    json::object& goods = slot.as_object();
    if (goods.contains("sold") && goods.at("sold").is_bool() && goods.at("sold").as_bool()) return Refuse(STORE_SOLD);
    const json::object& item = goods.at("data").as_object();
    const int id = StoreInt(item, "id", 0);
    const int count = std::max(1, StoreInt(item, "count", 1));
    // The fallback -1 is no currency, so goods without a payment type are refused by the check
    // further down.
    const int type = StoreInt(goods, "paymentType", -1);
    // A discount above 10 would turn the price negative, and subtracting it would add money to the
    // player.
    const int discount = std::clamp(StoreInt(goods, "discount", 0), 0, 10);
    auto row = t.items.find(id);
    if (row == t.items.end()) return Refuse(STORE_NO_GOODS);
    // Position 0 is the free equipment in the normal store alone; the HR store's first goods are
    // charged like the rest.
    const bool free = !hrStore && *index == 0;
    // Goods must be priced in a currency of their own store: HR points in the HR store, gold or
    // badges in the other.
    if (hrStore != (type == STORE_HR_POINTS) || (type != STORE_GOLD && type != STORE_BADGES && type != STORE_HR_POINTS))
        return BadParameter("index");
    if (!free) {
        const cpp_int price = StorePrice(row->second, type, discount, count);
        if (type == STORE_GOLD) {
            // Gold is stored as decimal text and may exceed 64 bits, so it is parsed, compared and
            // written back as a big integer.
            const cpp_int gold(CounterText(state, "gold"));
            if (gold < price) return Refuse(STORE_GOLD_SHORT);
            state["gold"] = cpp_int(gold - price).str();
        } else if (type == STORE_BADGES) {
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            // Compared as big integers first. Once the price is known to be no more than the
            // badges held, its conversion to 64 bits cannot overflow; the HR branch relies on the
            // same order.
            if (cpp_int(badges) < price) return Refuse(EntryService::BADGES_SHORT);
            state["snowFoxBadge"] = badges - price.convert_to<std::int64_t>();
        } else {
            if (cpp_int(HeldCount(state, STORE_HR_POINT_ID)) < price) return Refuse(STORE_HR_SHORT);
            TakeItems(state, STORE_HR_POINT_ID, price.convert_to<std::int64_t>());
        }
    }
    // Equipment is added as its own entry, keeping the uuid shown in the store, to the list its
    // id's leading digit selects. Other goods only raise a count.
    if (row->second.equipment) ItemList(state, id / 100000).push_back(item);
    else StackItem(state, id, count, StoreRecordType(id));
    // Reached again by name, because the writes above may have added members to state and moved
    // the list that items refers to.
    json::value& bought = state[list].as_array()[static_cast<std::size_t>(*index)];
    // Bought goods stay in the list, marked, so the indexes of the others do not shift under the
    // client.
    bought.as_object()["sold"] = true;
    return {};
}

}  // namespace

void EntryService::RegisterStore(const std::string& configDir) {
    auto tables = std::make_shared<StoreTables>();
    for (const char* table : {"WeaponData", "ArmorData", "OrnamentData", "MaterialData", "PropData"})
        for (const json::value& row : ReadTable(configDir, table)) {
            if (!row.is_object()) continue;
            const json::object& o = row.as_object();
            const std::string name(table);
            StoreItemRow item{.rarity = StoreInt(o, "rarity", 1), .rank = StoreInt(o, "rank", 1), .gold = 0,
                              .badge = StoredInt(o, "buyPriceBadge", 0),
                              .equipment = name != "MaterialData" && name != "PropData"};
            // Read as text so that a price too large for 64 bits survives loading.
            item.gold = cpp_int(CounterText(o, "buyPriceGold"));
            // Equipment of higher rarity is worth twice as much per step.
            if (item.equipment) {
                // Rarity 1 gives 1, rarity 2 gives 2 and rarity 4 gives 8, so a rarity-4 piece
                // with a gold base of 1000 is stored at 8000.
                const int factor = static_cast<int>(std::pow(2.0f, static_cast<float>(item.rarity - 1)));
                item.gold *= factor;
                item.badge *= factor;
            }
            // If an id occurs twice, the row read last wins.
            tables->items[StoreInt(o, "id", 0)] = item;
        }
    for (const json::value& row : ReadTable(configDir, "StoreConfig")) {
        if (!row.is_object()) continue;
        StoreSlot slot{.paymentType = StoreInt(row.as_object(), "paymentType", STORE_GOLD), .stages = {}};
        if (const json::value* infos = row.as_object().if_contains("generateInfos"); infos && infos->is_array())
            for (const json::value& info : infos->as_array()) {
                // An info that is no object still fills its place, so later stages keep their
                // index. Its id stays 0, which makes it a slot the client names the equipment for.
                StoreSlotEntry entry;
                if (info.is_object()) {
                    entry.id = StoreInt(info.as_object(), "id", 0);
                    entry.count = std::max(1, StoreInt(info.as_object(), "count", 1));
                    // Values that are not integers are dropped and the rest limited to 0 to 9. An
                    // empty or missing range means no discount.
                    if (const json::value* range = info.as_object().if_contains("discountRange"); range && range->is_array())
                        for (const json::value& d : range->as_array())
                            if (d.is_int64()) entry.discounts.push_back(static_cast<int>(std::clamp<std::int64_t>(d.as_int64(), 0, 9)));
                }
                slot.stages.push_back(entry);
            }
        tables->slots.push_back(std::move(slot));
    }

    RegisterEdit("warehouse", "refreshStore", [tables](const json::object& p, json::object& state) -> std::string {
        const auto stage = IntIn(p, "storeStage", 1, STORE_MAX_STAGE);
        if (!stage) return BadParameter("storeStage");
        if (!IntIn(p, "manufactureLevel", 1, 1000)) return BadParameter("manufactureLevel");
        // A stage below the reached one may be asked for as well.
        if (*stage > StoreStageOf(state)) return Refuse(STORE_STAGE_CLOSED);
        const json::value* given = p.if_contains("equipmentIds");
        if (!given || !given->is_array()) return BadParameter("equipmentIds");
        // Starts at 1 for the free equipment. If three slots have id 0 at this stage, the client
        // must send exactly four ids.
        std::size_t wanted = 1;
        for (const StoreSlot& slot : tables->slots)
            if (static_cast<std::size_t>(*stage - 1) < slot.stages.size() && slot.stages[*stage - 1].id == 0) ++wanted;
        if (given->as_array().size() != wanted) return BadParameter("equipmentIds");
        std::vector<int> ids;
        for (const json::value& v : given->as_array()) {
            // Clamped before the cast, since a value such as 4295068297 would otherwise wrap to
            // 101001 and could pass as a real id.
            const int id = v.is_int64() ? static_cast<int>(std::clamp<std::int64_t>(v.as_int64(), 0, INT32_MAX)) : 0;
            auto row = tables->items.find(id);
            // Materials and props are refused here, so a client cannot put them in an equipment
            // slot.
            if (row == tables->items.end() || !row->second.equipment) return BadParameter("equipmentIds");
            ids.push_back(id);
        }
        // Comes after the last parameter check because it sets flags or takes badges; from here on
        // the handler has no refusal of its own left.
        if (std::string refused = StoreChargeRefresh(state, "dailyAutoRefreshStore", "dailyRefreshStoreAdsWatched");
            !refused.empty())
            return refused;
        const std::int64_t draw = StoredInt(state, STORE_DRAWS_KEY, 0);
        state[STORE_DRAWS_KEY] = draw + 1;
        json::array goods;
        // The next unused client id. The loop below takes one under the same conditions as the
        // count above, so it cannot run past the end of ids.
        std::size_t next = 0;
        // Recorded as gold goods without discount, though StoreBuy charges nothing for position 0.
        goods.push_back(StoreGoods(*tables, ids[next++], 1, STORE_GOLD, 0));
        for (std::size_t i = 0; i < tables->slots.size(); ++i) {
            const StoreSlot& slot = tables->slots[i];
            if (static_cast<std::size_t>(*stage - 1) >= slot.stages.size()) continue;
            const StoreSlotEntry& entry = slot.stages[*stage - 1];
            const int id = entry.id == 0 ? ids[next++] : entry.id;
            // Fixed goods missing from the item tables are left out, as StoreGoods would throw on
            // them.
            if (!tables->items.contains(id)) continue;
            int discount = 0;
            if (!entry.discounts.empty()) {
                // Taking the larger end as high keeps the modulus at 1 or more. A range 1 to 3
                // gives 1 + random % 3, so 1, 2 or 3; a reversed 3 to 1 gives 3 each time.
                const int low = entry.discounts.front(), high = std::max(entry.discounts.front(), entry.discounts.back());
                discount = low + static_cast<int>(tables->random() % static_cast<std::uint64_t>(high - low + 1));
            }
            // Equipment named by the client is offered singly, whatever count the entry holds.
            goods.push_back(StoreGoods(*tables, id, entry.id == 0 ? 1 : entry.count, slot.paymentType, discount));
        }
        // Replaces the whole list, so goods left from the previous draw can no longer be bought.
        state["storeItems"] = goods;
        return Ok(goods);
    });

    RegisterEdit("warehouse", "buyStoreItem", [tables](const json::object& p, json::object& state) -> std::string {
        if (std::string refused = StoreBuy(*tables, state, "storeItems", p, false); !refused.empty()) return refused;
        return Ok("");
    });

    RegisterEdit("warehouse", "refreshMRD", [tables](const json::object&, json::object& state) -> std::string {
        // The HR store has its own two flags, so its free refreshes do not use up those of the
        // normal store.
        if (std::string refused = StoreChargeRefresh(state, "dailyAutoRefreshMRD", "dailyRefreshMRDAdsWatched"); !refused.empty())
            return refused;
        json::array goods;
        // Goods without a badge price are left out, since their HR price would be 0. The list can
        // therefore be shorter than the constant table, and buyMRDItem's index counts positions in
        // the stored list.
        for (const StoreHrGoods& g : STORE_HR_GOODS)
            if (auto row = tables->items.find(g.id); row != tables->items.end() && row->second.badge > 0)
                goods.push_back(StoreGoods(*tables, g.id, g.count, STORE_HR_POINTS, g.discount));
        state["MRDItems"] = goods;
        return Ok(goods);
    });

    RegisterEdit("warehouse", "buyMRDItem", [tables](const json::object& p, json::object& state) -> std::string {
        if (std::string refused = StoreBuy(*tables, state, "MRDItems", p, true); !refused.empty()) return refused;
        return Ok("");
    });
}

}  // namespace backend
