// The novice guide in the entry service: "data" "finishGuide", "member" "generateInitialMember", and
// the state a new account starts from ("account/newAccount.json").
#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Size limit handed to the file reader, 1048576 bytes.
constexpr std::size_t MAX_TABLE_BYTES = 1 << 20;
constexpr std::int64_t MAX_GUIDE_INDEX = 999;
// The names the local sign-in gives ("local-" and the typed name).
constexpr const char* LOCAL_PREFIX = "local-";

// A missing value or one that is no list holds nothing, and entries that aren't integers are
// passed over.
bool Holds(const json::value* list, std::int64_t value) {
    if (!list || !list->is_array()) return false;
    const json::array& a = list->as_array();
    return std::any_of(a.begin(), a.end(), [value](const json::value& v) { return v.is_int64() && v.as_int64() == value; });
}

// Entries that are no objects or have no uuid are skipped, so odd data in the member list can't
// match.
bool HoldsMember(const json::object& state, const json::string& uuid) {
    const json::value* list = state.if_contains("characterDatas");
    if (!list || !list->is_array()) return false;
    for (const json::value& m : list->as_array())
        if (const json::value* u = m.is_object() ? m.as_object().if_contains("uuid") : nullptr; u && *u == uuid)
            return true;
    return false;
}

}  // namespace

// Reads the account table first, then registers both operations. A file that is present but
// unusable throws, so the service doesn't start with half a template.
void EntryService::RegisterGuide(const std::string& fixtureDir) {
    // Without the table every name starts as the default player and no initial member is given.
    json::object initial;
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/account/newAccount.json", MAX_TABLE_BYTES);
    // No text and no error message means there is no table, which is accepted; an error message
    // means it could not be read.
    if (!file && !file.error.empty()) throw std::runtime_error("table account/newAccount.json: " + file.error);
    if (file) {
        boost::system::error_code ec;
        // Parsing with an error code leaves o null for broken JSON, so it ends in the same
        // exception as missing members.
        json::value table = json::parse(file.text, ec);
        const json::object* o = !ec && table.is_object() ? &table.as_object() : nullptr;
        const json::value* start = o ? o->if_contains("state") : nullptr;
        const json::value* member = o ? o->if_contains("initialMember") : nullptr;
        const json::value* keep = o ? o->if_contains("defaultPlayers") : nullptr;
        // The uuid has to be text, because generateInitialMember reads it with as_string() and
        // finds an already granted member by it.
        const json::value* uuid = member && member->is_object() ? member->as_object().if_contains("uuid") : nullptr;
        if (!start || !start->is_object() || !uuid || !uuid->is_string() || !keep || !keep->is_array())
            throw std::runtime_error(
                "table account/newAccount.json: needs \"state\", \"initialMember\" with a uuid and \"defaultPlayers\"");
        // Kept as serialized text, the form in which NewAccountOf hands it out.
        m_NewAccountTemplate = json::serialize(*start);
        initial = member->as_object();
        for (const json::value& name : keep->as_array())
            if (name.is_string()) m_DefaultPlayers.emplace_back(name.as_string());
    }

    RegisterEdit("data", "finishGuide", [](const json::object& p, json::object& state) -> std::string {
        const json::value* isForce = p.if_contains("isForce");
        if (!isForce || !isForce->is_bool()) return BadParameter("isForce");
        // The bound also keeps the stored index + 1 at 1000 or less.
        const auto index = IntIn(p, "index", 0, MAX_GUIDE_INDEX);
        if (!index) return BadParameter("index");
        json::object& flags = ObjectMember(state, "flags");
        // Forced guides keep one counter, the next guide due: with 3 stored, finishing 3 stores 4,
        // while finishing 4 is refused. Other guides may come in any order and are kept as a list.
        if (isForce->as_bool()) {
            // The chain goes one guide at a time: a client may not finish a guide it has not reached.
            if (*index > StoredInt(flags, "forceGuideIndex", 0)) return Refuse("引导进度不符");
            flags["forceGuideIndex"] = *index + 1;
        } else if (!Holds(flags.if_contains("normalGuideIndexs"), *index)) {
            // operator[] adds a missing key as null, which the next line turns into a list. The
            // Holds test above keeps an index from being listed twice.
            json::value& done = flags["normalGuideIndexs"];
            if (!done.is_array()) done = json::array();
            done.as_array().push_back(*index);
        }
        return Ok(json::string(""));
    });

    // The handler captures its own copy of initial, since the local object is gone once
    // registration ends.
    RegisterEdit("member", "generateInitialMember", [initial](const json::object& p, json::object& state) -> std::string {
        if (p.size() != 1) return BadParameter("command");
        // Empty when there was no account table; this must come before at("uuid"), which would
        // throw on an empty object.
        if (initial.empty()) return Refuse("无初始队员");
        // The uuid in the member list is the only record of the gift, so a repeated request is
        // refused as long as that member is there.
        if (HoldsMember(state, initial.at("uuid").as_string())) return Refuse("初始队员已领取");
        json::value& list = state["characterDatas"];
        if (!list.is_array()) list = json::array();
        list.as_array().push_back(initial);
        return Ok(initial);
    });
}

// Gives the new-account state only to a local name that isn't listed as a default player, and only
// if the table was loaded; all others get the general template. The list is compared with the
// whole uid, prefix included. The result refers to a member of the service, so it must not outlive
// it.
const std::string& EntryService::NewAccountOf(const std::string& uid) const {
    const bool local = uid.starts_with(LOCAL_PREFIX);
    const bool keep = std::find(m_DefaultPlayers.begin(), m_DefaultPlayers.end(), uid) != m_DefaultPlayers.end();
    return local && !keep && !m_NewAccountTemplate.empty() ? m_NewAccountTemplate : m_GameDataTemplate;
}

}  // namespace backend
