// The entry service's garage: "data" "garage" with the operation systemUpgrade (a system part 0 to
// 3 raised one level below 100, paid with level x 2 + 2 of item 409016) and refit's useFeature (the
// refit page was opened), over the stored game state's garageData.
#include <algorithm>
#include <cstdint>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr int UPGRADE_ITEM_ID = 409016;
constexpr std::int64_t MAX_PART_LEVEL = 100;

std::string OperationOf(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : "";
}

std::string UpgradeSystemPart(const json::object& p, json::object& state) {
    const auto part = IntIn(p, "part", 0, 3);
    if (!part) return BadParameter("part");
    json::object& levels = ObjectMember(ObjectMember(state, "garageData"), "systemUpgradeDict");
    const std::string key = std::to_string(*part);
    const std::int64_t level = std::max<std::int64_t>(StoredInt(levels, key.c_str(), 0), 0);
    if (level >= MAX_PART_LEVEL) return Refuse("已满级");
    const std::int64_t cost = level * 2 + 2;
    if (HeldCount(state, UPGRADE_ITEM_ID) < cost) return Refuse("物品数量不足");
    TakeItems(state, UPGRADE_ITEM_ID, cost);
    levels[key] = level + 1;
    return Ok("");
}

std::string Refit(const json::object& p, json::object& state) {
    if (OperationOf(p, "action") != "useFeature") return BadParameter("action");
    ObjectMember(ObjectMember(state, "garageData"), "refitData")["isNewFeature"] = false;
    return Ok("");
}

}  // namespace

void EntryService::RegisterGarage() {
    RegisterEdit("data", "garage", [](const json::object& p, json::object& state) -> std::string {
        const std::string operation = OperationOf(p, "operation");
        if (operation == "systemUpgrade") return UpgradeSystemPart(p, state);
        if (operation == "refit") return Refit(p, state);
        return BadParameter("operation");
    });
}

}  // namespace backend
