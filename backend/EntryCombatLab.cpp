// The career upgrades of the entry service's combat lab: "member" "combatLab" with the operations
// careerRarityLevelUp (a star bought with career manuals once the career's addition level is high
// enough) and careerAdditionLevelUp (a level bought with manuals and the career's proof item), over
// the stored game state and the client's two price tables.
#include <algorithm>
#include <cstdint>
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

    RegisterEdit("member", "combatLab", [stars, levels](const json::object& p, json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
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
