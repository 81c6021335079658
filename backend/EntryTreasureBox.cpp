// The treasure boxes of the driving maps in the entry service: "battle" "applyTreasureBox" opens a
// special event's box (its repeat-mode row while the stored record has repeat mode on), "activity"
// "ta03" "applyTreasureBox" a travel map's box with the crystals picked on the drive. Each box opens
// once; each crystal is granted once.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t MAX_ID = std::numeric_limits<std::int32_t>::max();
constexpr const char* NO_BOX = "宝箱不存在";
constexpr const char* OPENED = "宝箱已开启";

using Boxes = std::map<std::pair<std::int64_t, std::int64_t>, std::vector<EntryService::RewardRow>>;

Boxes ReadBoxes(const std::string& configDir, const char* table) {
    Boxes boxes;
    for (const json::value& v : ReadTable(configDir, table)) {
        if (!v.is_object()) throw std::runtime_error(std::string("table ") + table + ": a row is no object");
        const json::object& row = v.as_object();
        const auto event = IntIn(row, "eventId", 0, MAX_ID), index = IntIn(row, "index", 0, MAX_ID);
        if (!event || !index) throw std::runtime_error(std::string("table ") + table + ": eventId or index is out of range");
        boxes.emplace(std::make_pair(*event, *index), TableRewards(row, table));
    }
    return boxes;
}

// Opens box (`event`, `index`) of `boxes` into the received map at `received`: refused when there is
// no such box or it is open already.
std::string Open(const Boxes& boxes, std::int64_t event, std::int64_t index, json::object& received, json::object& state) {
    const auto box = boxes.find({event, index});
    if (box == boxes.end()) return Refuse(NO_BOX);
    json::value& list = received[std::to_string(event)];
    if (!list.is_array()) list.emplace_array();
    for (const json::value& v : list.as_array())
        if (v.is_int64() && v.as_int64() == index) return Refuse(OPENED);
    list.as_array().push_back(index);
    return Ok(Credit(box->second, state));
}

}  // namespace

void EntryService::RegisterTreasureBox(const std::string& configDir) {
    const Boxes special = ReadBoxes(configDir, "SpecialEventRewardConfig");
    const Boxes repeat = ReadBoxes(configDir, "SpecialEventRepeatModeRewardConfig");
    const Boxes travel = ReadBoxes(configDir, "TA03TravelRewardConfig");

    RegisterEdit("battle", "applyTreasureBox", [special, repeat](const json::object& p, json::object& state) -> std::string {
        const auto event = IntIn(p, "eventId", 0, MAX_ID);
        if (!event) return BadParameter("eventId");
        const auto index = IntIn(p, "index", 0, MAX_ID);
        if (!index) return BadParameter("index");
        json::object& record = ObjectMember(state, "specialEventData");
        const json::value* mode = record.if_contains("repeatModeOn");
        const bool repeatOn = mode && mode->is_bool() && mode->as_bool();
        return Open(repeatOn ? repeat : special, *event, *index, ObjectMember(record, "receivedRewardsDict"), state);
    });

    ServeActivity("ta03", "applyTreasureBox", EditHandler([travel](const json::object& p, json::object& state) -> std::string {
        const auto event = IntIn(p, "eventId", 0, MAX_ID);
        if (!event) return BadParameter("eventId");
        const auto index = IntIn(p, "index", 0, MAX_ID);
        if (!index) return BadParameter("index");
        const json::value* ids = p.if_contains("ustcIds");
        if (!ids || !IsTravelCrystalIds(*ids)) return BadParameter("ustcIds");
        json::object& ta03 = ObjectMember(state, "TA03Data");
        const std::string reply = Open(travel, *event, *index, ObjectMember(ta03, "travelRewardsReceivedDict"), state);
        if (Succeeded(reply)) GrantTravelCrystals(ids->as_array(), state);
        return reply;
    }));
}

}  // namespace backend
