// "warehouse" "useProp" of the entry service over the stored game state: a prop held in the needed
// count is used by its kind in the client's prop table, what it yields is stored with the player and
// answered in the shape the client reads for that kind, and the used props are taken. Members come
// from the character table, equipment from the equipment tables, both by a seeded random source; a
// refusal changes nothing.
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Reads the config tables once at registration, then answers each call in a fixed order: check the
// parameters, check the held count and the free roster slots, store the yield, take the props.
// Yield picks its work by the prop's kind and writes to the state, leaving new characters and
// equipment to Maker, which holds the tables, the generator and the state for one call. The props
// are taken only after Yield has returned a value. Choice boxes take their own path, since there
// the client names the character and one call opens one box.
constexpr std::int64_t MAX_ID = 999'999;
// Bounds the loops that make one member or piece per use, and keeps the 64-bit products small: the
// largest int parameter times 100,000 uses is about 2.1e14.
constexpr std::int64_t MAX_USES = 100'000;
// The list number ItemList gets for props; Maker::Piece files equipment under id / 100000, so the
// two do not mix.
constexpr std::int64_t PROP = 5;
constexpr std::int64_t INTELLIGENCE_PER_USE = 60;
constexpr std::int64_t INIT_MEMBER_CAPACITY = 60;
constexpr const char* NOT_A_PROP = "道具不存在";
constexpr const char* NOT_ENOUGH = "物品数量不足";
constexpr const char* NOTHING_TO_GIVE = "道具配置错误";

// The values of propType. The enum is unscoped so that it compares with the plain int in PropRow;
// a kind outside it, such as the -1 of a row without propType, ends in the default case of Yield.
enum Kind : int {
    GENERAL_INTELLIGENCE = 0,
    NAMED_INTELLIGENCE = 1,
    GOLD = 2,
    TRAINING_BOOK = 3,
    MATERIAL_BOX = 4,
    RANDOM_EQUIPMENT = 5,
    CAREER_PROOF_BOX = 6,
    MEMBER_CHOICE_BOX = 7,
    UNPURIFIED_CRYSTAL = 8,
    EXCLUSIVE_BOX = 9,
    SUPPLY_BOX = 10,
    SUIT_BOX = 11,
};

// What params means depends on kind: the first entry is an amount for gold, books and crystals and
// a character id for named intelligence, while boxes read the whole list as ids, or as triples for
// a supply box.
struct PropRow {
    int kind = -1;
    std::vector<int> params;  // the row's useParams
};

// Shared as const once filled. The maps are ordered by id, so a pool built by walking one has a
// fixed order and a pick depends only on the generator.
struct PropTables {
    std::map<int, PropRow> props;
    std::map<int, std::pair<int, int>> characters;  // id: rarity, career
    std::map<int, std::pair<int, int>> equipment;   // id: rarity, rank
    struct Level {
        int level, unlockChapter, unlockLevel;
    };
    std::vector<Level> levels;  // manufacture levels in table order
};

// Clamps before the cast, so a stored 3,000,000,000 becomes 2,147,483,647 instead of wrapping to a
// negative number.
int Int32(const json::object& o, const char* key, int fallback = 0) {
    return static_cast<int>(std::clamp<std::int64_t>(StoredInt(o, key, fallback), INT32_MIN, INT32_MAX));
}

// A missing member or one that is not an array gives an empty list, which the callers treat as a
// row without parameters.
std::vector<int> Ints(const json::object& o, const char* key) {
    std::vector<int> out;
    if (const json::value* v = o.if_contains(key); v && v->is_array())
        for (const json::value& n : v->as_array())
            if (n.is_int64()) out.push_back(static_cast<int>(n.as_int64()));
    return out;
}

// A later row with the same id replaces an earlier one. A prop row without an id lands under 0,
// which a request cannot reach because its ids start at 1.
PropTables ReadTables(const std::string& dir) {
    PropTables t;
    for (const json::value& row : ReadTable(dir, "PropData"))
        if (row.is_object())
            t.props[Int32(row.as_object(), "id")] = {Int32(row.as_object(), "propType", -1), Ints(row.as_object(), "useParams")};
    for (const json::value& row : ReadTable(dir, "CharacterConfig"))
        if (row.is_object())
            t.characters[Int32(row.as_object(), "id")] = {Int32(row.as_object(), "rarity"), Int32(row.as_object(), "career")};
    // The four tables share one map, so an id must be unique across them; the digit above the
    // hundred thousands tells the classes apart later. A row without a rank counts as first rank.
    for (const char* table : {"WeaponData", "ArmorData", "OrnamentData", "ExclusiveData"})
        for (const json::value& row : ReadTable(dir, table))
            if (row.is_object())
                t.equipment[Int32(row.as_object(), "id")] = {Int32(row.as_object(), "rarity"), Int32(row.as_object(), "rank", 1)};
    for (const json::value& row : ReadTable(dir, "ManufactureLevelConfig"))
        if (row.is_object())
            t.levels.push_back({Int32(row.as_object(), "level"), Int32(row.as_object(), "unlockChapter"),
                                Int32(row.as_object(), "unlockLevel")});
    return t;
}

// The manufacture level the stored progress has reached (timelines count 100 chapters each).
int ManufactureLevel(const PropTables& t, const json::object& state) {
    std::int64_t timeline = 0;
    // The dictionary is keyed by the timeline's number as text; without an entry the timeline part
    // stays 0.
    const std::string current = std::to_string(StoredInt(state, "currentTimeline", 0));
    if (const json::value* tops = state.if_contains("timelineTopLevelDict"); tops && tops->is_object())
        timeline = StoredInt(tops->as_object(), current.c_str(), 0);
    // With 2 found in the dictionary and topChapter 5 this gives 205, the scale unlockChapter is
    // compared on.
    const std::int64_t chapter = StoredInt(state, "topChapter", 0) + 100 * timeline;
    const std::int64_t level = StoredInt(state, "topLevel", 0);
    int reached = 1;
    // The first unreached row ends the walk, so the table must ascend by chapter and then level.
    // The first row is skipped because level 1 is the floor. A row unlocking at chapter 205, level
    // 10 is reached at 205-10 but not at 205-9.
    for (std::size_t i = 1; i < t.levels.size(); ++i) {
        const auto& row = t.levels[i];
        if (chapter < row.unlockChapter || (chapter == row.unlockChapter && level < row.unlockLevel)) break;
        reached = row.level;
    }
    return reached;
}

// The pointer leads into the stored list and holds only until that list changes, so the handler
// reads the count from it before anything is stored.
json::object* HeldProp(json::object& state, int id) {
    for (json::value& item : ItemList(state, PROP))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == id) return &item.as_object();
    return nullptr;
}

// The caller checked the count.
void TakeProps(json::object& state, int id, std::int64_t count) {
    json::array& list = ItemList(state, PROP);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->is_object() && StoredInt(it->as_object(), "id", 0) == id) {
            const std::int64_t left = StoredInt(it->as_object(), "count", 0) - count;
            // Taking 180 of 200 leaves an entry of 20; taking 180 of 180 removes the entry, so no
            // prop stays listed at 0.
            if (left > 0) it->as_object()["count"] = left;
            else list.erase(it);
            // The erase above invalidates the iterator, so the loop must not go on.
            return;
        }
}

// Negative when the roster already exceeds the capacity, which is why callers test for less than 1
// and not for 0.
std::int64_t FreeSlots(const json::object& state) {
    const json::value* roster = state.if_contains("characterDatas");
    const std::int64_t held = roster && roster->is_array() ? static_cast<std::int64_t>(roster->as_array().size()) : 0;
    return StoredInt(state, "memberCapacity", INIT_MEMBER_CAPACITY) - held;
}

// Makes characters and equipment and stores them in the player's state. It keeps references only,
// so it must not outlive the call whose state it was given.
class Maker {
public:
    Maker(const PropTables& t, std::mt19937_64& random, json::object& state) : m_T(t), m_Random(random), m_State(state) {}

    json::object Member(int id) {
        // Throws for an unknown id; callers pass ids taken from the character table or checked
        // against it.
        const auto [rarity, career] = m_T.characters.at(id);
        json::object member{{"uuid", Uuid()},        {"id", id},         {"level", 1},
                            {"rarity", rarity},      {"career", career}, {"equipments", json::array(6)}};
        // A member dismissed on arrival is still returned for the answer but does not enter the
        // roster.
        if (DismissOnArrival(m_State, rarity)) return member;
        json::value& roster = m_State["characterDatas"];
        (roster.is_array() ? roster.as_array() : roster.emplace_array()).push_back(member);
        return member;
    }
    json::object Piece(int id) {
        // Indexed by id / 100000: an id of 300001 gives 3, OrnamentData. The empty entries hold
        // places for numbers that are not equipment, and the same number chooses the item list
        // below.
        static constexpr const char* CLASSES[] = {"", "WeaponData", "ArmorData", "OrnamentData", "", "", "ExclusiveData"};
        const auto [rarity, rank] = m_T.equipment.at(id);
        json::object piece{{"$type", CLASSES[id / 100000]}, {"id", id}, {"uuid", Uuid()}, {"rarity", rarity}, {"rank", rank}};
        ItemList(m_State, id / 100000).push_back(piece);
        return piece;
    }
    // The list must not be empty, since the size is the divisor; Yield returns none for an empty
    // pool before it gets here.
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[m_Random() % from.size()];
    }

private:
    std::string Uuid() {
        static constexpr char HEX[] = "0123456789abcdef";
        std::string uuid;
        for (int i = 0; i < 32; ++i) uuid.push_back(HEX[m_Random() % 16]);
        return uuid;
    }

    const PropTables& m_T;
    std::mt19937_64& m_Random;
    json::object& m_State;
};

// What `uses` of a prop of `row` yield, stored with the player; none for a row that gives nothing.
std::optional<json::value> Yield(const PropTables& t, const PropRow& row, std::int64_t uses, int rank, Maker& make,
                                 json::object& state) {
    // For kinds whose first parameter is an amount: 500 with 3 uses gives 1500. A negative
    // parameter counts as 0, which keeps the casts to unsigned below valid.
    const std::int64_t amount = row.params.empty() ? 0 : std::max(0, row.params[0]) * uses;
    switch (row.kind) {
        case GENERAL_INTELLIGENCE:
        case NAMED_INTELLIGENCE: {
            std::vector<int> pool;
            // General intelligence draws from the whole character table; named intelligence gets a
            // pool of the one id in its first parameter, or an empty pool if the table lacks it.
            for (const auto& [id, _] : t.characters)
                if (row.kind == GENERAL_INTELLIGENCE || (!row.params.empty() && id == row.params[0])) pool.push_back(id);
            if (pool.empty()) return std::nullopt;
            json::array members;
            for (std::int64_t i = 0; i < uses; ++i) members.push_back(make.Member(make.Pick(pool)));
            return members;
        }
        case GOLD:
        case TRAINING_BOOK: {
            const char* key = row.kind == GOLD ? "gold" : "expBook";
            // Gold and books are kept as decimal text and added as such, and the answer is text
            // too: the amount gained, not the new total.
            state[key] = AddDecimal(CounterText(state, key), static_cast<std::uint64_t>(amount));
            return json::string(std::to_string(amount));
        }
        case UNPURIFIED_CRYSTAL: {
            // Crystals are a number, not text, so total and answer are each capped at the 32-bit
            // maximum. The answer is again the gain alone.
            const std::int64_t total =
                std::min<std::int64_t>(INT32_MAX, StoredInt(state, "unpurifiedSpaceTimeCrystal", 0) + amount);
            state["unpurifiedSpaceTimeCrystal"] = total;
            return json::value(std::min<std::int64_t>(INT32_MAX, amount));
        }
        case MATERIAL_BOX:
        case CAREER_PROOF_BOX: {
            json::array items;
            // Each listed material is given once per use, so ids 400001 and 400002 with 3 uses
            // give 3 of both.
            for (const int id : row.params) {
                StackItem(state, id, uses, "MaterialData");
                items.push_back(json::object{{"$type", "MaterialData"}, {"id", id}, {"count", uses}});
            }
            if (items.empty()) return std::nullopt;
            return items;
        }
        case RANDOM_EQUIPMENT:
        case EXCLUSIVE_BOX:
        case SUIT_BOX: {
            std::vector<int> pool;
            if (row.kind == RANDOM_EQUIPMENT) {
                // First-rank pieces up to the manufacture level's rarity, the lowest rarity at least.
                int lowest = INT32_MAX;
                // A first pass finds the lowest rarity among first-rank weapons, armor and
                // ornaments, so that a low request still has something to draw. With rarities from
                // 2 up, a request of 1 is raised to 2. The requested rank is compared with rarity
                // (look.first), not with the piece's own rank (look.second).
                for (const auto& [id, look] : t.equipment)
                    if (look.second == 1 && id / 100000 <= 3) lowest = std::min(lowest, look.first);
                for (const auto& [id, look] : t.equipment)
                    if (look.second == 1 && id / 100000 <= 3 && look.first <= std::max(rank, lowest)) pool.push_back(id);
            } else {
                // Ids missing from the equipment tables are dropped, since Piece would throw on
                // them. An id listed twice stays twice in the pool and is drawn twice as often.
                for (const int id : row.params)
                    if (t.equipment.contains(id)) pool.push_back(id);
            }
            if (pool.empty()) return std::nullopt;
            json::array pieces;
            for (std::int64_t i = 0; i < uses; ++i) pieces.push_back(make.Piece(make.Pick(pool)));
            return pieces;
        }
        case SUPPLY_BOX: {
            // useParams: reward type, item id and count of one use, repeated.
            json::array rewards;
            // The bound needs a whole triple, so 7 parameters give two rewards and the last one is
            // ignored.
            for (std::size_t i = 0; i + 2 < row.params.size(); i += 3) {
                const int type = row.params[i], item = row.params[i + 1];
                const std::int64_t count = std::max(0, row.params[i + 2]) * uses;
                if (type == 0) state["gold"] = AddDecimal(CounterText(state, "gold"), static_cast<std::uint64_t>(count));
                else if (type == 1) state["snowFoxBadge"] = StoredInt(state, "snowFoxBadge", 0) + count;
                else if (type == 2) state["expBook"] = AddDecimal(CounterText(state, "expBook"), static_cast<std::uint64_t>(count));
                else if (type == 4) StackItem(state, item, count, "MaterialData");
                else return std::nullopt;
                rewards.push_back(json::object{{"rewardType", type}, {"itemId", item}, {"rarity", 0}, {"count", count}});
            }
            if (rewards.empty()) return std::nullopt;
            return json::object{{"rewards", std::move(rewards)}, {"itemDatas", json::array()}};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

void EntryService::RegisterProps(const std::string& configDir) {
    // Shared pointers, because the handler keeps using the tables and the generator after this
    // method has returned, and successive calls must advance the same generator.
    auto tables = std::make_shared<const PropTables>(ReadTables(configDir));
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    RegisterEdit("warehouse", "useProp", [tables, random](const json::object& p, json::object& state) -> std::string {
        const std::optional<std::int64_t> id = IntIn(p, "id", 1, MAX_ID);
        if (!id) return BadParameter("id");
        const auto row = tables->props.find(static_cast<int>(*id));
        if (row == tables->props.end()) return Refuse(NOT_A_PROP);
        const int kind = row->second.kind;
        json::object* held = HeldProp(state, static_cast<int>(*id));
        // A prop that is not held, or a negative stored count, becomes 0 and is refused as too few
        // below.
        const std::int64_t count = held ? std::max<std::int64_t>(0, StoredInt(*held, "count", 0)) : 0;
        Maker make(*tables, *random, state);

        if (kind == MEMBER_CHOICE_BOX) {
            // One box per call, so a count or rank is rejected even when its value would be
            // harmless.
            if (p.contains("count") || p.contains("equipmentRank")) return BadParameter("count");
            const std::optional<std::int64_t> target = IntIn(p, "targetId", 1, MAX_ID);
            const std::vector<int>& offered = row->second.params;
            // The target must be among the ids the box offers, not merely an existing character.
            if (!target || std::find(offered.begin(), offered.end(), *target) == offered.end())
                return BadParameter("targetId");
            if (!tables->characters.contains(static_cast<int>(*target))) return Refuse(NOTHING_TO_GIVE);
            if (count < 1) return Refuse(NOT_ENOUGH);
            if (FreeSlots(state) < 1) return Refuse(MEMBERS_FULL);
            json::object member = make.Member(static_cast<int>(*target));
            TakeProps(state, static_cast<int>(*id), 1);
            return Ok(member);
        }

        if (p.contains("targetId")) return BadParameter("targetId");
        const std::optional<std::int64_t> uses = IntIn(p, "count", 1, MAX_USES);
        if (!uses) return BadParameter("count");
        int rank = 0;
        if (kind == RANDOM_EQUIPMENT) {
            // The upper bound comes from the player's progress: at manufacture level 4, a request
            // for 5 is a bad parameter.
            const std::optional<std::int64_t> asked = IntIn(p, "equipmentRank", 1, ManufactureLevel(*tables, state));
            if (!asked) return BadParameter("equipmentRank");
            rank = static_cast<int>(*asked);
        } else if (p.contains("equipmentRank")) {
            return BadParameter("equipmentRank");
        }
        const bool intelligence = kind == GENERAL_INTELLIGENCE || kind == NAMED_INTELLIGENCE;
        // Intelligence is used in lots of 60, so 3 uses need 180 props; for other kinds one use is
        // one prop.
        const std::int64_t needed = *uses * (intelligence ? INTELLIGENCE_PER_USE : 1);
        if (count < needed) return Refuse(NOT_ENOUGH);
        if (intelligence && FreeSlots(state) < 1) return Refuse(MEMBERS_FULL);
        std::optional<json::value> yield = Yield(*tables, row->second, *uses, rank, make, state);
        if (!yield) return Refuse(NOTHING_TO_GIVE);
        // Takes `needed`, not the number of uses, and looks the entry up again by id, so no
        // pointer has to survive what Yield stored.
        TakeProps(state, static_cast<int>(*id), needed);
        return Ok(*yield);
    });
}

}  // namespace backend
