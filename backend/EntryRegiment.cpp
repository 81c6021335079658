// The entry service's "data" "regiment": the daily resource sign-in and the member details (of the
// own regiment's members and applicants, and of every regiment's chief). The
// "regiment" documents are seeded from the fixtures, readable by every signed-in player and written
// by the backend only; a player's regiment is the one whose members list them.
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Item id of the coin row that signIn pays, together with the count and reward type below.
constexpr int REGIMENT_CURRENCY_ITEM = 409025;
constexpr std::int64_t REGIMENT_SIGN_IN_COINS = 100;
constexpr int REGIMENT_ITEM_REWARD = 4;
// Upper bound on the uid array of one fetchMemberDetailInfo call: 100 uids pass, 101 are refused.
constexpr std::size_t REGIMENT_MAX_DETAILS = 100;
constexpr std::size_t REGIMENT_MAX_FIXTURE_BYTES = 1 << 20;
// Key at the top level of the player's state. It holds the RegimentDay number of the last sign-in,
// not a date text.
constexpr const char* REGIMENT_SIGN_DAY_KEY = "regimentSignInDay";
constexpr const char* REGIMENT_NOT_JOINED = "您还没有加入战团";
constexpr const char* REGIMENT_SIGNED = "今日资源已签收";
constexpr const char* REGIMENT_NOT_MEMBER = "该玩家不是战团成员";

// Number of the calendar day in UTC+8, counted from 1970-01-01, so the sign-in day turns at local
// midnight, which is 16:00 UTC.
std::int64_t RegimentDay(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // The eight hours are added before the division. 15:59 UTC on the first day gives 23 hours and
    // day 0, 16:00 UTC gives 24 hours and day 1.
    return duration_cast<hours>(now.time_since_epoch() + hours(8)).count() / 24;
}

// Reads a text without throwing: a missing key and a value of another type both come back as the
// empty string, which callers treat as absent.
std::string RegimentText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Empty when the state has no regimentData object or no text id in it; regimentOf takes that as
// having no regiment.
std::string RegimentIdOf(const json::object& state) {
    const json::value* data = state.if_contains("regimentData");
    return data && data->is_object() ? RegimentText(data->as_object(), "regimentId") : std::string();
}

// The document of `id` among `documents`, when it lists `uid` as a member.
const json::object* RegimentHolding(const json::array& documents, const std::string& id, const std::string& uid) {
    for (const json::value& d : documents) {
        // The first document with the id decides. When its members list is missing or lacks the
        // uid the search ends with null, so a stale regimentId in a player's state gives no
        // membership.
        if (!d.is_object() || RegimentText(d.as_object(), "_id") != id) continue;
        const json::value* members = d.as_object().if_contains("members");
        if (!members || !members->is_array()) return nullptr;
        for (const json::value& m : members->as_array())
            if (m.is_object() && RegimentText(m.as_object(), "uid") == uid) return &d.as_object();
        return nullptr;
    }
    return nullptr;
}

// Needs a regiment whose "members" is an array, since at() and as_array() throw otherwise.
// Regiments from regimentOf meet this, because RegimentHolding has found the caller in that list.
const json::object* RegimentMember(const json::object& regiment, const std::string& uid) {
    for (const json::value& m : regiment.at("members").as_array())
        if (m.is_object() && RegimentText(m.as_object(), "uid") == uid) return &m.as_object();
    return nullptr;
}

// The chief's record of the regiment that `uid` leads, among `documents`.
const json::object* RegimentChief(const json::array& documents, const std::string& uid) {
    for (const json::value& d : documents) {
        const json::value* members = d.is_object() ? d.as_object().if_contains("members") : nullptr;
        // Unlike the lookup by id, a document without a usable members list is skipped and the
        // search goes on, as the chief may be in a later one.
        if (!members || !members->is_array()) continue;
        for (const json::value& m : members->as_array())
            if (m.is_object() && RegimentText(m.as_object(), "uid") == uid && StoredInt(m.as_object(), "role", 0) == 2)
                return &m.as_object();
    }
    return nullptr;
}

// Applications are plain uid strings, not objects like the members, so the entries are compared
// directly.
bool RegimentApplicant(const json::object& regiment, const std::string& uid) {
    const json::value* list = regiment.if_contains("applications");
    if (!list || !list->is_array()) return false;
    for (const json::value& v : list->as_array())
        if (v.is_string() && v.as_string() == uid) return true;
    return false;
}

}  // namespace

// Seeds the documents on each server's environment, then registers signIn, which changes the
// caller's state, and fetchMemberDetailInfo, which only reads regiments. Both find the caller's
// regiment through regimentOf: the player's state names an id, and the document with that id must
// list the player.
void EntryService::RegisterRegiment(const std::string& fixtureDir) {
    // Without the fixture no regiment is seeded.
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/regiment/regiments.json", REGIMENT_MAX_FIXTURE_BYTES);
    const json::value seeded = file ? json::parse(file.text) : json::value(json::array{});
    // Malformed JSON already throws in the parse; this also stops the start when the file holds
    // something other than a list.
    if (!seeded.is_array()) throw std::runtime_error("regiment/regiments.json is no JSON array");
    m_Server.SetCollectionAccess("regiment", CollectionAccess::PublicRead);
    for (const Server& s : m_Servers)
        for (const json::value& document : seeded.as_array()) {
            try {
                m_Server.AddDocument(s.envId, "regiment", json::serialize(document));
            } catch (const std::exception&) {
                // A stored database keeps the documents of an earlier run.
            }
        }

    // The caller's regiment document, or none when the stored state names none that holds them.
    auto regimentOf = [this](const CallContext& c, const json::object& state) -> std::optional<json::object> {
        const std::string id = RegimentIdOf(state);
        if (id.empty()) return std::nullopt;
        const json::value all = json::parse(m_Server.AllDocuments(c.envId, "regiment"));
        if (!all.is_array()) return std::nullopt;
        const json::object* regiment = RegimentHolding(all.as_array(), id, c.uid);
        // Returns a copy, because the pointer refers into the parsed list, which ends with this
        // call.
        return regiment ? std::optional<json::object>(*regiment) : std::nullopt;
    };

    ServeOperation("data", "regiment", "signIn", [this, regimentOf](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        {
            // Exactly two parameters are taken; one more or one less is refused before any state
            // is read.
            if (params->size() != 2) return BadParameter("operation");
            std::lock_guard lock(m_Mutex);
            // A reference to the stored text. The handler changes only the parsed copy, so a
            // refusal or exception before the final assignment leaves the sign-in undone and
            // unpaid.
            std::string& stored = GameDataOf(c.uid);
            json::value state = json::parse(stored);
            if (!state.is_object()) return Refuse(REGIMENT_NOT_JOINED);
            json::object& o = state.as_object();
            if (!regimentOf(c, o)) return Refuse(REGIMENT_NOT_JOINED);
            const std::int64_t today = RegimentDay(Now());
            // A state without the key reads as -1, which no present day equals, so a first sign-in
            // passes.
            if (StoredInt(o, REGIMENT_SIGN_DAY_KEY, -1) == today) return Refuse(REGIMENT_SIGNED);
            o[REGIMENT_SIGN_DAY_KEY] = today;
            // This flag is only written here; the day number above decides whether a further
            // sign-in is refused. regimentData is an object by now, since regimentOf read an id
            // from it.
            ObjectMember(o, "regimentData")["isSigned"] = true;
            // Placeholder pay: regiment coins.
            const std::vector<RewardRow> rewards{{REGIMENT_ITEM_REWARD, REGIMENT_CURRENCY_ITEM, REGIMENT_SIGN_IN_COINS}};
            // Credited into the parsed state, so it has to come before the state is serialized and
            // stored.
            json::array items = CreditRewards(rewards, o);
            json::array list;
            for (const RewardRow& r : rewards)
                list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
            stored = json::serialize(state);
            return Ok(json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(items)}});
        }
    });
    ServeOperation("data", "regiment", "fetchMemberDetailInfo", [this, regimentOf](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        {
            const json::value* uidParam = params->if_contains("uid");
            std::vector<std::string> uids;
            // A text uid gets one record as the answer, an array gets an array, even with a single
            // entry. An empty array is accepted and answers with an empty one.
            const bool single = uidParam && uidParam->is_string();
            if (single && !uidParam->as_string().empty()) {
                uids.emplace_back(uidParam->as_string());
            } else if (uidParam && uidParam->is_array() && uidParam->as_array().size() <= REGIMENT_MAX_DETAILS) {
                for (const json::value& v : uidParam->as_array()) {
                    if (!v.is_string() || v.as_string().empty()) return BadParameter("uid");
                    uids.emplace_back(v.as_string());
                }
            } else {
                return BadParameter("uid");
            }
            std::lock_guard lock(m_Mutex);
            const json::value own = json::parse(GameDataOf(c.uid));
            // A caller without a regiment is not refused yet, since chiefs can be looked up by
            // anyone.
            const std::optional<json::object> regiment = own.is_object() ? regimentOf(c, own.as_object()) : std::nullopt;
            // Has to outlive the loop: the chief records found below are pointers into this value.
            const json::value all = json::parse(m_Server.AllDocuments(c.envId, "regiment"));
            json::array details;
            for (const std::string& uid : uids) {
                // The own regiment's members and applicants, and every regiment's chief (the list shows them).
                const json::object* member = regiment ? RegimentMember(*regiment, uid) : nullptr;
                const json::object* chief = all.is_array() ? RegimentChief(all.as_array(), uid) : nullptr;
                const json::object applicant{{"uid", uid}, {"role", 0}};
                // The own regiment's record goes first, then a chief's, then an application.
                if (!member && chief) member = chief;
                if (!member && regiment && RegimentApplicant(*regiment, uid)) member = &applicant;
                // One uid that matches none of the three refuses the whole request, not just its
                // entry.
                if (!member) return Refuse(regiment ? REGIMENT_NOT_MEMBER : REGIMENT_NOT_JOINED);
                // The card is built in layers: these defaults, then the regiment document's
                // userInfo, then the player's own state. Empty texts never replace a value, so a
                // player "7" with no name anywhere stays "player_7".
                json::object user{{"uid", uid}, {"username", "player_" + uid}, {"avatar", ""}, {"renameHistory", json::array{}}};
                // A player without a stored state keeps the card the document holds.
                if (const json::value* stored = member->if_contains("userInfo"); stored && stored->is_object())
                    for (const char* key : {"username", "avatar"})
                        if (std::string v = RegimentText(stored->as_object(), key); !v.empty()) user[key] = v;
                std::int64_t level = 1;
                std::int64_t activity = 0;
                bool online = false;
                // Only uids known to one of the two maps are passed to GameDataOf; others, such as
                // seeded members, keep level 1, activity 0 and offline.
                if (m_GameData.contains(uid) || m_PlayerTemplates.contains(uid)) {
                    const json::value state = json::parse(GameDataOf(uid));
                    if (state.is_object()) {
                        const json::object& s = state.as_object();
                        if (const json::value* info = s.if_contains("userInfo"); info && info->is_object())
                            for (const char* key : {"username", "avatar"})
                                if (std::string v = RegimentText(info->as_object(), key); !v.empty()) user[key] = v;
                        level = StoredInt(s, "commanderLevel", 1);
                        if (const json::value* data = s.if_contains("regimentData"); data && data->is_object())
                            activity = StoredInt(data->as_object(), "activity", 0);
                        const json::value* status = s.if_contains("onlineStatus");
                        // The state may hold the flag as a bool or as the integer 1; other values
                        // count as offline.
                        online = status && ((status->is_bool() && status->as_bool()) || (status->is_int64() && status->as_int64() == 1));
                    }
                }
                details.push_back(json::object{{"uid", uid},
                                               {"role", StoredInt(*member, "role", 0)},
                                               {"userInfo", std::move(user)},
                                               {"commanderLevel", level},
                                               {"activity", activity},
                                               {"onlineStatus", online ? 1 : 0}});
            }
            // front() has an element here, because a single request holds one uid and an unmatched
            // one was refused in the loop.
            return Ok(single ? details.front() : json::value(details));
        }
    });
}

}  // namespace backend
