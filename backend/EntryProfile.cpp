// Commander profiles of the entry service. "fetchGameData" {targetUid} answers the part of another
// player's stored state that a profile shows, never the whole record: the identity, level and
// experience, members, progress, play time, regiment id and the attribute context of the members.
// Of that player's friend requests it tells only whether the caller's own is among them. "admin"
// "ban" {uid, reason} bars a player from the game data; "silent" {uid, durationSeconds} silences a
// player's chat (the relay drops the lines until it ends) and pushes Silent to that player. The
// fixture "chat/history.json" (when present) seeds lines of fixture players into "chat_history".
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::size_t PROFILE_MAX_UID = 64;
// Bytes of UTF-8, not characters: 256 hold about 85 Chinese characters of three bytes each.
constexpr std::size_t PROFILE_MAX_REASON = 256;
constexpr std::size_t PROFILE_MAX_FIXTURE_BYTES = 1 << 20;
// 100 * 365 * 86,400 is 3,153,600,000 seconds, more than a signed 32-bit integer holds, so the
// handler converts to int64. The bound also keeps that conversion from double in range.
constexpr double PROFILE_MAX_SILENCE_SECONDS = 100.0 * 365 * 24 * 3600;
constexpr const char* PROFILE_UNKNOWN = "玩家不存在";
constexpr const char* PROFILE_BANNED = "账号已被封禁";
// Key inside the barred player's own stored record. "ban" writes it and ProfileFetch looks for it,
// so both must go on using the same key.
constexpr const char* PROFILE_BAN_RECORD = "banInfo";

// What a profile reads of another player, copied as stored.
constexpr const char* PROFILE_FIELDS[] = {
    "commanderLevel",      "commanderExp",       "characterDatas",      "currentChapter",   "currentLevel",
    "topChapter",          "topLevel",           "currentTimeline",     "timelineLevelDict", "spaceTimeLevel",
    "careerAdditionDict",  "careerRarityDict",   "garageData",          "spaceTimeIncreaseLevelDict",
    "combatLabLevel"};

// A missing key, a value that is no string, an empty one and one over 64 bytes all give nullopt,
// which the callers turn into a parameter error. The text is taken as it is, without trimming.
std::optional<std::string> ProfileUid(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    if (!v || !v->is_string() || v->as_string().empty() || v->as_string().size() > PROFILE_MAX_UID) return std::nullopt;
    return std::string(v->as_string());
}

// A missing field and one of another type both read as empty, so a caller can't tell them from a
// stored empty string.
std::string ProfileText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Built up from an empty object instead of cut down from a copy, so a field newly added to the
// stored state stays hidden until it is named here or in PROFILE_FIELDS.
json::object ProfileOf(const json::object& state, const std::string& uid, const std::string& caller) {
    json::object out;
    out["_id"] = uid;
    json::object info;
    if (const json::value* u = state.if_contains("userInfo"); u && u->is_object()) {
        info["username"] = ProfileText(u->as_object(), "username");
        info["avatar"] = ProfileText(u->as_object(), "avatar");
    }
    // Taken from the id that was asked for, whatever uid the stored userInfo holds.
    info["uid"] = uid;
    // operator[] adds a null username when userInfo was missing, and an unusable stored name has
    // become empty text above. Both cases get the fallback: uid "42" shows as "player_42".
    if (info["username"].is_null() || ProfileText(info, "username").empty()) info["username"] = "player_" + uid;
    out["userInfo"] = info;
    // A field the player's state lacks is left out of the answer, not sent as null.
    for (const char* key : PROFILE_FIELDS)
        if (const json::value* v = state.if_contains(key)) out[key] = *v;
    if (const json::value* stat = state.if_contains("statData"); stat && stat->is_object())
        if (const json::value* played = stat->as_object().if_contains("totalPlayedSeconds"))
            out["statData"] = json::object{{"totalPlayedSeconds", *played}};
    if (const json::value* r = state.if_contains("regimentData"); r && r->is_object())
        out["regimentData"] = json::object{{"regimentId", ProfileText(r->as_object(), "regimentId")}};
    // With stored ids ["a", "b"], caller "b" gets ["b"] and caller "c" gets []. The list is sent
    // even when empty, so a client learns nothing of other requests.
    json::array requests;
    if (const json::value* f = state.if_contains("friendData"); f && f->is_object())
        if (const json::value* ids = f->as_object().if_contains("requestIds"); ids && ids->is_array())
            for (const json::value& id : ids->as_array())
                if (id.is_string() && id.as_string() == caller) requests.emplace_back(caller);
    out["friendData"] = json::object{{"requestIds", requests}};
    return out;
}

}  // namespace

// nullopt means the call asks for no profile and is left to the caller; refusals and parameter
// errors are returned as answers of their own.
std::optional<std::string> EntryService::ProfileFetch(const CallContext& c) {
    const std::optional<json::object> p = ParamsOf(c);
    // Held to the end because GameDataOf hands out references to stored text and the two maps are
    // read below.
    std::lock_guard lock(m_Mutex);
    {
        // The caller's own ban comes before the look at the parameters, so a barred player is
        // refused with or without a targetUid.
        const json::value own = json::parse(GameDataOf(c.uid));
        if (own.is_object())
            if (const json::value* ban = own.as_object().if_contains(PROFILE_BAN_RECORD); ban && ban->is_object())
                return Refuse(std::string(PROFILE_BANNED) + "：" + ProfileText(ban->as_object(), "reason"));
    }
    if (!p || !p->contains("targetUid")) return std::nullopt;
    const auto target = ProfileUid(*p, "targetUid");
    if (!target) return BadParameter("targetUid");
    // A template alone makes a player known, even with no entry in m_GameData yet.
    if (!m_GameData.contains(*target) && !m_PlayerTemplates.contains(*target)) return Refuse(PROFILE_UNKNOWN);
    const json::value state = json::parse(GameDataOf(*target));
    if (!state.is_object()) return Refuse(PROFILE_UNKNOWN);
    return Ok(ProfileOf(state.as_object(), *target, c.uid));
}

// The handlers keep `this`, so the service must outlive them. A missing fixture is skipped, but
// one that is malformed throws out of this call.
void EntryService::RegisterProfile(const std::string& fixtureDir) {
    // Takes no lock itself: the handlers call it once they hold m_Mutex.
    auto known = [this](const std::string& uid) { return m_GameData.contains(uid) || m_PlayerTemplates.contains(uid); };

    Serve("admin", "ban", [this, known](const CallContext& c) -> std::string {
        Note(c);
        const auto p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        const auto uid = ProfileUid(*p, "uid");
        if (!uid) return BadParameter("uid");
        // The reason must be present, but it may be empty.
        const json::value* reason = p->if_contains("reason");
        if (!reason || !reason->is_string() || reason->as_string().size() > PROFILE_MAX_REASON)
            return BadParameter("reason");
        if (*uid == c.uid) return Refuse("不能对自己操作");
        // One lock spans the lookup, the parse and the write back; releasing it in between could
        // lose another call's change to the same record.
        std::lock_guard lock(m_Mutex);
        if (!known(*uid)) return Refuse(PROFILE_UNKNOWN);
        // A reference to the stored text: the record changes at the assignment below, and each
        // return before that leaves it untouched.
        std::string& stored = GameDataOf(*uid);
        json::value state = json::parse(stored);
        if (!state.is_object()) return Refuse(PROFILE_UNKNOWN);
        // Banning again replaces the earlier reason, issuer and time.
        state.as_object()[PROFILE_BAN_RECORD] =
            json::object{{"reason", reason->as_string()}, {"by", c.uid}, {"time", IsoText(Now())}};
        stored = json::serialize(state);
        return json::serialize(json::object{{"code", 1}, {"msg", "封禁成功"}, {"data", *uid}});
    });

    Serve("admin", "silent", [this, known](const CallContext& c) -> std::string {
        Note(c);
        const auto p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        const auto uid = ProfileUid(*p, "uid");
        if (!uid) return BadParameter("uid");
        const json::value* d = p->if_contains("durationSeconds");
        if (!d || !d->is_number()) return BadParameter("durationSeconds");
        const double seconds = d->to_number<double>();
        // 60 and 60.0 pass; 0, 0.5 and 90.5 are refused. Being whole, the value converts to int64
        // below without loss.
        if (!std::isfinite(seconds) || seconds < 1 || seconds > PROFILE_MAX_SILENCE_SECONDS ||
            seconds != std::floor(seconds))
            return BadParameter("durationSeconds");
        // Declared outside the locked block so that the push and the answer can use it after the
        // lock is gone.
        std::int64_t untilMs = 0;
        {
            std::lock_guard lock(m_Mutex);
            if (!known(*uid)) return Refuse(PROFILE_UNKNOWN);
            std::string& stored = GameDataOf(*uid);
            json::value state = json::parse(stored);
            if (!state.is_object()) return Refuse(PROFILE_UNKNOWN);
            const auto until = Now() + std::chrono::seconds(static_cast<std::int64_t>(seconds));
            untilMs = std::chrono::duration_cast<std::chrono::milliseconds>(until.time_since_epoch()).count();
            // The stored text is cut to whole seconds, while untilMs is counted in milliseconds.
            state.as_object()["silentTime"] = IsoText(std::chrono::time_point_cast<std::chrono::seconds>(until));
            stored = json::serialize(state);
        }
        // Sent after the block has released m_Mutex, so the push doesn't hold up other calls and a
        // client hears of the silence once it is stored.
        PushSilent(*uid, untilMs);
        return json::serialize(json::object{{"code", 1}, {"msg", "禁言成功"}, {"data", untilMs}});
    });

    // Lines of fixture players, each under its own id so that a stored database keeps one copy.
    if (engine::FileText file = engine::ReadRegularFile(fixtureDir + "/chat/history.json", PROFILE_MAX_FIXTURE_BYTES)) {
        const json::value lines = json::parse(file.text);
        for (const json::value& v : lines.as_array()) {
            // An entry that is no object, or has no numeric channel, throws; missing text fields
            // are passed on as empty strings.
            const json::object& line = v.as_object();
            StoreChatLine(ProfileText(line, "uid"), static_cast<int>(line.at("channel").to_number<std::int64_t>()),
                          ProfileText(line, "msg"), ProfileText(line, "extraData"), ProfileText(line, "_id"), false);
        }
    }
}

}  // namespace backend
