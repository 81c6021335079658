// The entry service's "data" "regiment" membership: founding, applying, accepting and refusing,
// removal, roles, leaving, disbanding, taking over and the two notices. Each operation writes the
// "regiment" document and the players' stored regiment ids, and pushes the RegimentMsg of the change
// to the players it concerns. Who may do what follows the member screen's table: deputies and the
// chief handle applications and notices, deputies remove plain members, the chief everyone else.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/FriendMsgFrame.hpp"
#include "backend/StateEdit.hpp"
#include "engine/crypto/Random.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Paid from the founder's badges when a regiment is created.
constexpr std::int64_t MEMBERSHIP_CREATE_COST = 500;
// Measured by MembershipUnits: room for 24 ASCII letters or 12 Chinese characters.
constexpr std::size_t MEMBERSHIP_NAME_UNITS = 24;
constexpr std::size_t MEMBERSHIP_RECRUIT_UNITS = 40;
constexpr std::size_t MEMBERSHIP_INTERNAL_UNITS = 200;
// The role numbers as stored in a member record. The code compares them for equality rather than
// by rank.
constexpr std::int64_t MEMBERSHIP_MEMBER = 0;
constexpr std::int64_t MEMBERSHIP_DEPUTY = 1;
constexpr std::int64_t MEMBERSHIP_CHIEF = 2;
constexpr const char* MEMBERSHIP_JOINED = "您已加入战团";
constexpr const char* MEMBERSHIP_NOT_JOINED = "您还没有加入战团";
constexpr const char* MEMBERSHIP_NO_REGIMENT = "战团不存在";
constexpr const char* MEMBERSHIP_APPLIED = "请勿重复申请";
constexpr const char* MEMBERSHIP_NO_RIGHT = "权限不足";
constexpr const char* MEMBERSHIP_NOT_APPLIED = "该玩家没有申请加入战团";
constexpr const char* MEMBERSHIP_FULL = "战团成员已满";
constexpr const char* MEMBERSHIP_NOT_MEMBER = "该玩家不是战团成员";
constexpr const char* MEMBERSHIP_ELSEWHERE = "该玩家已加入其他战团";

// The RegimentMsg frame: a FriendMsg frame's fields under RegimentMsg's message id (0x02E4).
std::vector<std::uint8_t> MembershipFrame(const std::string& command, const std::string& data) {
    std::vector<std::uint8_t> frame = FriendMsgFrame(command, data);
    // The first two bytes hold the message id, low byte first: 0xE4, 0x02 reads as 0x02E4. The
    // rest of the frame is kept.
    frame[0] = 0xE4;
    frame[1] = 0x02;
    return frame;
}

std::string MembershipText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    // Absent and non-text members both become empty text, which is also how "no regiment" is
    // stored in a player's state.
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// The client's display length: a character of more than one UTF-8 byte counts 2, others 1.
std::size_t MembershipUnits(const std::string& s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte alone gives the length: below 0x80 one byte, from 0xF0 four, from 0xE0
        // three, otherwise two. "战团A1" thus counts 2 + 2 + 1 + 1 = 6 units from 8 bytes.
        const std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        units += len == 1 ? 1 : 2;
        // A character cut off at the end moves i past the size, which simply ends the loop; the
        // missing bytes are not read.
        i += len;
    }
    return units;
}

// True for empty text as well, since there is no other character to find.
bool MembershipBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

bool MembershipHasControl(const std::string& s) {
    // Without the cast, the bytes of a Chinese character would be negative where char is signed
    // and would count as control characters.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// One word per line. A file that cannot be opened yields an empty list, which is what lets the
// caller try a second place.
std::vector<std::string> MembershipWords(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // An empty word must not get in: it would be found in any text, and each name and notice
        // would be refused.
        if (!line.empty()) words.push_back(line);
    }
    return words;
}

// Creates the array when the key is missing and replaces a value of another type, so callers need
// no check. It goes through operator[], which may move the members of `o`; take references into
// `o` after it.
json::array& MembershipArray(json::object& o, const char* key) {
    json::value& v = o[key];
    if (!v.is_array()) v = json::array{};
    return v.as_array();
}

// Points into the regiment's member array, so it holds only until members are added or erased.
// Null when the uid is not listed.
json::object* MembershipMember(json::object& regiment, const std::string& uid) {
    for (json::value& m : MembershipArray(regiment, "members"))
        if (m.is_object() && MembershipText(m.as_object(), "uid") == uid) return &m.as_object();
    return nullptr;
}

// A record without a role counts as a plain member and so carries no rights.
std::int64_t MembershipRole(const json::object& member) { return StoredInt(member, "role", MEMBERSHIP_MEMBER); }

bool MembershipListed(const json::array& list, const std::string& uid) {
    return std::any_of(list.begin(), list.end(), [&uid](const json::value& v) { return v.is_string() && v.as_string() == uid; });
}

void MembershipUnlist(json::array& list, const std::string& uid) {
    // Removes each occurrence, so an applicant listed twice is gone after one call.
    list.erase(std::remove_if(list.begin(), list.end(), [&uid](const json::value& v) { return v.is_string() && v.as_string() == uid; }),
               list.end());
}

// The uids of the members, `except` left out.
std::vector<std::string> MembershipUids(json::object& regiment, const std::string& except = {}) {
    // With the default `except`, members whose uid is missing or empty are the ones left out.
    std::vector<std::string> uids;
    for (const json::value& m : MembershipArray(regiment, "members"))
        if (m.is_object() && MembershipText(m.as_object(), "uid") != except) uids.push_back(MembershipText(m.as_object(), "uid"));
    return uids;
}

std::vector<std::string> MembershipCommanders(json::object& regiment) {
    std::vector<std::string> uids;
    // Whoever is not a plain member: the deputies and the chief, who handle applications.
    for (const json::value& m : MembershipArray(regiment, "members"))
        if (m.is_object() && MembershipRole(m.as_object()) != MEMBERSHIP_MEMBER) uids.push_back(MembershipText(m.as_object(), "uid"));
    return uids;
}

}  // namespace

void EntryService::RegisterRegimentMembership(const std::string& configDir) {
    // The member capacity by level of the first building; without the table a regiment holds 20.
    std::vector<std::int64_t> capacities;
    // Row r holds the capacity of level r + 1. A row without a usable number still adds a 0,
    // because skipping it would shift the later levels.
    for (const json::value& row : ReadTable(configDir, "RegimentLevelConfig")) {
        const json::value* additions = row.is_object() ? row.as_object().if_contains("buildAdditions") : nullptr;
        capacities.push_back(additions && additions->is_array() && !additions->as_array().empty() && additions->as_array()[0].is_int64()
                                 ? additions->as_array()[0].as_int64()
                                 : 0);
    }
    std::vector<std::string> list = MembershipWords(configDir + "/IllegalWords.txt");
    // The word list is looked for in the configuration directory first, then one level above. If
    // neither has words, `sensitive` rejects nothing.
    if (list.empty()) list = MembershipWords(configDir + "/../IllegalWords.txt");
    // `sensitive` is copied into several operations; the shared pointer lets the copies use one
    // list.
    const auto words = std::make_shared<const std::vector<std::string>>(std::move(list));
    auto sensitive = [words](const std::string& text) {
        // A plain search for the bytes of each word anywhere in the text, so upper and lower case
        // differ and a word inside a longer one counts too.
        return std::any_of(words->begin(), words->end(), [&text](const std::string& w) { return text.find(w) != std::string::npos; });
    };
    auto capacityOf = [capacities](const json::object& regiment) -> std::int64_t {
        // A regiment starts at level 1, which also stands for a missing, non-integer or lower
        // entry.
        std::int64_t level = 1;
        if (const json::value* dict = regiment.if_contains("buildLevelDict"); dict && dict->is_object()) {
            const json::value* first = dict->as_object().if_contains("0");
            // The building may be stored under its number or its name; the name is tried only when
            // "0" is absent.
            if (!first) first = dict->as_object().if_contains("远程通讯");
            if (first && first->is_int64() && first->as_int64() > 1) level = first->as_int64();
        }
        if (capacities.empty()) return 20;
        // With three rows, level 3 reads capacities[2]. Level 4 lies past the table and gives 0,
        // so no applicant would be let in.
        return level <= static_cast<std::int64_t>(capacities.size()) ? capacities[static_cast<std::size_t>(level - 1)] : 0;
    };

    // One membership call over the documents and the stored states, under the lock. `edit` answers
    // the call and lists the documents to write or remove and the states changed; the writes are
    // made only for a success, and the pushes after the lock is released.
    struct Work {
        std::string envId, uid;
        json::array documents;                      // every regiment document
        std::map<std::string, json::value> states;  // the stored states read, by uid
        // An index may be listed twice. Documents are serialized after the edit has ended, so the
        // second write repeats the same text.
        std::vector<std::size_t> changed;           // indexes into documents to write
        std::vector<std::string> removed;           // ids of documents to remove
        // A state changed through State() alone is not stored; its uid has to be listed here,
        // which SetRegimentId does.
        std::vector<std::string> statesChanged;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pushes;

        json::object& State(EntryService& service, const std::string& who) {
            // Each state is parsed once per call and then kept, so later steps of an edit see what
            // earlier ones changed. References stay valid while more states are loaded, as a
            // std::map does not move its entries.
            auto it = states.find(who);
            if (it == states.end()) {
                json::value v = json::parse(service.GameDataOf(who));
                if (!v.is_object()) v = json::object{};
                it = states.emplace(who, std::move(v)).first;
            }
            return it->second.as_object();
        }
        std::string RegimentIdOf(EntryService& service, const std::string& who) {
            json::object& s = State(service, who);
            const json::value* data = s.if_contains("regimentData");
            return data && data->is_object() ? MembershipText(data->as_object(), "regimentId") : std::string();
        }
        void SetRegimentId(EntryService& service, const std::string& who, const std::string& id) {
            // Empty text means no regiment. The change stays in this call's copy until `run`
            // stores it after a success.
            ObjectMember(State(service, who), "regimentData")["regimentId"] = id;
            statesChanged.push_back(who);
        }
        std::optional<std::size_t> Find(const std::string& id) {
            for (std::size_t i = 0; i < documents.size(); ++i)
                if (documents[i].is_object() && MembershipText(documents[i].as_object(), "_id") == id) return i;
            return std::nullopt;
        }
        // The document that lists `who` as a member and that their state names.
        std::optional<std::size_t> Holding(EntryService& service, const std::string& who) {
            // Both sides must agree. A player whose state names a removed regiment, or one that
            // does not list them, counts as free and may found or apply again.
            const std::optional<std::size_t> at = Find(RegimentIdOf(service, who));
            if (!at || !MembershipMember(documents[*at].as_object(), who)) return std::nullopt;
            return at;
        }
        void Push(const std::vector<std::string>& to, const std::string& command, const std::string& data) {
            // Only queues the frames. If the edit ends in a refusal they are dropped with the rest
            // of the work.
            for (const std::string& who : to) pushes.emplace_back(who, MembershipFrame(command, data));
        }
        // A member record for `who` from their stored state.
        json::object MemberRecord(EntryService& service, const std::string& who, std::int64_t role) {
            // A snapshot taken at joining: name, avatar and level are copied from the state as it
            // is now. Name and avatar stay empty texts if the state has none, so the keys are
            // there in any case.
            json::object& s = State(service, who);
            json::object user{{"uid", who}, {"username", ""}, {"avatar", ""}};
            if (const json::value* info = s.if_contains("userInfo"); info && info->is_object())
                for (const char* key : {"username", "avatar"})
                    if (std::string v = MembershipText(info->as_object(), key); !v.empty()) user[key] = v;
            std::int64_t activity = 0;
            if (const json::value* data = s.if_contains("regimentData"); data && data->is_object())
                activity = StoredInt(data->as_object(), "activity", 0);
            return json::object{{"uid", who},
                                {"role", role},
                                {"userInfo", std::move(user)},
                                {"commanderLevel", StoredInt(s, "commanderLevel", 1)},
                                {"activity", activity},
                                {"onlineStatus", 1}};
        }
    };
    using Edit = std::function<std::string(Work&, const json::object&)>;
    auto run = [this](const CallContext& c, const Edit& edit) -> std::string {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        Work work;
        work.envId = c.envId;
        work.uid = c.uid;
        std::string reply;
        {
            // Held from the reading of the documents to the last write. Checks such as a free name
            // or a free place therefore still hold when the result is stored.
            std::lock_guard lock(m_Mutex);
            const json::value all = json::parse(m_Server.AllDocuments(c.envId, "regiment"));
            if (all.is_array()) work.documents = all.as_array();
            // The edit works on copies of the documents and states, so it can change them first
            // and still refuse.
            reply = edit(work, *params);
            // A refusal leaves through here, with nothing from the work lists written and nothing
            // pushed.
            if (!Succeeded(reply)) return reply;
            for (std::size_t i : work.changed) m_Server.ReplaceDocument(c.envId, "regiment", json::serialize(work.documents[i]));
            for (const std::string& id : work.removed) m_Server.RemoveDocument(c.envId, "regiment", id);
            // `at` throws for a uid that was never loaded; SetRegimentId loads the state before it
            // lists the uid.
            for (const std::string& who : work.statesChanged) GameDataOf(who) = json::serialize(work.states.at(who));
        }
        // Sent after the block has released the lock, so players hear of a change only once it is
        // stored and sending does not hold up other calls.
        for (auto& [who, frame] : work.pushes) m_Server.PushToUser(who, std::move(frame));
        return reply;
    };
    // Adapts an edit to a registered operation; locking, storing and pushing are left to `run`.
    auto serve = [this, run](const char* operation, Edit edit) {
        ServeOperation("data", "regiment", operation, [run, edit = std::move(edit)](const CallContext& c) { return run(c, edit); });
    };
    // A success with a message of its own, for operations whose text the client is to show.
    auto okWith = [](const std::string& msg, const json::value& data) {
        return json::serialize(json::object{{"code", 1}, {"msg", msg}, {"data", data}});
    };
    // Only the listed keys besides command and operation (and action).
    auto onlyKeys = [](const json::object& p, std::initializer_list<const char*> keys) -> const char* {
        // Returns null when the keys are in order and a name when a stray one is found, so a true
        // result means refuse.
        for (const auto& member : p) {
            const std::string key(member.key());
            if (key == "command" || key == "operation" || key == "action") continue;
            if (std::none_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; })) return "operation";
        }
        return nullptr;
    };
    // The caller's regiment and own record, or the refusal.
    struct Own {
        std::size_t at = 0;
        // Points into the documents of the current Work. Erasing from or adding to the member
        // array makes it stale, so read what is needed from it first.
        json::object* self = nullptr;
    };
    auto own = [this](Work& w) -> std::optional<Own> {
        const std::optional<std::size_t> at = w.Holding(*this, w.uid);
        if (!at) return std::nullopt;
        // Never null here, because Holding has already found the caller in this document.
        return Own{*at, MembershipMember(w.documents[*at].as_object(), w.uid)};
    };
    // A uid parameter: none when absent (`all`), else a non-empty text.
    auto uidParam = [](const json::object& p, bool& all, std::string& uid) -> bool {
        // Leaving the uid out means all applicants. A uid that is present but null, empty or no
        // text is an error, so a faulty call cannot turn into one for everybody.
        const json::value* v = p.if_contains("uid");
        all = !v;
        if (v && (!v->is_string() || v->as_string().empty())) return false;
        if (v) uid = std::string(v->as_string());
        return true;
    };

    serve("create", [this, sensitive, onlyKeys](Work& w, const json::object& p) {
        if (onlyKeys(p, {"name"})) return BadParameter("operation");
        const json::value* nameValue = p.if_contains("name");
        if (!nameValue || !nameValue->is_string()) return BadParameter("name");
        const std::string name(nameValue->as_string());
        // A blank name gets a message for the player, while one too long or with control
        // characters is answered as a bad parameter.
        if (MembershipBlank(name)) return Refuse("战团名称不能为空");
        if (MembershipUnits(name) > MEMBERSHIP_NAME_UNITS || MembershipHasControl(name)) return BadParameter("name");
        if (sensitive(name)) return Refuse("名称中包含敏感词汇");
        if (w.Holding(*this, w.uid)) return Refuse(MEMBERSHIP_JOINED);
        // Exact comparison with the names in this environment. The lock is held until the new
        // document is added, so two foundings cannot both take one name.
        for (const json::value& d : w.documents)
            if (d.is_object() && MembershipText(d.as_object(), "name") == name) return Refuse("战团名称已被使用");
        json::object& state = w.State(*this, w.uid);
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < MEMBERSHIP_CREATE_COST) return Refuse(BADGES_SHORT);
        // Changes only the loaded copy; it reaches the store because SetRegimentId below lists the
        // same state.
        state["snowFoxBadge"] = badges - MEMBERSHIP_CREATE_COST;
        std::string id = "regiment-" + engine::crypto::RandomHex(8);
        // The founder enters as chief, so the regiment has someone with full rights from the
        // start. The empty arrays and texts give later readers each key from the beginning.
        json::object regiment{{"_id", id},
                              {"name", name},
                              {"renameHistory", json::array{}},
                              {"avatar", json::object{{"icon", 0}, {"iconHue", 0}, {"texture", 0}, {"textureColor", ""}}},
                              {"members", json::array{w.MemberRecord(*this, w.uid, MEMBERSHIP_CHIEF)}},
                              {"applications", json::array{}},
                              {"activity", 0},
                              {"activityPoint", 0},
                              {"recruitNotice", ""},
                              {"internalNotice", ""},
                              {"buildLevelDict", json::object{}},
                              {"battlelineMonsterInfos", json::array{}}};
        // The founder's applications elsewhere end with the founding.
        for (std::size_t i = 0; i < w.documents.size(); ++i) {
            if (!w.documents[i].is_object()) continue;
            json::array& applications = MembershipArray(w.documents[i].as_object(), "applications");
            // Documents that do not list the founder are passed over and so not written again.
            if (!MembershipListed(applications, w.uid)) continue;
            MembershipUnlist(applications, w.uid);
            w.changed.push_back(i);
        }
        // Lists the founder's state for storing, and with it the badges deducted above. Without
        // this call neither the fee nor the id would be kept.
        w.SetRegimentId(*this, w.uid, id);
        // Added directly because `changed` holds indexes into the documents read at the start, and
        // this one is not among them. It comes after the last refusal, so a refused founding
        // leaves no document behind.
        m_Server.AddDocument(w.envId, "regiment", json::serialize(regiment));
        return Ok(regiment);
    });

    serve("apply", [this, onlyKeys](Work& w, const json::object& p) {
        if (onlyKeys(p, {"id"})) return BadParameter("operation");
        const json::value* idValue = p.if_contains("id");
        if (!idValue || !idValue->is_string() || idValue->as_string().empty()) return BadParameter("id");
        // Only membership blocks an application. A player may have applications open at several
        // regiments; joining one ends the others.
        if (w.Holding(*this, w.uid)) return Refuse(MEMBERSHIP_JOINED);
        const std::optional<std::size_t> at = w.Find(std::string(idValue->as_string()));
        if (!at) return Refuse(MEMBERSHIP_NO_REGIMENT);
        json::object& regiment = w.documents[*at].as_object();
        json::array& applications = MembershipArray(regiment, "applications");
        if (MembershipListed(applications, w.uid)) return Refuse(MEMBERSHIP_APPLIED);
        // The application lives in the regiment's document alone; the player's state is not
        // touched.
        applications.push_back(json::string(w.uid));
        w.changed.push_back(*at);
        // Sent to the deputies and the chief, with the applicant's uid as the data.
        w.Push(MembershipCommanders(regiment), "apply", w.uid);
        return Ok(nullptr);
    });

    // Accepting moves applicants in while there is room; one already in another regiment leaves the
    // list without joining.
    serve("accept", [this, own, uidParam, onlyKeys, okWith, capacityOf](Work& w, const json::object& p) {
        if (onlyKeys(p, {"uid"})) return BadParameter("operation");
        bool all = false;
        std::string target;
        if (!uidParam(p, all, target)) return BadParameter("uid");
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        // Any role other than plain member may decide, so deputies have the same right here as the
        // chief.
        if (MembershipRole(*me->self) == MEMBERSHIP_MEMBER) return Refuse(MEMBERSHIP_NO_RIGHT);
        json::object& regiment = w.documents[me->at].as_object();
        const std::string id = MembershipText(regiment, "_id");
        json::array& applications = MembershipArray(regiment, "applications");
        if (!all && !MembershipListed(applications, target)) return Refuse(MEMBERSHIP_NOT_APPLIED);
        // A copy of the uids, since the loop below removes entries from `applications` while it
        // runs.
        std::vector<std::string> pending;
        for (const json::value& v : applications)
            if (v.is_string() && (all || v.as_string() == target)) pending.emplace_back(v.as_string());
        if (all && pending.empty()) return Refuse("无待处理申请");
        // Read once, as joining does not alter the building level; the member count is taken again
        // for each applicant.
        const std::int64_t capacity = capacityOf(regiment);
        json::array joined;
        for (const std::string& who : pending) {
            // Also true for someone accepted earlier in this loop, since the loaded state already
            // names the regiment. A uid listed twice thus joins once.
            if (w.Holding(*this, who)) {
                if (!all) return Refuse(MEMBERSHIP_ELSEWHERE);
                MembershipUnlist(applications, who);
                continue;
            }
            // With room for 20, 18 members and 4 applicants, two join and the loop stops. The
            // other two stay on the list, and the reply counts 2.
            if (static_cast<std::int64_t>(MembershipArray(regiment, "members").size()) >= capacity) {
                if (!all) return Refuse(MEMBERSHIP_FULL);
                break;
            }
            json::object record = w.MemberRecord(*this, who, MEMBERSHIP_MEMBER);
            // The member list gets a copy, and only then is the record moved into the reply; the
            // other order would store an emptied record.
            MembershipArray(regiment, "members").push_back(record);
            joined.push_back(std::move(record));
            MembershipUnlist(applications, who);
            w.SetRegimentId(*this, who, id);
            // Their applications to other regiments end with the joining.
            for (std::size_t i = 0; i < w.documents.size(); ++i) {
                // The own regiment is skipped because the applicant was taken off its list just
                // above.
                if (i == me->at || !w.documents[i].is_object()) continue;
                json::array& others = MembershipArray(w.documents[i].as_object(), "applications");
                if (!MembershipListed(others, who)) continue;
                MembershipUnlist(others, who);
                w.changed.push_back(i);
            }
            // Tells the new member which regiment took them in; the other members get no message
            // from here.
            w.Push({who}, "accept", id);
        }
        // Written even when nobody joined, because the loop may have taken applicants off the
        // list.
        w.changed.push_back(me->at);
        // For a single applicant each other way out has already returned, so exactly one record is
        // here.
        if (!all) return okWith("已同意申请", joined.front());
        return okWith("已同意" + std::to_string(joined.size()) + "个申请", joined);
    });

    serve("refuse", [own, uidParam, onlyKeys, okWith](Work& w, const json::object& p) {
        if (onlyKeys(p, {"uid"})) return BadParameter("operation");
        bool all = false;
        std::string target;
        if (!uidParam(p, all, target)) return BadParameter("uid");
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        if (MembershipRole(*me->self) == MEMBERSHIP_MEMBER) return Refuse(MEMBERSHIP_NO_RIGHT);
        json::array& applications = MembershipArray(w.documents[me->at].as_object(), "applications");
        // An empty list is refused only when all are meant; a single uid falls to the next test.
        if (all && applications.empty()) return Refuse("无待处理申请");
        if (!all && !MembershipListed(applications, target)) return Refuse(MEMBERSHIP_NOT_APPLIED);
        // The applicants' states do not mention applications, so changing the list is the whole
        // refusal. Nobody is sent a message.
        if (all) applications.clear();
        else MembershipUnlist(applications, target);
        w.changed.push_back(me->at);
        return okWith("已拒绝申请", nullptr);
    });

    serve("remove", [this, own, onlyKeys](Work& w, const json::object& p) {
        if (onlyKeys(p, {"uid"})) return BadParameter("operation");
        const json::value* uidValue = p.if_contains("uid");
        if (!uidValue || !uidValue->is_string() || uidValue->as_string().empty()) return BadParameter("uid");
        const std::string target(uidValue->as_string());
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        json::object& regiment = w.documents[me->at].as_object();
        const json::object* member = MembershipMember(regiment, target);
        if (!member) return Refuse(MEMBERSHIP_NOT_MEMBER);
        // Both roles are copied before the erase below, after which `member` and `me->self` may no
        // longer point at the same people.
        const std::int64_t mine = MembershipRole(*me->self);
        const std::int64_t theirs = MembershipRole(*member);
        // A deputy removes plain members, the chief deputies too; nobody removes the chief or themself.
        const bool allowed = target != w.uid && theirs != MEMBERSHIP_CHIEF &&
                             (mine == MEMBERSHIP_CHIEF || (mine == MEMBERSHIP_DEPUTY && theirs == MEMBERSHIP_MEMBER));
        if (!allowed) return Refuse(MEMBERSHIP_NO_RIGHT);
        json::array& members = MembershipArray(regiment, "members");
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&target](const json::value& m) { return m.is_object() && MembershipText(m.as_object(), "uid") == target; }),
                      members.end());
        w.changed.push_back(me->at);
        // Clears the id in the removed player's own state, so that both sides agree and they can
        // apply elsewhere.
        w.SetRegimentId(*this, target, "");
        // Only the removed player is told, with their own uid as the data.
        w.Push({target}, "remove", target);
        return Ok(nullptr);
    });

    serve("changeRole", [own, onlyKeys](Work& w, const json::object& p) {
        if (onlyKeys(p, {"uid", "role"})) return BadParameter("operation");
        const json::value* uidValue = p.if_contains("uid");
        if (!uidValue || !uidValue->is_string() || uidValue->as_string().empty()) return BadParameter("uid");
        const std::optional<std::int64_t> role = IntIn(p, "role", MEMBERSHIP_MEMBER, MEMBERSHIP_CHIEF);
        if (!role) return BadParameter("role");
        const std::string target(uidValue->as_string());
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        // The chief cannot change their own role. The post leaves them only by naming a successor,
        // which keeps changeRole from creating a vacancy.
        if (MembershipRole(*me->self) != MEMBERSHIP_CHIEF || target == w.uid) return Refuse(MEMBERSHIP_NO_RIGHT);
        json::object* member = MembershipMember(w.documents[me->at].as_object(), target);
        if (!member) return Refuse(MEMBERSHIP_NOT_MEMBER);
        // Refused before any write, so an unchanged role causes neither a stored document nor a
        // message.
        if (MembershipRole(*member) == *role) return Refuse("未发生职务变更");
        (*member)["role"] = *role;
        // Handing the post over leaves the old chief a deputy.
        if (*role == MEMBERSHIP_CHIEF) (*MembershipMember(w.documents[me->at].as_object(), w.uid))["role"] = MEMBERSHIP_DEPUTY;
        w.changed.push_back(me->at);
        // The new role travels as decimal text, for instance "1" for a deputy. On a handover the
        // old chief learns of their own change from the reply alone.
        w.Push({target}, "changeRole", std::to_string(*role));
        return json::serialize(json::object{{"code", 1}, {"msg", "职务变更成功"}, {"data", nullptr}});
    });

    serve("quit", [this, own, onlyKeys, okWith](Work& w, const json::object& p) {
        if (onlyKeys(p, {})) return BadParameter("operation");
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        // The chief has to hand the post over with changeRole or disband the regiment first.
        if (MembershipRole(*me->self) == MEMBERSHIP_CHIEF) return Refuse("总指挥不能退出战团");
        json::object& regiment = w.documents[me->at].as_object();
        json::array& members = MembershipArray(regiment, "members");
        const std::string uid = w.uid;
        members.erase(std::remove_if(members.begin(), members.end(),
                                     [&uid](const json::value& m) { return m.is_object() && MembershipText(m.as_object(), "uid") == uid; }),
                      members.end());
        w.changed.push_back(me->at);
        w.SetRegimentId(*this, w.uid, "");
        // The uids are gathered after the erase, so the one who left is not among them and needs
        // no exception.
        w.Push(MembershipUids(regiment), "quit", w.uid);
        return okWith("已退出战团", nullptr);
    });

    serve("disband", [this, own, onlyKeys, okWith](Work& w, const json::object& p) {
        if (onlyKeys(p, {})) return BadParameter("operation");
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        if (MembershipRole(*me->self) != MEMBERSHIP_CHIEF) return Refuse(MEMBERSHIP_NO_RIGHT);
        json::object& regiment = w.documents[me->at].as_object();
        // Taken before the work lists are filled, since the states, the removal and the messages
        // all refer to the regiment by this id.
        const std::string id = MembershipText(regiment, "_id");
        // Only states that still name this regiment are cleared. A listed player whose state names
        // another one keeps it.
        for (const std::string& who : MembershipUids(regiment))
            if (w.RegimentIdOf(*this, who) == id) w.SetRegimentId(*this, who, "");
        w.removed.push_back(id);
        // The member list in this copy is still whole, so the others can be reached even though
        // the document is about to be removed. The caller has the reply instead.
        w.Push(MembershipUids(regiment, w.uid), "disband", id);
        return okWith("战团已解散", nullptr);
    });

    // While the post is vacant a member takes it; otherwise the refusal names the present chief.
    serve("takeOver", [own, onlyKeys, okWith](Work& w, const json::object& p) {
        if (onlyKeys(p, {})) return BadParameter("operation");
        const std::optional<Own> me = own(w);
        if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
        json::object& regiment = w.documents[me->at].as_object();
        // Any member may ask, plain ones included; what counts is that no record holds the chief's
        // role. Under the lock, the second of two callers finds the first as chief.
        for (const json::value& m : MembershipArray(regiment, "members"))
            if (m.is_object() && MembershipRole(m.as_object()) == MEMBERSHIP_CHIEF)
                return json::serialize(json::object{{"code", 0}, {"msg", "战团已有总指挥"}, {"data", m}});
        (*me->self)["role"] = MEMBERSHIP_CHIEF;
        // Copied after the role is set, so the reply shows the caller as chief.
        const json::object record = *me->self;
        w.changed.push_back(me->at);
        w.Push(MembershipUids(regiment, w.uid), "takeOver", w.uid);
        return okWith("接管成功", record);
    });

    // The notices: deputies and the chief change them.
    auto notice = [own, onlyKeys, sensitive](const char* key, std::size_t limit, const char* wordHint, bool pushed) {
        // Builds one edit for each notice. `key` is the field to write and `limit` its length in
        // display units. The texts are kept as bare pointers, which holds for the string literals
        // passed below.
        return [own, onlyKeys, sensitive, key, limit, wordHint, pushed](Work& w, const json::object& p) {
            if (onlyKeys(p, {"content"})) return BadParameter("operation");
            const json::value* content = p.if_contains("content");
            if (!content || !content->is_string()) return BadParameter("content");
            const std::string text(content->as_string());
            // Empty text passes and clears the notice. Unlike a regiment's name, a notice may
            // contain line breaks, as control characters are not tested.
            if (MembershipUnits(text) > limit) return BadParameter("content");
            if (sensitive(text)) return Refuse(wordHint);
            const std::optional<Own> me = own(w);
            if (!me) return Refuse(MEMBERSHIP_NOT_JOINED);
            if (MembershipRole(*me->self) == MEMBERSHIP_MEMBER) return Refuse(MEMBERSHIP_NO_RIGHT);
            json::object& regiment = w.documents[me->at].as_object();
            regiment[key] = text;
            w.changed.push_back(me->at);
            // The command is fixed to the internal notice, so the flag fits that notice alone. The
            // author is left out and gets the whole regiment in the reply.
            if (pushed) w.Push(MembershipUids(regiment, w.uid), "modifyInternalNotice", text);
            return Ok(regiment);
        };
    };
    // Not pushed: members see a new recruiting text when they next read the regiment.
    serve("modifyInfo/recruitNotice", notice("recruitNotice", MEMBERSHIP_RECRUIT_UNITS, "招募公告文本中包含敏感词汇", false));
    serve("modifyInfo/internalNotice", notice("internalNotice", MEMBERSHIP_INTERNAL_UNITS, "内部公告文本中包含敏感词汇", true));
}

}  // namespace backend
