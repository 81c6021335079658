// The driving game's commands of the entry service: "battle" "uploadSpecialEventData" stores the
// special-event record whole once its shape is checked; "activity" "ta03" "receiveUSTC" grants the
// travel crystals not granted before, each once, as unpurified crystals, beside the command's other
// operations.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::size_t MAX_IDS = 1000;           // crystals one travel map may hold, and more
constexpr std::int64_t MAX_USTC_ID = 100000;    // ids are sibling indexes of the map
constexpr std::size_t MAX_ENTRIES = 10000;      // entries of any list or map of the record
constexpr std::int64_t MAX_AMPLIFICATION = 99;  // AmplificationType values

bool IsInt(const json::value& v, std::int64_t low, std::int64_t high) {
    return v.is_int64() && v.as_int64() >= low && v.as_int64() <= high;
}

bool IsIntKey(json::string_view key) {
    if (key.empty() || key.size() > 10) return false;
    std::size_t i = key[0] == '-' ? 1 : 0;
    if (i == key.size()) return false;
    for (; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

bool IsIntList(const json::value& v, std::int64_t low, std::int64_t high) {
    if (!v.is_array() || v.as_array().size() > MAX_ENTRIES) return false;
    for (const json::value& e : v.as_array())
        if (!IsInt(e, low, high)) return false;
    return true;
}

// The record's keys, each of its type; none missing is required (missing keys keep the client's
// defaults), none unknown is allowed. Empty when the shape holds, else the offending key.
std::string ShapeError(const json::object& r) {
    for (const auto& [key, v] : r) {
        const std::string k(key);
        bool ok = false;
        if (k == "currentEventId") ok = IsInt(v, -1, INT32_MAX);
        else if (k == "posX" || k == "posY" || k == "rotation") ok = v.is_number() && std::isfinite(v.to_number<double>());
        else if (k == "repeatModeOn") ok = v.is_bool();
        else if (k == "amplifications") ok = IsIntList(v, 0, MAX_AMPLIFICATION);
        else if (k == "hiddenComponentIds") {
            ok = v.is_array() && v.as_array().size() <= MAX_ENTRIES;
            if (ok)
                for (const json::value& e : v.as_array()) ok = ok && e.is_string() && e.as_string().size() <= 128;
        } else if (k == "receivedRewardsDict") {
            ok = v.is_object() && v.as_object().size() <= MAX_ENTRIES;
            if (ok)
                for (const auto& [event, list] : v.as_object()) ok = ok && IsIntKey(event) && IsIntList(list, 0, INT32_MAX);
        } else if (k == "memberHpDict") {
            ok = v.is_object() && v.as_object().size() <= MAX_ENTRIES;
            if (ok)
                for (const auto& [uuid, hp] : v.as_object()) ok = ok && !uuid.empty() && uuid.size() <= 128 && IsInt(hp, 0, 100);
        } else if (k == "monsterHpDict") {
            ok = v.is_object() && v.as_object().size() <= MAX_ENTRIES;
            if (ok)
                for (const auto& [point, slots] : v.as_object()) {
                    ok = ok && IsIntKey(point) && slots.is_object() && slots.as_object().size() <= MAX_ENTRIES;
                    if (ok)
                        for (const auto& [slot, hp] : slots.as_object()) ok = ok && IsIntKey(slot) && IsInt(hp, 0, 100);
                }
        }
        if (!ok) return k;
    }
    return "";
}

}  // namespace

std::int64_t state::GrantTravelCrystals(const json::array& ids, json::object& state) {
    json::object& ta03 = ObjectMember(state, "TA03Data");
    json::value& stored = ta03["travelUSTCReceivedIds"];
    if (!stored.is_array()) stored.emplace_array();
    std::set<std::int64_t> granted;
    for (const json::value& v : stored.as_array())
        if (v.is_int64()) granted.insert(v.as_int64());
    std::int64_t added = 0;
    for (const json::value& v : ids)
        if (v.is_int64() && granted.insert(v.as_int64()).second) {
            stored.as_array().push_back(v);
            ++added;
        }
    // The 32-bit count stops at its maximum.
    state["unpurifiedSpaceTimeCrystal"] =
        std::min<std::int64_t>(INT32_MAX, StoredInt(state, "unpurifiedSpaceTimeCrystal", 0) + added);
    return added;
}

bool state::IsTravelCrystalIds(const json::value& v) {
    return v.is_array() && v.as_array().size() <= MAX_IDS && IsIntList(v, 0, MAX_USTC_ID);
}

void EntryService::RegisterDriving() {
    RegisterEdit("battle", "uploadSpecialEventData", [](const json::object& p, json::object& state) -> std::string {
        const json::value* record = p.if_contains("specialEventData");
        if (!record || !record->is_object()) return BadParameter("specialEventData");
        const std::string bad = ShapeError(record->as_object());
        if (!bad.empty()) return BadParameter(("specialEventData." + bad).c_str());
        state["specialEventData"] = *record;
        return Ok(nullptr);
    });

    auto receive = EditHandler([](const json::object& p, json::object& state) -> std::string {
        const json::value* ids = p.if_contains("ustcIds");
        if (!ids || !IsTravelCrystalIds(*ids)) return BadParameter("ustcIds");
        GrantTravelCrystals(ids->as_array(), state);
        return Ok(json::array());
    });
    ServeActivity("ta03", "receiveUSTC", receive);
}

}  // namespace backend
