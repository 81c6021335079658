// The hire commands of "member" and the auto-dismiss switch of "data" in the entry service. A hire is
// checked against the stored state (a free member slot, the free-hire flags, tickets, badges or
// friendship points), drawn from the client's character table with the same pity and wish rules the
// client counts, and stored with its payment and counters; a refusal changes nothing.
#include <array>
#include <chrono>
#include <random>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::size_t MAX_TABLE_BYTES = 4 << 20;
constexpr int HIRE_TICKET_ID = 409001;
constexpr int FRIENDSHIP_POINT_ID = 409038;
constexpr std::int64_t HIRE_ONCE_COST = 200;
constexpr std::int64_t HIRE_FRIENDSHIP_COST = 10;
constexpr int MULTI_HIRE_TIMES = 10;
constexpr std::int64_t INIT_MEMBER_CAPACITY = 60;
constexpr int FALL_BACK_TIMES = 20;
constexpr int WISHLIST_FALLBACK_TIMES = 60;
constexpr int PITY_RARITY = 4;
// Hires draw rarities 1 to 4 (the pages show "1-4 stars"); weights in percent.
constexpr std::array<int, 4> RARITY_WEIGHTS{35, 35, 22, 8};

struct Pools {
    std::array<std::vector<std::pair<int, std::int64_t>>, 5> byRarity;  // (id, career) by rarity - 1
    std::map<int, std::pair<int, std::int64_t>> byId;                    // id -> (rarity, career)
};

std::int64_t IntField(const json::object& o, const char* key, std::int64_t fallback) {
    const json::value* v = o.if_contains(key);
    return v && v->is_int64() ? v->as_int64() : fallback;
}

json::array& Materials(json::object& state) {
    json::value& list = ObjectMember(state, "itemDataDict")["4"];
    return list.is_array() ? list.as_array() : list.emplace_array();
}

std::int64_t MaterialCount(json::object& state, int id) {
    for (const json::value& item : Materials(state))
        if (item.is_object() && IntField(item.as_object(), "id", 0) == id)
            return std::max<std::int64_t>(0, IntField(item.as_object(), "count", 0));
    return 0;
}

// The caller checked the count.
std::string NewUuid(std::mt19937_64& random) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string uuid;
    for (int i = 0; i < 32; ++i) uuid.push_back(HEX[random() % 16]);
    return uuid;
}

class Hirer {
public:
    Hirer(const Pools& pools, std::mt19937_64& random, json::object& state, bool counts)
        : m_Pools(pools), m_Random(random), m_State(state), m_Counts(counts) {}

    // One member, stored in the roster; the pity and wish counters move as the client moves them.
    json::object Draw() {
        const std::int64_t hireCount = IntField(Flags(), "hireCount", 0);
        const std::int64_t wishCount = IntField(Flags(), "wishlistHireCount", 0);
        const int wish = static_cast<int>(IntField(m_State, "hireWishlistId", 0));
        int id = 0;
        if (m_Counts && wish != 0 && m_Pools.byId.contains(wish) && wishCount >= WISHLIST_FALLBACK_TIMES - 1) id = wish;
        else id = Pick(m_Counts && hireCount >= FALL_BACK_TIMES - 1);
        const auto [rarity, career] = m_Pools.byId.at(id);
        if (m_Counts) {
            Flags()["hireCount"] = rarity < PITY_RARITY ? hireCount + 1 : 0;
            Flags()["wishlistHireCount"] = id == wish ? 0 : wishCount + 1;
        }
        json::object member{{"uuid", NewUuid(m_Random)}, {"id", id},        {"level", 1},
                            {"rarity", rarity},          {"career", career}, {"equipments", json::array(6)}};
        if (DismissOnArrival(m_State, rarity)) return member;
        json::value& roster = m_State["characterDatas"];
        (roster.is_array() ? roster.as_array() : roster.emplace_array()).push_back(member);
        return member;
    }

private:
    // Looked up at each use: adding a key to the state may move the values it holds.
    json::object& Flags() { return ObjectMember(m_State, "flags"); }

    int Pick(bool pity) {
        int total = 0;
        std::array<int, 4> weights{};
        for (std::size_t r = pity ? PITY_RARITY - 1 : 0; r < weights.size(); ++r)
            if (!m_Pools.byRarity[r].empty()) total += weights[r] = RARITY_WEIGHTS[r];
        int roll = static_cast<int>(m_Random() % static_cast<std::uint64_t>(total));
        std::size_t r = 0;
        while (roll >= weights[r]) roll -= weights[r++];
        const auto& pool = m_Pools.byRarity[r];
        return pool[m_Random() % pool.size()].first;
    }

    const Pools& m_Pools;
    std::mt19937_64& m_Random;
    json::object& m_State;
    const bool m_Counts;  // friendship ten hires leave the counters alone
};

// The flag when present must be true; absent is false.
std::optional<bool> TrueFlag(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    if (!v) return false;
    if (!v->is_bool() || !v->as_bool()) return std::nullopt;
    return true;
}

bool HasFreeSlot(json::object& state) {
    const json::value* roster = state.if_contains("characterDatas");
    const std::int64_t held = roster && roster->is_array() ? static_cast<std::int64_t>(roster->as_array().size()) : 0;
    return held < IntField(state, "memberCapacity", INIT_MEMBER_CAPACITY);
}

json::value Hire(Hirer& hirer, int times) {
    if (times == 1) return hirer.Draw();
    json::array members;
    for (int i = 0; i < times; ++i) members.push_back(hirer.Draw());
    return json::object{{"characterDatas", std::move(members)}, {"prop", nullptr}};
}

// The day at UTC+8, when the game's daily resets fall.
std::int64_t Today() {
    using namespace std::chrono;
    return duration_cast<days>(system_clock::now().time_since_epoch() + hours(8)).count();
}

void AddHireExp(json::object& state, std::int64_t exp) { state["hireExp"] = IntField(state, "hireExp", 0) + exp; }

}  // namespace

void EntryService::RegisterRoster(const std::string& configDir) {
    auto pools = std::make_shared<Pools>();
    // A missing table leaves the hires refused.
    if (engine::FileText file = engine::ReadRegularFile(configDir + "/CharacterConfig.json", MAX_TABLE_BYTES); file) {
        boost::system::error_code ec;
        const json::value rows = json::parse(file.text, ec);
        if (ec || !rows.is_array()) throw std::runtime_error("table CharacterConfig: not a JSON array");
        for (const json::value& row : rows.as_array()) {
            if (!row.is_object()) throw std::runtime_error("table CharacterConfig: a row is no object");
            const json::object& o = row.as_object();
            const std::int64_t id = IntField(o, "id", 0), rarity = IntField(o, "rarity", 0);
            if (id <= 0 || rarity < 1 || rarity > 5) throw std::runtime_error("table CharacterConfig: bad id or rarity");
            pools->byRarity[static_cast<std::size_t>(rarity - 1)].emplace_back(id, IntField(o, "career", 0));
            pools->byId[static_cast<int>(id)] = {static_cast<int>(rarity), IntField(o, "career", 0)};
        }
    } else if (!file.error.empty()) {
        throw std::runtime_error("table CharacterConfig: " + file.error);
    }
    auto random = std::make_shared<std::mt19937_64>(NextSeed());
    const bool drawable = !pools->byRarity[0].empty() || !pools->byRarity[1].empty() || !pools->byRarity[2].empty() ||
                          !pools->byRarity[3].empty();

    // The ten's discount of the logistics services, as the client prices the ten.
    auto logistics = std::make_shared<const json::array>(ReadTable(configDir, "LogisticsServiceConfig"));
    RegisterEdit("member", "hire", [pools, random, drawable, logistics](const json::object& p, json::object& state) {
        const std::optional<bool> isFree = TrueFlag(p, "isFree"), isMulti = TrueFlag(p, "isMulti");
        if (!isFree) return BadParameter("isFree");
        if (!isMulti || (*isFree && *isMulti)) return BadParameter("isMulti");
        if (!drawable) return Refuse(NO_CHARACTERS);
        if (!HasFreeSlot(state)) return Refuse(MEMBERS_FULL);
        json::object& flags = ObjectMember(state, "flags");
        const int times = *isMulti ? MULTI_HIRE_TIMES : 1;
        if (*isFree) {
            // Used today: the flag of a day before has been reset by the daily reset.
            const json::value* used = flags.if_contains("dailyFreeHireUsed");
            if (used && used->is_bool() && used->as_bool() && IntField(flags, "dailyFreeHireDay", -1) == Today())
                return Refuse(FREE_HIRE_USED);
            flags["dailyFreeHireUsed"] = true;
            flags["dailyFreeHireDay"] = Today();
        } else if (!*isMulti && (!flags.contains("firstHire") || flags["firstHire"] == true)) {
            flags["firstHire"] = false;
        } else if (MaterialCount(state, HIRE_TICKET_ID) >= times) {
            TakeItems(state, HIRE_TICKET_ID, times);
        } else {
            // Ten hires cost nine single prices less the ten's discount, never tickets and badges mixed.
            const std::int64_t price =
                *isMulti ? Discounted(HIRE_ONCE_COST * 9, TenDrawDiscount(state, *logistics)) : HIRE_ONCE_COST;
            const std::int64_t badges = IntField(state, "snowFoxBadge", 0);
            if (badges < price) return Refuse(BADGES_SHORT);
            state["snowFoxBadge"] = badges - price;
        }
        AddHireExp(state, times);
        Hirer hirer(*pools, *random, state, true);
        return Ok(Hire(hirer, times));
    });

    RegisterEdit("member", "fpHire", [pools, random, drawable, logistics](const json::object& p, json::object& state) {
        if (p.contains("isFree")) return BadParameter("isFree");
        const std::optional<bool> isMulti = TrueFlag(p, "isMulti");
        if (!isMulti) return BadParameter("isMulti");
        if (!drawable) return Refuse(NO_CHARACTERS);
        if (!HasFreeSlot(state)) return Refuse(MEMBERS_FULL);
        const int times = *isMulti ? MULTI_HIRE_TIMES : 1;
        const std::int64_t price =
            *isMulti ? Discounted(HIRE_FRIENDSHIP_COST * 9, TenDrawDiscount(state, *logistics)) : HIRE_FRIENDSHIP_COST;
        if (MaterialCount(state, FRIENDSHIP_POINT_ID) < price) return Refuse(FRIENDSHIP_POINTS_SHORT);
        TakeItems(state, FRIENDSHIP_POINT_ID, price);
        // A friendship ten moves neither the hire experience nor the counters.
        if (!*isMulti) AddHireExp(state, 1);
        Hirer hirer(*pools, *random, state, !*isMulti);
        return Ok(Hire(hirer, times));
    });

    RegisterEdit("data", "autoDecomposeMember", [](const json::object& p, json::object& state) {
        const json::value* on = p.if_contains("autoDecomposeMember");
        if (!on || !on->is_bool()) return BadParameter("autoDecomposeMember");
        ObjectMember(state, "flags")["autoDecomposeMember"] = on->as_bool();
        return Ok(on->as_bool());
    });

    // The one-time question about automatic dismissal has been asked; nothing else is read.
    RegisterEdit("data", "firstTimeShowAutoDecomposeMemberHint", [](const json::object& p, json::object& state) {
        if (p.size() != 1) return BadParameter("command");
        ObjectMember(state, "flags")["firstTimeShowAutoDecomposeMemberHint"] = false;
        return Ok(json::string(""));
    });
}

}  // namespace backend
