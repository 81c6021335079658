// The limited hire, the two wish lists and the recruit treasure in the entry service. A limited hire
// is paid with limited-hire tickets or badges and drawn from the whole character table with its own
// pity (rarity 4 or more by the 20th hire) and wish guarantee (the target by the 70th); a wish may
// only name a wishable member; the treasure takes 30 points of hire experience for the next row of
// the client's treasure table. A refusal changes nothing.
#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Reads the character and treasure tables once at registration and serves four calls on the stored
// state from them: the limited hire, its wish list, the normal wish list and the recruit treasure.
// A hire checks parameters, table, room and payment in that order, and only then charges and
// draws. Each draw reads and rewrites two counters under flags, one for pity and one for the wish,
// so the ten draws of a multi hire build on each other. The limited list sets the wish that the
// draw looks up.
constexpr int LIMITED_TICKET_ID = 409040;
constexpr std::int64_t LIMITED_ONCE_COST = 200;
constexpr int MULTI_TIMES = 10;
constexpr std::int64_t START_CAPACITY = 60;
// Counts the hire being made, so the draw compares the stored counter with one less: 19 hires
// without a rarity 4 or 5 force one on the 20th, and 69 without the wish force the wish on the
// 70th.
constexpr std::int64_t PITY_TIMES = 20;
constexpr std::int64_t LIMITED_WISH_TIMES = 70;
constexpr int PITY_RARITY = 4;
constexpr std::int64_t TREASURE_EXP = 30;
constexpr std::int64_t MAX_ID = 99999999;
// Limited draws reach rarity 5; weights in percent by rarity - 1.
constexpr std::array<int, 5> LIMITED_WEIGHTS{35, 35, 22, 6, 2};
// Normal wishes aim at the top rarity of the normal hire, limited ones at rarity 4 and 5.
constexpr int NORMAL_WISH_RARITY = 4;

constexpr const char* NOTHING_TO_HIRE = "没有可招募的队员";
constexpr const char* TICKETS_OR_BADGES_SHORT = "雪狐徽章余额不足";
constexpr const char* CAPACITY_FULL = "队员已满";
constexpr const char* NOT_WISHABLE = "该队员不可设为心愿";
constexpr const char* TREASURE_EXP_SHORT = "招募经验不足";
constexpr const char* NO_TREASURE = "没有招募宝箱奖励";

struct Character {
    int id = 0;
    int rarity = 0;
    std::int64_t career = 0;
};

struct LimitedTables {
    std::vector<Character> characters;  // in table order
    std::vector<std::vector<EntryService::RewardRow>> treasure;

    // The pointer leads into characters and holds as long as the vector is not changed; null means
    // the id is not in the table.
    const Character* Find(int id) const {
        auto it = std::find_if(characters.begin(), characters.end(), [id](const Character& c) { return c.id == id; });
        return it == characters.end() ? nullptr : &*it;
    }
    // Ids come out in table order. The limited list takes rarity 4 and 5, the normal one exactly
    // 4, so a rarity 5 member is refused as a normal wish.
    std::vector<int> Wishable(bool limited) const {
        std::vector<int> ids;
        for (const Character& c : characters)
            if (limited ? c.rarity >= NORMAL_WISH_RARITY : c.rarity == NORMAL_WISH_RARITY) ids.push_back(c.id);
        return ids;
    }
};

LimitedTables ReadLimitedTables(const std::string& configDir) {
    LimitedTables tables;
    for (const json::value& row : ReadTable(configDir, "CharacterConfig")) {
        if (!row.is_object()) throw std::runtime_error("table CharacterConfig: a row is no object");
        const json::object& o = row.as_object();
        const std::int64_t id = StoredInt(o, "id", 0), rarity = StoredInt(o, "rarity", 0);
        // The draw uses rarity - 1 as an index into five-element arrays, so a rarity outside 1 to
        // 5 must stop the loading here.
        if (id <= 0 || id > MAX_ID || rarity < 1 || rarity > 5)
            throw std::runtime_error("table CharacterConfig: bad id or rarity");
        tables.characters.push_back({static_cast<int>(id), static_cast<int>(rarity), StoredInt(o, "career", 0)});
    }
    for (const json::value& row : ReadTable(configDir, "HireTreasureConfig")) {
        if (!row.is_object()) throw std::runtime_error("table HireTreasureConfig: a row is no object");
        tables.treasure.push_back(TableRewards(row.as_object(), "HireTreasureConfig"));
    }
    return tables;
}

// The list number is the id divided by 100000, so 409040 is looked up in list 4. The first
// matching item decides, and a negative count is read as 0.
std::int64_t HeldTickets(json::object& state) {
    for (const json::value& item : ItemList(state, LIMITED_TICKET_ID / 100000))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == LIMITED_TICKET_ID)
            return std::max<std::int64_t>(0, StoredInt(item.as_object(), "count", 0));
    return 0;
}

// A missing roster counts as empty. The hire asks once per call, so one free place is enough for a
// ten hire: 59 of 60 passes.
bool RosterHasRoom(json::object& state) {
    const json::value* roster = state.if_contains("characterDatas");
    const std::size_t held = roster && roster->is_array() ? roster->as_array().size() : 0;
    return static_cast<std::int64_t>(held) < StoredInt(state, "memberCapacity", START_CAPACITY);
}

// One limited member into the roster; the limited counters move as the client moves them.
json::object DrawLimited(const LimitedTables& tables, std::mt19937_64& random, json::object& state) {
    json::object& flags = ObjectMember(state, "flags");
    const std::int64_t pity = StoredInt(flags, "limitedHireCount", 0);
    const std::int64_t wishCount = StoredInt(flags, "limitedLimitCount", 0);
    const int wish = static_cast<int>(StoredInt(state, "limitedHireId", 0));
    const Character* drawn = nullptr;
    // The due wish bypasses the rarity roll. If the stored id is not in the table, Find gives null
    // and the ordinary draw below takes over.
    if (wish != 0 && wishCount >= LIMITED_WISH_TIMES - 1) drawn = tables.Find(wish);
    if (!drawn) {
        const int lowest = pity >= PITY_TIMES - 1 ? PITY_RARITY : 1;
        // Only rarities that occur in the table and reach the lowest allowed one get a weight,
        // each added once, so the roll cannot land on an empty pool. With all five present the
        // total is 100, under pity 6 + 2 = 8.
        std::array<int, 5> weights{};
        int total = 0;
        for (const Character& c : tables.characters)
            if (c.rarity >= lowest && weights[static_cast<std::size_t>(c.rarity - 1)] == 0)
                total += weights[static_cast<std::size_t>(c.rarity - 1)] = LIMITED_WEIGHTS[static_cast<std::size_t>(c.rarity - 1)];
        int roll = static_cast<int>(random() % static_cast<std::uint64_t>(total));
        // Walks up the rarities, taking off each weight passed. Out of 100, a roll of 71 leaves
        // 36, then 1, which is below 22, so rarity 3; under pity a roll of 6 passes three zero
        // weights and the 6 and gives rarity 5.
        int rarity = 1;
        while (roll >= weights[static_cast<std::size_t>(rarity - 1)]) roll -= weights[static_cast<std::size_t>(rarity++ - 1)];
        std::vector<const Character*> pool;
        for (const Character& c : tables.characters)
            if (c.rarity == rarity) pool.push_back(&c);
        drawn = pool[random() % pool.size()];
    }
    // A rarity 4 or 5 ends the pity run, a guaranteed wish included. The wish counter returns to 0
    // only on the wished member; ids are positive, so without a wish it goes up on every draw.
    // Both are written before the roster is touched, as a key added to state may move what flags
    // refers to.
    flags["limitedHireCount"] = drawn->rarity < PITY_RARITY ? pity + 1 : 0;
    flags["limitedLimitCount"] = drawn->id == wish ? 0 : wishCount + 1;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) uuid.push_back(HEX[random() % 16]);
    json::object member{{"uuid", uuid},           {"id", drawn->id},         {"level", 1},
                        {"rarity", drawn->rarity}, {"career", drawn->career}, {"equipments", json::array(6)}};
    // When this returns true the member is not added to the roster, yet the caller still gets it
    // for the reply and the counters above have already moved.
    if (DismissOnArrival(state, drawn->rarity)) return member;
    json::value& roster = state["characterDatas"];
    (roster.is_array() ? roster.as_array() : roster.emplace_array()).push_back(member);
    return member;
}

// The operations of a wish list: its wishable ids, the stored wish, and a change of it.
std::string WishList(const json::object& p, json::object& state, const LimitedTables& tables, bool limited) {
    const json::value* operation = p.if_contains("operation");
    const std::string op = operation && operation->is_string() ? std::string(operation->as_string()) : std::string();
    const char* field = limited ? "limitedHireId" : "hireWishlistId";
    const std::vector<int> wishable = tables.Wishable(limited);
    if (op == "fetchAvailableIds") {
        if (p.contains("id")) return BadParameter("id");
        return Ok(json::value_from(wishable));
    }
    // The normal list has no such operation and falls through to the refusal of an unknown one.
    if (op == "fetchCurrentID" && limited) {
        if (p.contains("id")) return BadParameter("id");
        return Ok(StoredInt(state, field, 0));
    }
    if (op != "updateSelf") return BadParameter("operation");
    const std::optional<std::int64_t> id = IntIn(p, "id", limited ? 1 : 0, MAX_ID);
    if (!id) return BadParameter("id");
    // 0 clears the normal wish; the limited one is only ever changed to a member.
    if (*id != 0 && std::find(wishable.begin(), wishable.end(), *id) == wishable.end()) return Refuse(NOT_WISHABLE);
    // Only the id changes; the count towards the guarantee carries over to the new wish.
    state[field] = *id;
    return Ok(*id);
}

}  // namespace

void EntryService::RegisterLimitedHire(const std::string& configDir) {
    // The handlers outlive this call, so they share the tables and the random engine through
    // shared pointers.
    auto tables = std::make_shared<const LimitedTables>(ReadLimitedTables(configDir));
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    // The limited ten's discount of the logistics services, as the client prices the ten.
    auto logistics = std::make_shared<const json::array>(ReadTable(configDir, "LogisticsServiceConfig"));
    RegisterEdit("member", "limitedHire", [tables, random, logistics](const json::object& p, json::object& state) {
        bool multi = false;
        // The flag is either absent or true; an explicit false is refused as a bad parameter.
        if (const json::value* v = p.if_contains("isMulti")) {
            if (!v->is_bool() || !v->as_bool()) return BadParameter("isMulti");
            multi = true;
        }
        for (const auto& [key, value] : p)
            if (key != "command" && key != "isMulti") return BadParameter(std::string(key).c_str());
        if (tables->characters.empty()) return Refuse(NOTHING_TO_HIRE);
        if (!RosterHasRoom(state)) return Refuse(CAPACITY_FULL);
        const int times = multi ? MULTI_TIMES : 1;
        // Ten singles' price, tickets or badges alone.
        if (HeldTickets(state) >= times) {
            TakeItems(state, LIMITED_TICKET_ID, times);
        } else {
            const std::int64_t price = multi ? Discounted(LIMITED_ONCE_COST * times, TenDrawDiscount(state, *logistics))
                                             : LIMITED_ONCE_COST;
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            if (badges < price) return Refuse(TICKETS_OR_BADGES_SHORT);
            state["snowFoxBadge"] = badges - price;
        }
        if (!multi) return Ok(DrawLimited(*tables, *random, state));
        json::array members;
        for (int i = 0; i < times; ++i) members.push_back(DrawLimited(*tables, *random, state));
        return Ok(members);
    });
    RegisterEdit("member", "limitedList", [tables](const json::object& p, json::object& state) {
        return WishList(p, state, *tables, true);
    });
    RegisterEdit("member", "wishlist", [tables](const json::object& p, json::object& state) {
        return WishList(p, state, *tables, false);
    });
    RegisterEdit("treasure", "hire", [tables](const json::object& p, json::object& state) {
        for (const auto& [key, value] : p)
            if (key != "command") return BadParameter(std::string(key).c_str());
        // Must come before the index is worked out, as the clamp and the modulo below need at
        // least one row.
        if (tables->treasure.empty()) return Refuse(NO_TREASURE);
        const std::int64_t exp = StoredInt(state, "hireExp", 0);
        if (exp < TREASURE_EXP) return Refuse(TREASURE_EXP_SHORT);
        json::object& flags = ObjectMember(state, "flags");
        const std::int64_t rows = static_cast<std::int64_t>(tables->treasure.size());
        // A stored index beyond the table is pulled back to the last row. With 3 rows, 7 becomes
        // 2, and after that row the next index is (2 + 1) % 3 = 0, so the table starts over.
        const std::int64_t index = std::clamp<std::int64_t>(StoredInt(flags, "hireTreasureIndex", 0), 0, rows - 1);
        json::array granted = Credit(tables->treasure[static_cast<std::size_t>(index)], state);
        state["hireExp"] = exp - TREASURE_EXP;
        flags["hireTreasureIndex"] = (index + 1) % rows;
        return Ok(granted);
    });
}

}  // namespace backend
