// The driving game's repair commands of the entry service: "battle" "buyRepairTools" sells a pack of
// five repair tools for five times the tool's badge price in the material table; "warehouse"
// "removeItem" takes one repair tool, one revive device or one ad ticket the player holds. Any other id, an item
// not held or too few badges is refused and changes nothing.
#include <cstdint>
#include <map>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr int REPAIR_TOOL_ID = 409005;
constexpr int REVIVE_DEVICE_ID = 409010;
constexpr int AD_TICKET_ID = 409002;  // spent by a rewarded video
constexpr std::int64_t REPAIR_TOOL_PACK = 5;

}  // namespace

void EntryService::RegisterDrivingRepair(const std::string& configDir) {
    std::int64_t toolPrice = 0;
    for (const json::value& row : ReadTable(configDir, "MaterialData"))
        if (row.is_object() && StoredInt(row.as_object(), "id", 0) == REPAIR_TOOL_ID)
            toolPrice = StoredInt(row.as_object(), "buyPriceBadge", 0);

    RegisterEdit("battle", "buyRepairTools", [toolPrice](const json::object&, json::object& state) -> std::string {
        if (toolPrice <= 0) return Refuse("修车工具不可购买");
        const std::int64_t price = toolPrice * REPAIR_TOOL_PACK;
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < price) return Refuse(BADGES_SHORT);
        state["snowFoxBadge"] = badges - price;
        StackItem(state, REPAIR_TOOL_ID, REPAIR_TOOL_PACK, "MaterialData");
        return Ok(nullptr);
    });

    RegisterEdit("warehouse", "removeItem", [](const json::object& p, json::object& state) -> std::string {
        const auto id = IntIn(p, "id", 0, INT32_MAX);
        if (!id) return BadParameter("id");
        if (*id != REPAIR_TOOL_ID && *id != REVIVE_DEVICE_ID && *id != AD_TICKET_ID) return Refuse("该物品不能移除");
        if (HeldCount(state, static_cast<int>(*id)) < 1) return Refuse("物品数量不足");
        TakeItems(state, static_cast<int>(*id), 1);
        return Ok(nullptr);
    });
}

}  // namespace backend
