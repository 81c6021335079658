// Dismissal of members in the entry service: "member" "decomposeMember" with `idsToBeDecomosed` (the
// key is spelt so), the uuids of members of the player, each named once and free of the exclusive
// collection and the synchro slots. Members of rarity 1 are worth 100 member points; others only
// the dismissal page lists: base rarity 2 or 3 from rarity 5, base rarity 4 or more at rarity 4 or
// 5 while a member of the same character has reached 15, worth 4000 at rarity 5 from base rarity 4
// and 2000 otherwise, doubled for a rare character. A refusal changes nothing.
#include <algorithm>
#include <cstdint>
#include <map>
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

constexpr std::int64_t POINTS_4 = 2000;
constexpr std::int64_t POINTS_5 = 4000;
constexpr std::int64_t KEEPER_RARITY = 15;  // a member this high lets its character's low copies go
constexpr std::size_t MAX_DISMISSED = 200;  // one hire result or one page selection stays far below

constexpr const char* NO_MEMBER = "队员不存在";
constexpr const char* MEMBER_TWICE = "同一队员不能使用两次";
constexpr const char* NOT_DISMISSIBLE = "该队员不可遣散";
constexpr const char* IN_SYNCHRO = "时空同步占用提示";
constexpr const char* IN_COLLECTION = "专属收集占用提示";

// The thousands digit of a rare character's id is 1.
bool IsRare(std::int64_t id) { return (id / 1000) % 10 == 1; }

bool HasUuid(const json::value& member, const std::string& uuid) {
    const json::value* u = member.is_object() ? member.as_object().if_contains("uuid") : nullptr;
    return u && u->is_string() && u->as_string() == uuid;
}

bool Names(const json::value* list, const std::string& uuid) {
    auto is = [&](const json::value& v) { return v.is_string() && v.as_string() == uuid; };
    if (list && list->is_object())
        return std::any_of(list->as_object().begin(), list->as_object().end(),
                           [&](const json::key_value_pair& e) { return is(e.value()); });
    if (list && list->is_array()) return std::any_of(list->as_array().begin(), list->as_array().end(), is);
    return false;
}

bool InCollection(const json::object& state, const std::string& uuid) {
    const json::value* data = state.if_contains("exclusiveCollectData");
    return data && data->is_object() && Names(data->as_object().if_contains("memberUids"), uuid);
}

json::array& Roster(json::object& state) {
    json::value& roster = state["characterDatas"];
    return roster.is_array() ? roster.as_array() : roster.emplace_array();
}

const json::object* FindMember(json::object& state, const std::string& uuid) {
    for (const json::value& m : Roster(state))
        if (HasUuid(m, uuid)) return &m.as_object();
    return nullptr;
}

// The uuids of the call, each a non-empty string of at most 64 characters; none when malformed.
std::optional<std::vector<std::string>> ReadIds(const json::object& p) {
    const json::value* ids = p.if_contains("idsToBeDecomosed");
    if (!ids || !ids->is_array() || ids->as_array().size() > MAX_DISMISSED) return std::nullopt;
    std::vector<std::string> out;
    for (const json::value& id : ids->as_array()) {
        if (!id.is_string() || id.as_string().empty() || id.as_string().size() > 64) return std::nullopt;
        out.emplace_back(id.as_string());
    }
    return out;
}

struct Rules {
    std::map<std::int64_t, std::int64_t> baseRarities;  // character id: base rarity

    std::int64_t Base(std::int64_t id) const {
        const auto it = baseRarities.find(id);
        return it == baseRarities.end() ? 1 : it->second;
    }
    // The member points of a member, 0 when it may not be dismissed.
    std::int64_t Points(json::object& state, const json::object& member) const {
        const std::int64_t id = StoredInt(member, "id", 0), rarity = StoredInt(member, "rarity", 1);
        if (rarity == 1) return RARITY_1_MEMBER_POINTS;
        const std::int64_t base = Base(id);
        bool listed = false;
        if (base == 2 || base == 3) {
            listed = rarity >= 5;
        } else if (base >= 4 && (rarity == 4 || rarity == 5)) {
            const json::array& roster = Roster(state);
            listed = std::any_of(roster.begin(), roster.end(), [&](const json::value& m) {
                return m.is_object() && StoredInt(m.as_object(), "id", 0) == id &&
                       StoredInt(m.as_object(), "rarity", 1) >= KEEPER_RARITY;
            });
        }
        if (!listed) return 0;
        const std::int64_t points = rarity == 5 && base >= 4 ? POINTS_5 : POINTS_4;
        return IsRare(id) ? points * 2 : points;
    }
};

// The member leaves the roster; its pieces go back to the warehouse.
void Remove(json::object& state, const std::string& uuid) {
    json::array& roster = Roster(state);
    const auto it = std::find_if(roster.begin(), roster.end(), [&](const json::value& m) { return HasUuid(m, uuid); });
    json::object member = it->as_object();
    roster.erase(it);
    if (json::value* slots = member.if_contains("equipments"); slots && slots->is_array())
        for (json::value& piece : slots->as_array())
            if (piece.is_object()) ItemList(state, StoredInt(piece.as_object(), "id", 0) / 100000).push_back(piece);
}

}  // namespace

void EntryService::RegisterDismissal(const std::string& configDir) {
    Rules rules;
    for (const json::value& row : ReadTable(configDir, "CharacterConfig"))
        if (row.is_object())
            rules.baseRarities[StoredInt(row.as_object(), "id", 0)] = StoredInt(row.as_object(), "rarity", 1);

    RegisterEdit("member", "decomposeMember", [rules](const json::object& p, json::object& state) -> std::string {
        const std::optional<std::vector<std::string>> ids = ReadIds(p);
        if (!ids) return BadParameter("idsToBeDecomosed");
        std::set<std::string> seen;
        std::int64_t points = 0;
        for (const std::string& uuid : *ids) {
            if (!seen.insert(uuid).second) return Refuse(MEMBER_TWICE);
            const json::object* member = FindMember(state, uuid);
            if (!member) return Refuse(NO_MEMBER);
            if (InCollection(state, uuid)) return Refuse(IN_COLLECTION);
            if (Names(state.if_contains("synchroMembers"), uuid)) return Refuse(IN_SYNCHRO);
            const std::int64_t worth = rules.Points(state, *member);
            if (worth == 0) return Refuse(NOT_DISMISSIBLE);
            points += worth;
        }
        for (const std::string& uuid : *ids) Remove(state, uuid);
        json::array reward;
        if (points > 0) {
            StackItem(state, MEMBER_POINT_ID, points, "MaterialData");
            reward.push_back(json::object{{"$type", "MaterialData"}, {"id", MEMBER_POINT_ID}, {"count", points}});
        }
        return Ok(reward);
    });
}

}  // namespace backend
