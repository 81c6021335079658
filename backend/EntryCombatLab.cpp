// The entry service's combat lab: "member" "combatLab" with the operations careerRarityLevelUp (a
// star bought with career manuals once the career's addition level is high enough),
// careerAdditionLevelUp (a level bought with manuals and the career's proof item), levelUp (a lab
// level bought with combat data) and receiveCombatData (the combat data due for the highest
// rarities reached), over the stored game state and the client's tables.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t MANUAL_ID = 409003;
constexpr std::int64_t COMBAT_DATA_ID = 409015;
constexpr std::int64_t FIRST_YIELDING_RARITY = 4;  // characters of a lower base rarity never yield
constexpr std::int64_t ITEM_TYPE_DIVISOR = 100000;

struct StarRow {
    std::int64_t careerAdditionLevel = 0;
    std::int64_t cost = 0;
};
struct AdditionRow {
    std::int64_t manualCost = 0;
    std::int64_t proofCost = 0;
};

// Base careers are 101, 201, ..., 901.
bool IsBaseCareer(std::int64_t career) { return career % 100 == 1 && career / 100 >= 1 && career / 100 <= 9; }

// The proof item a base career pays its addition levels with.
std::int64_t ProofOf(std::int64_t career) {
    switch (career / 100) {
        case 1:
        case 4:
        case 5:
            return 409007;
        case 2:
        case 3:
        case 7:
            return 409008;
        default:
            return 409009;
    }
}

std::int64_t Held(json::object& state, std::int64_t id) {
    std::int64_t held = 0;
    for (const json::value& item : ItemList(state, id / ITEM_TYPE_DIVISOR))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == id)
            held += std::max<std::int64_t>(StoredInt(item.as_object(), "count", 0), 0);
    return held;
}

// Takes `count` of item `id`, which the caller checked is held; an emptied entry goes, as the
// client's warehouse drops it.
void Take(json::object& state, std::int64_t id, std::int64_t count) {
    json::array& list = ItemList(state, id / ITEM_TYPE_DIVISOR);
    for (auto it = list.begin(); it != list.end() && count > 0;) {
        if (!it->is_object() || StoredInt(it->as_object(), "id", 0) != id) {
            ++it;
            continue;
        }
        const std::int64_t has = std::max<std::int64_t>(StoredInt(it->as_object(), "count", 0), 0);
        const std::int64_t taken = std::min(has, count);
        count -= taken;
        if (has == taken) {
            it = list.erase(it);
        } else {
            it->as_object()["count"] = has - taken;
            ++it;
        }
    }
}

std::int64_t LevelIn(json::object& state, const char* dict, std::int64_t career) {
    return std::max<std::int64_t>(StoredInt(ObjectMember(state, dict), std::to_string(career).c_str(), 0), 0);
}

// Combat data for reaching rarity k: 1 up to 5, then 2k - 10.
std::int64_t CombatDataOf(std::int64_t k) { return k <= 5 ? 1 : 2 * k - 10; }

// The lab's level bought with the cost of the row at the current level.
std::string LevelUpLab(const std::vector<std::int64_t>& costs, json::object& state) {
    const std::int64_t level = std::max<std::int64_t>(StoredInt(state, "combatLabLevel", 0), 0);
    if (level >= std::ssize(costs)) return Refuse("已满级");
    const std::int64_t cost = costs[static_cast<std::size_t>(level)];
    if (Held(state, COMBAT_DATA_ID) < cost) return Refuse("所需材料不足");
    Take(state, COMBAT_DATA_ID, cost);
    state["combatLabLevel"] = level + 1;
    return Ok("");
}

// Credits the combat data due for every character of base rarity 4 or more whose highest rarity is
// above the one already credited (3 when none was), and marks it credited.
std::string ReceiveCombatData(const std::map<std::int64_t, std::int64_t>& baseRarities, json::object& state) {
    json::object& flags = ObjectMember(state, "flags");
    const json::object records = ObjectMember(flags, "memberRecordDict");
    json::object& received = ObjectMember(flags, "combatDataReceivedDict");
    std::int64_t total = 0;
    for (const auto& [key, value] : records) {
        std::int64_t id = 0;
        try {
            id = std::stoll(std::string(key));
        } catch (const std::exception&) {
            continue;
        }
        const auto base = baseRarities.find(id);
        if (base == baseRarities.end() || base->second < FIRST_YIELDING_RARITY || !value.is_int64()) continue;
        const std::int64_t reached = value.as_int64();
        std::int64_t credited = StoredInt(received, std::string(key).c_str(), 0);
        if (credited <= 0) credited = FIRST_YIELDING_RARITY - 1;
        if (reached <= credited) continue;
        for (std::int64_t k = credited + 1; k <= reached; ++k) total += CombatDataOf(k);
        received[key] = reached;
    }
    if (total == 0) return Refuse("暂无可领取的作战数据");
    StackItem(state, static_cast<int>(COMBAT_DATA_ID), total, "MaterialData");
    // The client shows the reply's message as its hint.
    return json::serialize(json::object{{"code", 1}, {"msg", "领取成功"}, {"data", ""}});
}

}  // namespace

void EntryService::RegisterCombatLab(const std::string& configDir) {
    std::vector<StarRow> stars;
    for (const json::value& row : ReadTable(configDir, "CareerRarityConfig"))
        if (row.is_object())
            stars.push_back(
                {StoredInt(row.as_object(), "careerAdditionLevel", 0), StoredInt(row.as_object(), "cost", 0)});
    std::vector<AdditionRow> levels;
    for (const json::value& row : ReadTable(configDir, "CareerAdditionLevelUpConfig"))
        if (row.is_object())
            levels.push_back({StoredInt(row.as_object(), "manualCost", 0), StoredInt(row.as_object(), "proofCost", 0)});

    std::vector<std::int64_t> labCosts;
    for (const json::value& row : ReadTable(configDir, "CombatLabLevelUpConfig"))
        if (row.is_object()) labCosts.push_back(std::max<std::int64_t>(StoredInt(row.as_object(), "cost", 0), 0));
    std::map<std::int64_t, std::int64_t> baseRarities;
    for (const json::value& row : ReadTable(configDir, "CharacterConfig"))
        if (row.is_object()) baseRarities[StoredInt(row.as_object(), "id", 0)] = StoredInt(row.as_object(), "rarity", 1);

    RegisterEdit("member", "combatLab", [stars, levels, labCosts, baseRarities](const json::object& p,
                                                                               json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        if (operation == "levelUp") return LevelUpLab(labCosts, state);
        if (operation == "receiveCombatData") return ReceiveCombatData(baseRarities, state);
        if (operation != "careerRarityLevelUp" && operation != "careerAdditionLevelUp")
            return BadParameter("operation");
        const auto career = IntIn(p, "career", 101, 901);
        if (!career || !IsBaseCareer(*career)) return BadParameter("career");
        const std::string key = std::to_string(*career);
        const std::int64_t addition = LevelIn(state, "careerAdditionDict", *career);
        const std::int64_t manuals = Held(state, MANUAL_ID);
        if (operation == "careerRarityLevelUp") {
            const std::int64_t star = LevelIn(state, "careerRarityDict", *career);
            if (star >= static_cast<std::int64_t>(stars.size())) return Refuse("已满级");
            const StarRow& next = stars[static_cast<std::size_t>(star)];
            if (addition < next.careerAdditionLevel) return Refuse("职业增幅等级不足");
            if (manuals < next.cost) return Refuse("所需材料不足");
            Take(state, MANUAL_ID, next.cost);
            ObjectMember(state, "careerRarityDict")[key] = star + 1;
            return Ok("");
        }
        if (addition >= static_cast<std::int64_t>(levels.size())) return Refuse("已满级");
        const AdditionRow& next = levels[static_cast<std::size_t>(addition)];
        const std::int64_t proof = ProofOf(*career);
        if (manuals < next.manualCost || Held(state, proof) < next.proofCost) return Refuse("所需材料不足");
        Take(state, MANUAL_ID, next.manualCost);
        Take(state, proof, next.proofCost);
        ObjectMember(state, "careerAdditionDict")[key] = addition + 1;
        return Ok("");
    });
}

}  // namespace backend
