// The member upkeep commands of "member" in the entry service: buying four more member slots, the
// level a client gained locally and the six equipment slots it changed. Each is checked against the
// stored state (the member and pieces must be the player's and fit their slots, the level within the member's top level,
// the gold and training books enough for every level passed); a refusal changes nothing.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;
using Big = boost::multiprecision::cpp_int;

namespace {

constexpr std::int64_t INIT_MEMBER_CAPACITY = 60;
constexpr std::int64_t EXPAND_STEP = 4;
constexpr std::int64_t MAX_LEVEL = 300;
constexpr std::size_t SLOT_COUNT = 6;
// The item type (the id's leading digit) each slot takes: two weapons, helmet and armour, ornament, exclusive.
constexpr std::array<std::int64_t, SLOT_COUNT> SLOT_ITEM_TYPES{1, 1, 2, 2, 3, 6};
constexpr std::size_t HELMET_SLOT = 2;
constexpr std::size_t ARMOR_SLOT = 3;
constexpr std::size_t EXCLUSIVE_SLOT = 5;
constexpr std::int64_t FIRST_HELMET_TYPE = 3;
constexpr std::int64_t LAST_HELMET_TYPE = 5;

constexpr const char* NO_MEMBER = "队员不存在";
constexpr const char* LEVEL_ABOVE_TOP = "等级超过上限";
constexpr const char* LEVEL_NOT_RAISED = "等级未提升";
constexpr const char* MATERIALS_SHORT = "所需材料不足";
constexpr const char* LEVEL_SYNCHRONISED = "等级同步中";
constexpr const char* NO_LEVEL_TABLE = "没有升级消耗表";
constexpr const char* SLOT_COUNT_WRONG = "装备栏数量应为6";
constexpr const char* NO_PIECE = "装备不存在";
constexpr const char* PIECE_WRONG_SLOT = "装备与装备栏不符";
constexpr const char* PIECE_TWICE = "同一件装备不能穿戴两次";

// Gold and training-book cost from one level to the next, by level - 1.
struct LevelCost {
    Big gold;
    Big expBook;
};

Big TableNumber(const json::object& row, const char* key) {
    return Big(TableDecimal(row, key, "LevelUpConsumeConfig"));
}

// Bought capacity 60 to 67 costs 50 badges, each further 8 slots 50 more, at most 300; a capacity
// below 60 costs as 60 does.
std::int64_t ExpandCost(std::int64_t capacity) {
    return std::min<std::int64_t>(300, (std::max<std::int64_t>(0, capacity - INIT_MEMBER_CAPACITY) / 8) * 50 + 50);
}

std::int64_t TopLevel(std::int64_t rarity) {
    if (rarity >= 11) return 300;
    if (rarity == 10) return 240;
    return 20 * rarity + 20;
}

json::array* Roster(json::object& state) {
    json::value* roster = state.if_contains("characterDatas");
    return roster && roster->is_array() ? &roster->as_array() : nullptr;
}

json::object* FindMember(json::object& state, const json::string& uuid) {
    if (json::array* roster = Roster(state))
        for (json::value& m : *roster)
            if (m.is_object() && m.as_object().if_contains("uuid") && m.as_object().at("uuid") == uuid)
                return &m.as_object();
    return nullptr;
}

bool IsSynchronised(const json::object& state, const json::string& uuid) {
    const json::value* slots = state.if_contains("synchroMembers");
    if (!slots || !slots->is_object()) return false;
    return std::any_of(slots->as_object().begin(), slots->as_object().end(),
                       [&](const json::key_value_pair& slot) { return slot.value() == uuid; });
}

const json::string* UuidOf(const json::value& piece) {
    const json::value* uuid = piece.is_object() ? piece.as_object().if_contains("uuid") : nullptr;
    return uuid && uuid->is_string() ? &uuid->as_string() : nullptr;
}

// The member's stored slots, made six nulls when missing or malformed.
json::array& SlotsOf(json::object& member) {
    json::value& slots = member["equipments"];
    if (!slots.is_array()) slots.emplace_array();
    slots.as_array().resize(SLOT_COUNT);
    return slots.as_array();
}

// Where a stored piece of the player's is: in the warehouse list of its type or worn in a slot.
struct PieceHome {
    json::array* list = nullptr;
    std::size_t index = 0;
};

PieceHome FindPiece(json::object& state, std::int64_t type, const json::string& uuid, std::int64_t id) {
    const auto matches = [&](const json::value& piece) {
        const json::string* u = UuidOf(piece);
        return u && *u == uuid && StoredInt(piece.as_object(), "id", 0) == id;
    };
    json::array& warehouse = ItemList(state, type);
    for (std::size_t i = 0; i < warehouse.size(); ++i)
        if (matches(warehouse[i])) return {&warehouse, i};
    if (json::array* roster = Roster(state))
        for (json::value& m : *roster)
            if (m.is_object())
                if (json::value* slots = m.as_object().if_contains("equipments"); slots && slots->is_array())
                    for (std::size_t i = 0; i < slots->as_array().size(); ++i)
                        if (matches(slots->as_array()[i])) return {&slots->as_array(), i};
    return {};
}

// The requested identity of one slot: null, or an id of the slot's type and a uuid.
struct SlotRequest {
    bool empty = true;
    std::int64_t id = 0;
    json::string uuid;
};

std::optional<SlotRequest> ReadSlot(const json::value& v) {
    if (v.is_null()) return SlotRequest{};
    if (!v.is_object()) return std::nullopt;
    const std::optional<std::int64_t> id = IntIn(v.as_object(), "id", 100000, 999999);
    const json::string* uuid = UuidOf(v);
    if (!id || !uuid || uuid->empty()) return std::nullopt;
    return SlotRequest{false, *id, *uuid};
}

// What the tables say of a piece's fit beyond its item type: armour types (helmets are 3 to 5) and
// the character of exclusive gear. An empty map is a missing table, which leaves that check out.
struct FitTables {
    std::map<std::int64_t, std::int64_t> armorType;
    std::map<std::int64_t, std::int64_t> exclusiveCharacter;
};

bool FitsSlot(const FitTables& tables, std::size_t slot, std::int64_t id, std::int64_t memberId) {
    if (id / 100000 != SLOT_ITEM_TYPES[slot]) return false;
    if (slot == HELMET_SLOT || slot == ARMOR_SLOT) {
        if (tables.armorType.empty()) return true;
        const auto row = tables.armorType.find(id);
        if (row == tables.armorType.end()) return false;
        const bool helmet = row->second >= FIRST_HELMET_TYPE && row->second <= LAST_HELMET_TYPE;
        return helmet == (slot == HELMET_SLOT);
    }
    if (slot == EXCLUSIVE_SLOT && !tables.exclusiveCharacter.empty()) {
        const auto row = tables.exclusiveCharacter.find(id);
        return row != tables.exclusiveCharacter.end() && row->second == memberId;
    }
    return true;
}

std::string ApplySlots(json::object& state, json::object& member, const std::vector<SlotRequest>& wanted,
                       const FitTables& tables) {
    std::set<std::string> seen;
    const std::int64_t memberId = StoredInt(member, "id", 0);
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        if (wanted[i].empty) continue;
        if (!FitsSlot(tables, i, wanted[i].id, memberId)) return Refuse(PIECE_WRONG_SLOT);
        if (!seen.insert(std::string(wanted[i].uuid)).second) return Refuse(PIECE_TWICE);
        if (!FindPiece(state, SLOT_ITEM_TYPES[i], wanted[i].uuid, wanted[i].id).list) return Refuse(NO_PIECE);
    }
    // Every check passed: the member's pieces go back to the warehouse, then each wanted piece
    // leaves wherever it is (the warehouse or another member's slot) for its slot.
    json::array& slots = SlotsOf(member);
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        if (slots[i].is_object() && UuidOf(slots[i]))
            ItemList(state, StoredInt(slots[i].as_object(), "id", 0) / 100000).push_back(slots[i]);
        slots[i] = nullptr;
    }
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        if (wanted[i].empty) continue;
        const PieceHome home = FindPiece(state, SLOT_ITEM_TYPES[i], wanted[i].uuid, wanted[i].id);
        json::value piece = (*home.list)[home.index];
        if (home.list == &ItemList(state, SLOT_ITEM_TYPES[i]))
            home.list->erase(home.list->begin() + static_cast<std::ptrdiff_t>(home.index));
        else
            (*home.list)[home.index] = nullptr;
        slots[i] = std::move(piece);
    }
    return Ok(nullptr);
}

}  // namespace

void EntryService::RegisterMember(const std::string& configDir) {
    auto costs = std::make_shared<std::vector<LevelCost>>();
    for (const json::value& row : ReadTable(configDir, "LevelUpConsumeConfig")) {
        if (!row.is_object()) throw std::runtime_error("table LevelUpConsumeConfig: a row is no object");
        costs->push_back({TableNumber(row.as_object(), "gold"), TableNumber(row.as_object(), "expBook")});
    }

    auto fit = std::make_shared<FitTables>();
    for (const json::value& row : ReadTable(configDir, "ArmorData"))
        if (row.is_object()) fit->armorType[StoredInt(row.as_object(), "id", 0)] = StoredInt(row.as_object(), "armorType", 0);
    for (const json::value& row : ReadTable(configDir, "ExclusiveData"))
        if (row.is_object())
            fit->exclusiveCharacter[StoredInt(row.as_object(), "id", 0)] = StoredInt(row.as_object(), "characterId", 0);

    RegisterEdit("member", "expandCapacity", [](const json::object&, json::object& state) {
        const std::int64_t capacity = StoredInt(state, "memberCapacity", INIT_MEMBER_CAPACITY);
        const std::int64_t price = ExpandCost(capacity);
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < price) return Refuse(BADGES_SHORT);
        state["snowFoxBadge"] = badges - price;
        state["memberCapacity"] = capacity + EXPAND_STEP;
        return Ok(json::string(std::to_string(capacity + EXPAND_STEP)));
    });

    RegisterEdit("member", "levelUp", [costs](const json::object& p, json::object& state) {
        const json::value* uuid = p.if_contains("uuid");
        if (!uuid || !uuid->is_string() || uuid->as_string().empty()) return BadParameter("uuid");
        const std::optional<std::int64_t> newLevel = IntIn(p, "newLevel", 1, MAX_LEVEL);
        if (!newLevel) return BadParameter("newLevel");
        json::object* member = FindMember(state, uuid->as_string());
        if (!member) return Refuse(NO_MEMBER);
        if (IsSynchronised(state, uuid->as_string())) return Refuse(LEVEL_SYNCHRONISED);
        const std::int64_t level = std::max<std::int64_t>(1, StoredInt(*member, "level", 1));
        if (*newLevel > TopLevel(StoredInt(*member, "rarity", 1))) return Refuse(LEVEL_ABOVE_TOP);
        if (*newLevel <= level) return Refuse(LEVEL_NOT_RAISED);
        if (costs->empty()) return Refuse(NO_LEVEL_TABLE);
        LevelCost total;
        for (std::int64_t l = level; l < *newLevel; ++l) {
            const LevelCost& row = (*costs)[static_cast<std::size_t>(std::min<std::int64_t>(l, std::ssize(*costs)) - 1)];
            total.gold += row.gold;
            total.expBook += row.expBook;
        }
        const Big gold(CounterText(state, "gold")), books(CounterText(state, "expBook"));
        if (gold < total.gold || books < total.expBook) return Refuse(MATERIALS_SHORT);
        state["gold"] = Big(gold - total.gold).str();
        state["expBook"] = Big(books - total.expBook).str();
        (*member)["level"] = *newLevel;
        return Ok(nullptr);
    });

    RegisterEdit("member", "refreshEquipments", [fit](const json::object& p, json::object& state) {
        const json::value* uuid = p.if_contains("uuid");
        if (!uuid || !uuid->is_string() || uuid->as_string().empty()) return BadParameter("uuid");
        const json::value* equipments = p.if_contains("equipments");
        if (!equipments || !equipments->is_array()) return BadParameter("equipments");
        if (equipments->as_array().size() != SLOT_COUNT) return Refuse(SLOT_COUNT_WRONG);
        std::vector<SlotRequest> wanted;
        for (const json::value& slot : equipments->as_array()) {
            std::optional<SlotRequest> request = ReadSlot(slot);
            if (!request) return BadParameter("equipments");
            wanted.push_back(std::move(*request));
        }
        json::object* member = FindMember(state, uuid->as_string());
        if (!member) return Refuse(NO_MEMBER);
        return ApplySlots(state, *member, wanted, *fit);
    });
}

}  // namespace backend
