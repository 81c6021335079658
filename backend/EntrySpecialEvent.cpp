// The entry service's "battle" "specialEventStartRepeatMode": the stored special-event record enters
// repeat mode once every box of the normal reward table is open; its received rewards are emptied.
// ("uploadSpecialEventData" is served with the driving game's commands.)
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Keeps eventId and index within the non-negative 32-bit range.
constexpr std::int64_t SPECIAL_EVENT_MAX_ID = std::numeric_limits<std::int32_t>::max();
constexpr const char* REPEAT_MODE_ON = "重复模式已开启";
constexpr const char* REWARDS_LEFT = "还有未领取的宝箱奖励";

using SpecialEventRows = std::set<std::pair<std::int64_t, std::int64_t>>;

// A malformed row stops the load instead of being skipped: a dropped row would be one box fewer to
// ask for, and repeat mode could open too early.
SpecialEventRows ReadSpecialEventRows(const std::string& configDir) {
    SpecialEventRows rows;
    for (const json::value& v : ReadTable(configDir, "SpecialEventRewardConfig")) {
        if (!v.is_object()) throw std::runtime_error("table SpecialEventRewardConfig: a row is no object");
        const auto event = IntIn(v.as_object(), "eventId", 0, SPECIAL_EVENT_MAX_ID);
        const auto index = IntIn(v.as_object(), "index", 0, SPECIAL_EVENT_MAX_ID);
        if (!event || !index) throw std::runtime_error("table SpecialEventRewardConfig: eventId or index is out of range");
        rows.emplace(*event, *index);
    }
    return rows;
}

// Each table row must appear as its index in the list stored under its event number. With rows
// (3,0) and (3,1), {"3": [1, 0]} passes and {"3": [0]} does not. Extra entries in the record are
// ignored.
bool AllSpecialEventRowsReceived(const SpecialEventRows& rows, const json::object& record) {
    const json::value* received = record.if_contains("receivedRewardsDict");
    // Without a usable record nothing counts as received, which suffices only when the table has
    // no rows.
    if (!received || !received->is_object()) return rows.empty();
    for (const auto& [event, index] : rows) {
        const json::value* list = received->as_object().if_contains(std::to_string(event));
        if (!list || !list->is_array()) return false;
        bool found = false;
        // The kind is tested first because as_int64 throws on other kinds, so an index stored as a
        // string or a double does not count.
        for (const json::value& v : list->as_array()) found = found || (v.is_int64() && v.as_int64() == index);
        if (!found) return false;
    }
    return true;
}

}  // namespace

void EntryService::RegisterSpecialEvent(const std::string& configDir, const std::string& fixtureDir) {
    (void)fixtureDir;
    const SpecialEventRows rows = ReadSpecialEventRows(configDir);
    // The rows are captured by value, since the handler runs after this function has returned.
    RegisterEdit("battle", "specialEventStartRepeatMode", [rows](const json::object&, json::object& state) -> std::string {
        json::object& record = ObjectMember(state, "specialEventData");
        const json::value* mode = record.if_contains("repeatModeOn");
        // Tested before the rewards: once the mode is on the received list has been emptied, so a
        // second call would otherwise be told that boxes are left. A missing or non-boolean flag
        // counts as off.
        if (mode && mode->is_bool() && mode->as_bool()) return Refuse(REPEAT_MODE_ON);
        if (!AllSpecialEventRowsReceived(rows, record)) return Refuse(REWARDS_LEFT);
        record["repeatModeOn"] = true;
        // Replaced by an empty object, which drops the claims the check above relied on.
        record["receivedRewardsDict"] = json::object();
        return Ok("");
    });
}

}  // namespace backend
