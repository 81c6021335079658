// The workshop and trade-centre commands of the entry service over the stored game state: manufacture
// of one or ten pieces at a level the player's progress reached, continuous manufacture, the
// auto-decompose switch, and the equipment trade orders (the daily deal, refreshes, submission of
// pieces and the claim once an order's time has passed). A refusal changes nothing.
#include <algorithm>
#include <chrono>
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
using std::chrono::system_clock;

namespace {

constexpr int MAX_EQUIPMENT_CAPACITY = 3000;  // pieces of one type beyond which nothing is made
// Key of the item list that holds materials, the same number as the leading digit of a material id
// such as 408001.
constexpr int MATERIAL = 4;
constexpr int PRIMARY_CRYSTAL_ID = 408001;
constexpr int ADVANCED_CRYSTAL_ID = 408002;
constexpr int EXP_PER_CRYSTAL = 1000;
constexpr int EXP_PER_DEBRIS = 40;
// Continuous manufacture makes at most this many pieces in one call.
constexpr int CONTINUOUS_BOUND = 100;
constexpr int DEAL_SIZE = 4;  // orders of one deal
constexpr int REFRESH_BADGE_COST = 50;
constexpr int FREE_REFRESH_COUNT = 1;
constexpr int MAX_REFRESH_COUNT = 10;
// Bounds an order twice: the table reader clamps the demanded count to it, and Submit rejects a
// longer list of pieces before looking at any of them.
constexpr int MAX_ORDER_SLOTS = 10;
constexpr int DAY_OFFSET_HOURS = 8;  // the game's day starts at midnight, UTC+8

constexpr const char* LEVEL_LOCKED = "制造等级未解锁";
constexpr const char* NO_RECIPE = "制造配方不存在";
constexpr const char* MATERIALS_SHORT = "所需材料不足";
constexpr const char* CAPACITY_FULL = "装备容量已满";
constexpr const char* NO_EQUIPMENT_ROW = "装备配置表不存在";
constexpr const char* DAILY_DEAL_TAKEN = "今日订单已领取";
constexpr const char* REFRESH_LIMIT = "今日刷新次数已达上限";
constexpr const char* NO_ORDERS = "订单配置不存在";
constexpr const char* NO_ORDER = "订单不存在";
constexpr const char* ORDER_NOT_PENDING = "订单不可提交";
constexpr const char* ORDER_NOT_DONE = "订单尚未完成";
constexpr const char* PIECE_UNFIT = "该装备不满足贸易条件";

// One row of the manufacture table. Level and type together form the lookup key in RecipeOf; type
// runs from 0 to 2 while item types run from 1 to 3, so code going from a recipe to an item list
// or an id adds one.
struct Recipe {
    int level = 0;
    int type = 0;
    std::vector<std::pair<int, int>> materials;  // id, count per piece
    int rank = 1;
    // Index 0 is the weight of rarity 1, so Make adds one to the drawn index.
    std::vector<int> rarityWeights;
};

// The unlock chapter is compared with a chapter number that already includes 100 per timeline, so
// a row for a later timeline must carry that offset too.
struct LevelRow {
    int level = 0;
    int unlockChapter = 0;
    int unlockLevel = 0;
};

// A template from which Deal builds orders. The reward is either an item or a piece of equipment:
// a positive rewardItemId chooses the item, and otherwise the two equipment fields describe a
// piece drawn at deal time.
struct OrderRow {
    std::string name;
    int rarity = 1;
    int weight = 0;
    int finishMinutes = 1;
    bool specified = false;
    int demandRarity = 1;
    // -1 accepts pieces of any rank.
    int demandRank = -1;
    int demandCount = 1;
    int rewardItemId = 0;
    int rewardItemCount = 0;
    int rewardEquipmentRarity = 0;
    int rewardEquipmentRank = 1;
};

// Filled once by ReadWorkshopTables; after that only the generator changes. Functions that draw
// from it take the tables by non-const reference, the others by const reference.
struct WorkshopTables {
    std::vector<Recipe> recipes;
    std::vector<LevelRow> levels;
    std::vector<OrderRow> orders;
    std::map<int, std::pair<int, int>> equipmentRows;  // id: rarity, rank
    // Indexed by rank minus one. It stays empty when the level-up table has no row for level 0,
    // and BaseExp then yields 0.
    std::vector<int> baseExpByRank;
    std::mt19937_64 random;
};

// Stored numbers are 64-bit and are clamped, not truncated: 3000000000 reads as 2147483647 and
// does not wrap to a negative number.
int IntOf(const json::object& o, const char* key, int fallback = 0) {
    return static_cast<int>(std::clamp<std::int64_t>(StoredInt(o, key, fallback), INT32_MIN, INT32_MAX));
}

// A non-integer entry becomes 0 and is not dropped, so positions stay aligned for lists read side
// by side, such as materials and materialsCount. A missing key or a non-array gives an empty list.
std::vector<int> IntsOf(const json::object& o, const char* key) {
    std::vector<int> out;
    if (const json::value* v = o.if_contains(key); v && v->is_array())
        for (const json::value& x : v->as_array()) out.push_back(x.is_int64() ? static_cast<int>(x.as_int64()) : 0);
    return out;
}

// The kind of an item is the id divided by 100000: 408001 gives 4, hence MaterialData. Ids outside
// 100000 to 599999 fall through to the default.
const char* RecordTypeOf(int id) {
    switch (id / 100000) {
        case 1: return "WeaponData";
        case 2: return "ArmorData";
        case 3: return "OrnamentData";
        case 4: return "MaterialData";
        case 5: return "PropData";
        default: return "ExclusiveData";
    }
}

// Thirty-two lower-case hex digits without dashes, one draw of the shared generator for each
// digit.
std::string NewPieceUuid(std::mt19937_64& random) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) uuid.push_back(HEX[random() % 16]);
    return uuid;
}

// The first index whose running weight passes a uniform draw; 0 when no weight is positive.
int DrawIndex(const std::vector<int>& weights, std::mt19937_64& random) {
    std::int64_t sum = 0;
    // Negative weights count as 0 here and in the loop below; both places must agree, or the
    // bounds would no longer add up to the sum.
    for (int w : weights) sum += std::max(w, 0);
    if (sum <= 0) return 0;
    // r lies in 0 to sum - 1. With weights 70, 0, 30 the sum is 100: r = 69 gives index 0, and r =
    // 70 skips index 1, whose bound is still 70, and gives index 2. An entry of weight 0 is
    // therefore not drawn while another is positive.
    const std::int64_t r = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(sum));
    std::int64_t bound = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        bound += std::max(weights[i], 0);
        if (r < bound) return static_cast<int>(i);
    }
    // Not reached once the sum is positive, because the last bound equals the sum and r is below
    // it.
    return 0;
}

// The progress counted across timelines: each timeline adds 100 chapters.
int ManufactureLevelOf(const json::object& state, const WorkshopTables& t) {
    int timeline = 0;
    if (const json::value* dict = state.if_contains("timelineTopLevelDict"); dict && dict->is_object()) {
        // The dictionary is keyed by the timeline number as text. When the dictionary or the entry
        // is missing, the timeline counts as 0 and the chapter gets no offset.
        const std::string current = std::to_string(IntOf(state, "currentTimeline"));
        if (const json::value* top = dict->as_object().if_contains(current); top && top->is_int64())
            timeline = static_cast<int>(top->as_int64());
    }
    // Chapter 5 with a timeline value of 2 becomes 205.
    const int chapter = IntOf(state, "topChapter") + 100 * timeline;
    const int level = IntOf(state, "topLevel");
    int result = 1;
    // The first row is skipped because level 1 is open to everyone. The rows must be in ascending
    // unlock order, since the loop stops at the first one not reached: for a row unlocked at
    // chapter 3, level 10, a player at 3-9 stops, while 3-10 or 4-1 passes and takes that row's
    // level.
    for (std::size_t i = 1; i < t.levels.size(); ++i) {
        const LevelRow& row = t.levels[i];
        if (chapter < row.unlockChapter || (chapter == row.unlockChapter && level < row.unlockLevel)) break;
        result = row.level;
    }
    return result;
}

// The pointer refers into the recipe list, which does not change after loading. Of two rows with
// the same level and type the first one wins.
const Recipe* RecipeOf(const WorkshopTables& t, int level, int type) {
    for (const Recipe& r : t.recipes)
        if (r.level == level && r.type == type) return &r;
    return nullptr;
}

int MaterialCount(json::object& state, int id) {
    for (const json::value& item : ItemList(state, MATERIAL))
        if (item.is_object() && IntOf(item.as_object(), "id") == id) return IntOf(item.as_object(), "count");
    return 0;
}

// Takes for granted that Affordable was asked first: a shortfall is not reported here, the entry
// is just removed, and an id that is not in the list is ignored.
void TakeMaterial(json::object& state, int id, int count) {
    json::array& list = ItemList(state, MATERIAL);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->is_object() && IntOf(it->as_object(), "id") == id) {
            const int left = IntOf(it->as_object(), "count") - count;
            // An entry that reaches zero is erased, so the list holds no empty stacks from here: 5
            // minus 3 stores 2, 5 minus 5 removes the entry.
            if (left > 0) it->as_object()["count"] = left;
            else list.erase(it);
            // Leaving at once matters after the erase, because the iterator is no longer valid for
            // another step of the loop.
            return;
        }
}

// Looks at the materials one by one and changes no count. A recipe without materials is affordable
// at any number of times.
bool Affordable(json::object& state, const Recipe& r, int times) {
    return std::all_of(r.materials.begin(), r.materials.end(),
                       [&](const auto& m) { return MaterialCount(state, m.first) >= m.second * times; });
}

bool TypeFull(json::object& state, int type) {
    // The type here is the recipe's, 0 to 2, hence the added one for the item list.
    return static_cast<int>(ItemList(state, type + 1).size()) >= MAX_EQUIPMENT_CAPACITY;
}

// A new piece of the item type (1 to 3) and rank, of `rarity`; a rank without table rows takes a row of
// another rank and its rank. None without a table row of that type.
std::optional<json::object> NewPiece(WorkshopTables& t, int itemType, int rank, int rarity) {
    // Both lists are gathered in one pass, so the fallback to another rank needs no second search
    // of the table.
    std::vector<int> ids, anyRank;
    for (const auto& [id, row] : t.equipmentRows)
        if (id / 100000 == itemType) {
            anyRank.push_back(id);
            if (row.second == rank) ids.push_back(id);
        }
    if (ids.empty()) ids = anyRank;
    if (ids.empty()) return std::nullopt;
    const int id = ids[t.random() % ids.size()];
    // The rank written is that of the drawn table row, not the requested one, so id and rank agree
    // even after the fallback. The rarity is the caller's.
    return json::object{{"$type", RecordTypeOf(id)}, {"id", id},
                        {"uuid", NewPieceUuid(t.random)},
                        {"rarity", rarity},
                        {"rank", t.equipmentRows.at(id).second},
                        {"exp", 0}};
}

int BaseExp(const WorkshopTables& t, int rank) {
    if (t.baseExpByRank.empty()) return 0;
    // Ranks outside the table use its nearest end: with five entries, rank 9 reads the fifth and
    // rank 0 the first.
    const std::size_t i = static_cast<std::size_t>(std::clamp(rank, 1, static_cast<int>(t.baseExpByRank.size())) - 1);
    return t.baseExpByRank[i];
}

// Stores the pieces as the client does: with auto-decompose on, fresh 1-star pieces become crystals.
void StorePieces(json::object& state, const WorkshopTables& t, const json::array& pieces) {
    // A missing flags object, a missing key or a non-boolean value all leave auto-decompose off.
    const json::value* flags = state.if_contains("flags");
    const json::value* on = flags && flags->is_object() ? flags->as_object().if_contains("autoDecomposeEquip") : nullptr;
    const bool decompose = on && on->is_bool() && on->as_bool();
    // The experience is pooled over the pieces of this call before it is turned into crystals, so
    // ten pieces passed together can yield more than ten calls with one piece each, as each call
    // drops its own remainder.
    int exp = 0;
    for (const json::value& piece : pieces) {
        const json::object& p = piece.as_object();
        if (decompose && IntOf(p, "rarity") == 1) exp += BaseExp(t, IntOf(p, "rank", 1));
        else ItemList(state, IntOf(p, "id") / 100000).push_back(piece);
    }
    // Whole thousands become advanced crystals and the rest is paid in primary ones at 40 each.
    // For exp 2090 that is 2 advanced and 90 / 40 = 2 primary; the last 10 are lost. The checks
    // avoid stacking a count of zero.
    if (exp % EXP_PER_CRYSTAL / EXP_PER_DEBRIS >= 1)
        StackItem(state, PRIMARY_CRYSTAL_ID, exp % EXP_PER_CRYSTAL / EXP_PER_DEBRIS, "MaterialData");
    if (exp / EXP_PER_CRYSTAL >= 1) StackItem(state, ADVANCED_CRYSTAL_ID, exp / EXP_PER_CRYSTAL, "MaterialData");
}

// The pieces of one recipe made `count` times; none when a piece has no table row.
std::optional<json::array> Make(WorkshopTables& t, const Recipe& r, int count) {
    json::array made;
    for (int i = 0; i < count; ++i) {
        // A draw of index 0 means rarity 1. The recipe type is shifted by one to become the item
        // type that NewPiece matches against the ids.
        std::optional<json::object> piece = NewPiece(t, r.type + 1, r.rank, DrawIndex(r.rarityWeights, t.random) + 1);
        // Nothing has been charged or stored at this point, so the pieces already built are simply
        // dropped.
        if (!piece) return std::nullopt;
        made.push_back(std::move(*piece));
    }
    return made;
}

// ---- trade ----

std::string DayOf(system_clock::time_point now) {
    // Shifting the time by eight hours before cutting off the date makes the day change at 16:00
    // UTC: 15:59 still belongs to the old day, 16:00 to the next.
    return IsoText(now + std::chrono::hours(DAY_OFFSET_HOURS)).substr(0, 10);
}

// The trade record, its day counters reset when the stored day is not today.
json::object& TradeOf(json::object& state, system_clock::time_point now) {
    // The item lists first: a key added to the state later would move the trade record.
    ObjectMember(state, "itemDataDict");
    // The reference points into the state object, and Boost.JSON may move an object's members when
    // a key is inserted. Callers that keep it must not add top-level keys to the state afterwards.
    json::object& trade = ObjectMember(state, "equipmentTradeData");
    const std::string today = DayOf(now);
    const json::value* day = trade.if_contains("day");
    if (!day || !day->is_string() || day->as_string() != today) {
        // Only the two daily counters start afresh. The orders in datas carry over, so an order
        // submitted yesterday can still be claimed today.
        trade["day"] = today;
        trade["dailyRefresh"] = false;
        trade["refreshCount"] = 0;
    }
    if (!trade.contains("datas") || !trade.at("datas").is_array()) trade["datas"] = json::array{};
    return trade;
}

// Needs at least one order row, which Refresh checks beforehand. The draws are independent, so the
// same template can appear more than once in a deal, each time with its own uuid.
json::array Deal(WorkshopTables& t) {
    std::vector<int> weights;
    for (const OrderRow& row : t.orders) weights.push_back(row.weight);
    json::array orders;
    for (int n = 0; n < DEAL_SIZE; ++n) {
        const OrderRow& row = t.orders[static_cast<std::size_t>(DrawIndex(weights, t.random))];
        const int rank = row.demandRank;
        json::object order{{"uuid", NewPieceUuid(t.random)},
                           {"name", row.name},
                           {"rarity", row.rarity},
                           {"finishMinutes", row.finishMinutes},
                           {"demand", json::object{{"specified", row.specified},
                                                   {"rarity", row.demandRarity},
                                                   {"rank", rank},
                                                   {"count", row.demandCount}}},
                           {"status", 1}};
        if (row.specified) {
            json::array given;
            // Each demanded piece gets its own item type, 1 to 3, at random. A template that
            // accepts any rank (-1) asks for rank 1 here, since a concrete piece needs a concrete
            // rank.
            for (int i = 0; i < row.demandCount; ++i) {
                std::optional<json::object> piece = NewPiece(t, 1 + static_cast<int>(t.random() % 3),
                                                             rank < 1 ? 1 : rank, row.demandRarity);
                if (!piece) break;
                // The demanded pieces are patterns and not owned items; CheckPieces compares them
                // by id and rarity only.
                piece->erase("uuid");
                given.push_back(std::move(*piece));
            }
            // If a piece could not be built, the partial list is discarded and the order becomes
            // an unspecified one, judged by rarity and rank alone.
            if (static_cast<int>(given.size()) == row.demandCount) order["demandEquipments"] = std::move(given);
            else order["demand"].as_object()["specified"] = false;
        }
        // A positive item id chooses a stackable reward. Otherwise a complete piece with its own
        // uuid is fixed now, so the player sees the very piece that Finish later stores.
        if (row.rewardItemId > 0) {
            order["reward"] = json::object{
                {"$type", RecordTypeOf(row.rewardItemId)}, {"id", row.rewardItemId}, {"count", row.rewardItemCount}};
        } else if (std::optional<json::object> piece = NewPiece(t, 1 + static_cast<int>(t.random() % 3),
                                                                row.rewardEquipmentRank, row.rewardEquipmentRarity)) {
            order["reward"] = std::move(*piece);
        }
        orders.push_back(std::move(order));
    }
    return orders;
}

// The pointer refers into the datas array and holds only until that array is changed.
json::object* FindOrder(json::object& trade, const std::string& uuid) {
    for (json::value& order : trade.at("datas").as_array())
        if (order.is_object())
            if (const json::value* u = order.as_object().if_contains("uuid"); u && u->is_string() && u->as_string() == uuid)
                return &order.as_object();
    return nullptr;
}

// The stored piece to hand over for slot i, or the refusal's text.
struct Handover {
    int type = 0;
    // The uuid is kept instead of a pointer or index, because erasing one piece shifts the others
    // in the same list.
    std::string uuid;
};

// Returns an empty string when every piece fits and then leaves one Handover per slot in out, in
// the order given. Any other result is the finished answer to the caller. Nothing is taken from
// the lists here.
std::string CheckPieces(json::object& state, const json::object& order, const json::array& given,
                        std::vector<Handover>& out) {
    const json::object& demand = order.at("demand").as_object();
    const int count = IntOf(demand, "count");
    if (static_cast<int>(given.size()) != count) return BadParameter("equipments");
    const json::value* demanded = order.if_contains("demandEquipments");
    const std::set<std::string> worn = WornUuids(state);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i].is_object()) return BadParameter("equipments");
        const json::object& g = given[i].as_object();
        const json::value* u = g.if_contains("uuid");
        // This range limits the type computed below to 1, 2 or 3, the equipment lists.
        const auto id = IntIn(g, "id", 100000, 399999);
        if (!u || !u->is_string() || !id) return BadParameter("equipments");
        const std::string uuid(u->as_string());
        // The insert fails for a uuid named twice, so one piece cannot fill two slots; worn pieces
        // are turned down by the same test.
        if (!seen.insert(uuid).second || worn.contains(uuid)) return Refuse(PIECE_UNFIT);
        const int type = static_cast<int>(*id / 100000);
        const json::object* piece = nullptr;
        // Only uuid and id are taken from the request. Rarity, rank and lock state are read from
        // the stored piece, so what the request says about them has no effect.
        for (const json::value& p : ItemList(state, type))
            if (p.is_object())
                if (const json::value* pu = p.as_object().if_contains("uuid");
                    pu && pu->is_string() && pu->as_string() == uuid && IntOf(p.as_object(), "id") == *id)
                    piece = &p.as_object();
        if (!piece) return Refuse(PIECE_UNFIT);
        const json::value* locked = piece->if_contains("isLocked");
        if (locked && locked->is_bool() && locked->as_bool()) return Refuse(PIECE_UNFIT);
        // Specified orders are matched slot by slot, so the right pieces in a different order are
        // refused.
        if (demanded && demanded->is_array() && i < demanded->as_array().size()) {
            const json::object& want = demanded->as_array()[i].as_object();
            if (IntOf(want, "id") != *id || IntOf(*piece, "rarity") != IntOf(want, "rarity")) return Refuse(PIECE_UNFIT);
        } else {
            // Without a pattern for the slot the rarity must be equal, not merely at least as
            // high, and the rank matters unless it is -1.
            const int rank = IntOf(demand, "rank", -1);
            if (IntOf(*piece, "rarity") != IntOf(demand, "rarity") || (rank != -1 && IntOf(*piece, "rank", 1) != rank))
                return Refuse(PIECE_UNFIT);
        }
        out.push_back({type, uuid});
    }
    return {};
}

std::string Refresh(const json::object& p, json::object& state, WorkshopTables& t, system_clock::time_point now) {
    const json::value* isFree = p.if_contains("isFree");
    if (!isFree || !isFree->is_bool()) return BadParameter("isFree");
    const auto level = IntIn(p, "manufactureLevel", 1, ManufactureLevelOf(state, t));
    if (!level) return BadParameter("manufactureLevel");
    if (t.orders.empty()) return Refuse(NO_ORDERS);
    json::object& trade = TradeOf(state, now);
    const int refreshes = IntOf(trade, "refreshCount");
    // The daily deal and the counted refreshes are separate: taking the daily deal leaves
    // refreshCount as it is.
    if (isFree->as_bool()) {
        const json::value* taken = trade.if_contains("dailyRefresh");
        if (taken && taken->is_bool() && taken->as_bool()) return Refuse(DAILY_DEAL_TAKEN);
    } else {
        if (refreshes >= MAX_REFRESH_COUNT) return Refuse(REFRESH_LIMIT);
        // The first counted refresh of a day costs nothing, the second to tenth cost 50 badges
        // each, 450 in all, and an eleventh is refused.
        if (refreshes >= FREE_REFRESH_COUNT) {
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            if (badges < REFRESH_BADGE_COST) return Refuse(EntryService::BADGES_SHORT);
            // The key is already in the state here, since a missing one reads as 0 and is refused
            // above. The assignment thus inserts nothing, and the trade reference stays valid.
            state["snowFoxBadge"] = badges - REFRESH_BADGE_COST;
        }
    }
    json::array orders = Deal(t);
    if (isFree->as_bool()) trade["dailyRefresh"] = true;
    else trade["refreshCount"] = refreshes + 1;
    // The list is replaced as a whole; no earlier order is kept beside the new deal.
    trade["datas"] = orders;
    return Ok(orders);
}

std::string Submit(const json::object& p, json::object& state, system_clock::time_point now) {
    const json::value* uuid = p.if_contains("uuid");
    const json::value* given = p.if_contains("equipments");
    if (!uuid || !uuid->is_string()) return BadParameter("uuid");
    if (!given || !given->is_array() || given->as_array().size() > MAX_ORDER_SLOTS) return BadParameter("equipments");
    json::object& trade = TradeOf(state, now);
    json::object* order = FindOrder(trade, std::string(uuid->as_string()));
    if (!order) return Refuse(NO_ORDER);
    // Status 1 is an order waiting for pieces and 2 one that has been submitted. An order without
    // a status counts as waiting.
    if (IntOf(*order, "status", 1) != 1) return Refuse(ORDER_NOT_PENDING);
    std::vector<Handover> pieces;
    // All pieces are checked before the first one is removed, so a bad last piece does not cost
    // the player the earlier ones.
    if (std::string refusal = CheckPieces(state, *order, given->as_array(), pieces); !refusal.empty()) return refusal;
    json::array submitted;
    for (const Handover& h : pieces) {
        json::array& list = ItemList(state, h.type);
        auto it = std::find_if(list.begin(), list.end(), [&](const json::value& v) {
            const json::value* u = v.as_object().if_contains("uuid");
            return u && u->is_string() && u->as_string() == h.uuid;
        });
        // The piece is copied into the order before the erase destroys the stored one.
        submitted.push_back(*it);
        list.erase(it);
    }
    const std::string finish = IsoText(now + std::chrono::minutes(IntOf(*order, "finishMinutes")));
    (*order)["status"] = 2;
    (*order)["equipments"] = std::move(submitted);
    (*order)["finishTime"] = finish;
    return Ok(json::value(finish));
}

std::string Finish(const json::object& p, json::object& state, system_clock::time_point now) {
    const json::value* uuid = p.if_contains("uuid");
    if (!uuid || !uuid->is_string()) return BadParameter("uuid");
    json::object& trade = TradeOf(state, now);
    json::object* order = FindOrder(trade, std::string(uuid->as_string()));
    if (!order) return Refuse(NO_ORDER);
    const int status = IntOf(*order, "status", 1);
    const json::value* finishText = order->if_contains("finishTime");
    const std::optional<std::chrono::sys_seconds> finish =
        finishText && finishText->is_string() ? ParseOffsetTime(std::string(finishText->as_string())) : std::nullopt;
    // Status 0 counts as done without looking at the time. A submitted order needs a finish time
    // that can be parsed and has been reached, and the exact moment is enough.
    const bool done = status == 0 || (status == 2 && finish && *finish <= now);
    if (!done) return Refuse(ORDER_NOT_DONE);
    if (const json::value* reward = order->if_contains("reward"); reward && reward->is_object()) {
        const json::object& r = reward->as_object();
        const int id = IntOf(r, "id");
        // Equipment is stored as the complete piece the order carries, uuid included; other ids
        // are added to a stack by count, 1 when none is given.
        if (id / 100000 >= 1 && id / 100000 <= 3) ItemList(state, id / 100000).push_back(*reward);
        else if (id > 0) StackItem(state, id, IntOf(r, "count", 1), RecordTypeOf(id));
    }
    // Copied before the erase, which destroys the order that holds the text.
    const std::string finishAt(order->at("finishTime").as_string());
    json::array& datas = trade.at("datas").as_array();
    // The order is found again by its address, which is still the one FindOrder returned because
    // datas has not changed since.
    datas.erase(std::find_if(datas.begin(), datas.end(), [&](const json::value& v) { return &v.as_object() == order; }));
    return Ok(json::value(finishAt));
}

void ReadWorkshopTables(WorkshopTables& t, const std::string& configDir, const std::string& fixtureDir) {
    for (const json::value& row : ReadTable(configDir, "WorkshopManufactureConfig")) {
        if (!row.is_object()) continue;
        const json::object& o = row.as_object();
        Recipe r{IntOf(o, "level"), IntOf(o, "type"), {}, IntOf(o, "rank", 1), IntsOf(o, "rarityWeights")};
        const std::vector<int> ids = IntsOf(o, "materials"), counts = IntsOf(o, "materialsCount");
        // A material without a matching count gets 0, so it is listed but costs nothing.
        for (std::size_t i = 0; i < ids.size(); ++i) r.materials.emplace_back(ids[i], i < counts.size() ? counts[i] : 0);
        t.recipes.push_back(std::move(r));
    }
    // The rows keep the order of the table, on which ManufactureLevelOf relies.
    for (const json::value& row : ReadTable(configDir, "ManufactureLevelConfig"))
        if (row.is_object())
            t.levels.push_back({IntOf(row.as_object(), "level"), IntOf(row.as_object(), "unlockChapter"),
                                IntOf(row.as_object(), "unlockLevel")});
    // The three tables share one map, because the id itself tells the type. A repeated id
    // overwrites the earlier row.
    for (const char* table : {"WeaponData", "ArmorData", "OrnamentData"})
        for (const json::value& row : ReadTable(configDir, table))
            if (row.is_object())
                t.equipmentRows[IntOf(row.as_object(), "id")] = {IntOf(row.as_object(), "rarity"),
                                                                 IntOf(row.as_object(), "rank", 1)};
    for (const json::value& row : ReadTable(configDir, "EquipmentLevelUpConfig"))
        if (row.is_object() && IntOf(row.as_object(), "level", -1) == 0) t.baseExpByRank = IntsOf(row.as_object(), "expNeeded");
    for (const json::value& row : ReadTable(fixtureDir + "/trade", "equipmentOrders")) {
        if (!row.is_object()) continue;
        const json::object& o = row.as_object();
        OrderRow order;
        order.name = o.contains("name") && o.at("name").is_string() ? std::string(o.at("name").as_string()) : "";
        order.rarity = IntOf(o, "rarity", 1);
        order.weight = IntOf(o, "weight");
        order.finishMinutes = std::max(1, IntOf(o, "finishMinutes", 1));
        if (const json::value* d = o.if_contains("demand"); d && d->is_object()) {
            const json::value* specified = d->as_object().if_contains("specified");
            order.specified = specified && specified->is_bool() && specified->as_bool();
            order.demandRarity = IntOf(d->as_object(), "rarity", 1);
            order.demandRank = IntOf(d->as_object(), "rank", -1);
            // At least one and at most MAX_ORDER_SLOTS pieces, so that a demand can be met by a
            // list that Submit accepts.
            order.demandCount = std::clamp(IntOf(d->as_object(), "count", 1), 1, MAX_ORDER_SLOTS);
        }
        if (const json::value* r = o.if_contains("reward"); r && r->is_object()) {
            order.rewardItemId = IntOf(r->as_object(), "itemId");
            order.rewardItemCount = IntOf(r->as_object(), "itemCount");
            order.rewardEquipmentRarity = IntOf(r->as_object(), "equipmentRarity", 1);
            order.rewardEquipmentRank = IntOf(r->as_object(), "equipmentRank", 1);
        }
        t.orders.push_back(std::move(order));
    }
}

}  // namespace

void EntryService::SetClock(std::function<system_clock::time_point()> now) {
    // Now reads the clock without locking, so replacing it must exclude the handlers that run
    // under the same mutex.
    std::lock_guard lock(m_Mutex);
    m_Clock = std::move(now);
}

// Takes no lock itself; the trade handler calls it with m_Mutex already held. Without a set clock
// the system time is used.
system_clock::time_point EntryService::Now() const { return m_Clock ? m_Clock() : system_clock::now(); }

void EntryService::RegisterWorkshop(const std::string& configDir, const std::string& fixtureDir) {
    // The handlers share one set of tables and one generator, and their copies of the pointer keep
    // both alive after this function returns.
    auto t = std::make_shared<WorkshopTables>();
    t->random.seed(NextSeed());
    ReadWorkshopTables(*t, configDir, fixtureDir);

    RegisterEdit("warehouse", "manufacture", [t](const json::object& p, json::object& state) {
        const auto type = IntIn(p, "type", 0, 2);
        if (!type) return BadParameter("type");
        const auto count = IntIn(p, "count", 1, 10);
        // The range alone would let 2 to 9 through; only a single piece or a batch of ten is
        // accepted.
        if (!count || (*count != 1 && *count != 10)) return BadParameter("count");
        const auto level = IntIn(p, "level", 1, INT32_MAX);
        if (!level) return BadParameter("level");
        if (*level > ManufactureLevelOf(state, *t)) return Refuse(LEVEL_LOCKED);
        const Recipe* recipe = RecipeOf(*t, static_cast<int>(*level), static_cast<int>(*type));
        if (!recipe) return Refuse(NO_RECIPE);
        if (TypeFull(state, recipe->type)) return Refuse(CAPACITY_FULL);
        if (!Affordable(state, *recipe, static_cast<int>(*count))) return Refuse(MATERIALS_SHORT);
        // The pieces are made before any material is taken, so a missing table row ends the call
        // with the materials untouched.
        std::optional<json::array> made = Make(*t, *recipe, static_cast<int>(*count));
        if (!made) return Refuse(NO_EQUIPMENT_ROW);
        for (const auto& [id, need] : recipe->materials) TakeMaterial(state, id, need * static_cast<int>(*count));
        StorePieces(state, *t, *made);
        // The answer lists every piece made, including those that auto-decompose turned into
        // crystals and that are not in the item lists.
        return Ok(*made);
    });

    // From the highest unlocked level down, the first affordable recipe whose type has room, one piece at
    // a time, until nothing is affordable or CONTINUOUS_BOUND pieces are made.
    RegisterEdit("warehouse", "coutinuousManufacture", [t](const json::object&, json::object& state) {
        // Read once, since manufacture does not change the player's progress.
        const int top = ManufactureLevelOf(state, *t);
        json::array made;
        std::map<int, int> consumed;
        // The bound also ends the loop for a recipe without materials, which would stay affordable
        // forever.
        while (static_cast<int>(made.size()) < CONTINUOUS_BOUND) {
            const Recipe* pick = nullptr;
            // The search starts again from the top after each piece, because the last one may have
            // used up a material or filled a type. Within a level, type 0 is tried before 1 and 2.
            for (int level = top; level >= 1 && !pick; --level)
                for (int type = 0; type <= 2 && !pick; ++type)
                    if (const Recipe* r = RecipeOf(*t, level, type);
                        r && !TypeFull(state, type) && Affordable(state, *r, 1))
                        pick = r;
            if (!pick) break;
            std::optional<json::array> piece = Make(*t, *pick, 1);
            if (!piece) return Refuse(NO_EQUIPMENT_ROW);
            for (const auto& [id, need] : pick->materials) {
                TakeMaterial(state, id, need);
                // Sums the use over all recipes picked, so a material shared by several appears
                // once in the answer with its total.
                consumed[id] += need;
            }
            StorePieces(state, *t, *piece);
            made.push_back(piece->at(0));
        }
        // Reached with nothing made whenever no recipe could be picked, which includes full types
        // as well as short materials.
        if (made.empty()) return Refuse(MATERIALS_SHORT);
        json::object dict;
        for (const auto& [id, n] : consumed) dict[std::to_string(id)] = n;
        return Ok(json::object{{"items", std::move(made)}, {"materialDict", std::move(dict)}});
    });

    RegisterEdit("data", "autoDecomposeEquip", [](const json::object& p, json::object& state) {
        const json::value* on = p.if_contains("autoDecomposeEquip");
        if (!on || !on->is_bool()) return BadParameter("autoDecomposeEquip");
        // The switch StorePieces reads; it affects pieces stored from now on and leaves those
        // already in the lists alone.
        ObjectMember(state, "flags")["autoDecomposeEquip"] = on->as_bool();
        return Ok(on->as_bool());
    });

    // Called under m_Mutex by RegisterEdit, so the clock is read there.
    RegisterEdit("warehouse", "tradeCenter", [this, t](const json::object& p, json::object& state) {
        const json::value* tradeType = p.if_contains("tradeType");
        if (!tradeType || !tradeType->is_string() || tradeType->as_string() != "equipment") return BadParameter("tradeType");
        const json::value* operation = p.if_contains("operation");
        if (!operation || !operation->is_string()) return BadParameter("operation");
        // Read once and passed on, so the day check and the finish time of one call rest on the
        // same moment.
        const system_clock::time_point now = Now();
        if (operation->as_string() == "refresh") return Refresh(p, state, *t, now);
        if (operation->as_string() == "submit") return Submit(p, state, now);
        if (operation->as_string() == "finish") return Finish(p, state, now);
        return BadParameter("operation");
    });
}

}  // namespace backend
