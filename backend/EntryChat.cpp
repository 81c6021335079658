// The entry service's chat relay. A ChatMsg frame a client sends on the push channel is stamped
// with the sender's own uid, name and avatar and the arrival time, then pushed: Global and Local
// lines to every connected player, System lines only when an administrator sent them, a Private
// line to its sender and its targetUid, a Regiment line to the members of the sender's regiment
// when targetUid is that regiment's id. Lines of a silenced sender and frames that do not decode
// are dropped. The public lines are kept in "chat_history" ({"msgData": Base64 of the frame}) in
// arrival order, readable by every player; "report" takes documents from players and shows none.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/ChatLine.hpp"
#include "backend/DocumentStore.hpp"
#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/text/Utf.hpp"

namespace backend {

namespace json = boost::json;

namespace {

// ChatDecode checks the range from CHAT_GLOBAL to CHAT_REGIMENT, so the values must stay
// contiguous, and a channel added past the end needs that check moved.
[[maybe_unused]] constexpr int CHAT_GLOBAL = 0, CHAT_LOCAL = 1, CHAT_SYSTEM = 2, CHAT_PRIVATE = 3, CHAT_REGIMENT = 4;
// Counted in bytes of UTF-8, not in characters: 4096 bytes hold 1365 characters of three bytes
// each.
constexpr std::size_t CHAT_MAX_TEXT = 4096;
constexpr std::size_t CHAT_MAX_EXTRA = 4096;  // the extra data of a line (an emote, a shared record)
constexpr std::size_t CHAT_MAX_UID = 128;
// A player sends at most CHAT_RATE_LINES lines within CHAT_RATE_WINDOW_MS.
constexpr std::size_t CHAT_RATE_LINES = 20;
constexpr std::int64_t CHAT_RATE_WINDOW_MS = 10'000;
// The newest lines kept in "chat_history" per server.
constexpr std::int64_t CHAT_MAX_HISTORY = 500;
constexpr const char* CHAT_TOO_FAST = "发言过于频繁，请稍后再试";
constexpr const char* CHAT_TOO_LONG = "消息过长";
constexpr const char* CHAT_BAD_TEXT = "消息包含无效字符";
constexpr std::size_t CHAT_MAX_FIXTURE_BYTES = 1 << 20;

// A rolling hash kept to 16 bits after each character. For "AB": 65 * 129 = 8385, then 8385 * 33 +
// 66 * 129 = 285219, which wraps to 23075. Both ends must hash the same name, so changing a name
// changes the id on the wire.
std::uint16_t ChatMessageId(std::u16string_view name) {
    std::uint16_t h = 0;
    for (char16_t c : name) h = static_cast<std::uint16_t>(h * 33 + c * 129);
    return h;
}

// A protobuf reader of the few wire types a chat line uses; any fault throws.
struct ChatReader {
    // The reader does not own these bytes; the buffer must outlive it. Each method checks the
    // remaining length before it moves p, so p never passes end.
    const std::uint8_t* p;
    const std::uint8_t* end;
    // Takes seven bits per byte, lowest group first, until a byte without the high bit: AC 02
    // gives 44 + (2 << 7) = 300. The shift limit allows ten bytes, enough for 64 bits.
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p == end) throw std::runtime_error("truncated varint");
            const std::uint8_t b = *p++;
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        throw std::runtime_error("long varint");
    }
    std::string Bytes() {
        const std::uint64_t n = Varint();
        // Compares the length with what remains instead of computing p + n, which a huge length
        // could carry out of the buffer.
        if (n > static_cast<std::uint64_t>(end - p)) throw std::runtime_error("truncated field");
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
    // Steps over a field the decoder does not use, so frames with additional fields still decode.
    // Wire types 3 and 4 (groups) and the undefined ones throw, as their length is not known here.
    void Skip(int wire) {
        switch (wire) {
            case 0: Varint(); break;
            case 1:
                if (end - p < 8) throw std::runtime_error("truncated");
                p += 8;
                break;
            case 2: Bytes(); break;
            case 5:
                if (end - p < 4) throw std::runtime_error("truncated");
                p += 4;
                break;
            default: throw std::runtime_error("bad wire type");
        }
    }
};

}  // namespace

// Reads the two-byte message id, low byte first, then the fields in whatever order they come. When
// a single field is repeated the last one wins, while rename entries accumulate. The sender's
// fields are only what the client claims; RelayChatLine replaces them.
ChatLine ChatDecode(const std::vector<std::uint8_t>& frame) {
    if (frame.size() < 2) throw std::runtime_error("short frame");
    const std::uint16_t id = static_cast<std::uint16_t>(frame[0] | (frame[1] << 8));
    if (id != ChatMessageId(u"Proto.ChatMsg")) throw std::runtime_error("not a chat line");
    ChatLine line;
    ChatReader r{frame.data() + 2, frame.data() + frame.size()};
    while (r.p != r.end) {
        const std::uint64_t key = r.Varint();
        // The low three bits are the wire type and the rest is the field number: key 0x12 is 18,
        // so field 2 with wire type 2.
        const int field = static_cast<int>(key >> 3), wire = static_cast<int>(key & 7);
        if (field == 1 && wire == 2) {
            const std::string user = r.Bytes();
            // The nested message gets a reader of its own, so a bad length inside it cannot read
            // on into the outer fields. It points into `user`, which has to stay alive through the
            // loop.
            ChatReader u{reinterpret_cast<const std::uint8_t*>(user.data()),
                         reinterpret_cast<const std::uint8_t*>(user.data()) + user.size()};
            while (u.p != u.end) {
                const std::uint64_t k = u.Varint();
                const int f = static_cast<int>(k >> 3), w = static_cast<int>(k & 7);
                if (w == 2 && f >= 1 && f <= 4) {
                    std::string s = u.Bytes();
                    if (f == 1) line.uid = std::move(s);
                    if (f == 2) line.username = std::move(s);
                    if (f == 3) line.avatar = std::move(s);
                    if (f == 4) line.renameHistory.push_back(std::move(s));
                } else {
                    u.Skip(w);
                }
            }
        } else if (field == 2 && wire == 2) {
            line.msg = r.Bytes();
        } else if (field == 3 && wire == 0) {
            // A varint above INT64_MAX becomes negative here and fails the range check after the
            // loop.
            line.channel = static_cast<std::int64_t>(r.Varint());
        } else if (field == 4 && wire == 0) {
            line.timestamp = static_cast<std::int64_t>(r.Varint());
        } else if (field == 5 && wire == 2) {
            line.targetUid = r.Bytes();
        } else if (field == 6 && wire == 2) {
            line.extraData = r.Bytes();
        } else {
            r.Skip(wire);
        }
    }
    // Checked after the loop because fields may arrive in any order, and an absent channel leaves
    // the default of ChatLine.
    if (line.channel < CHAT_GLOBAL || line.channel > CHAT_REGIMENT) throw std::runtime_error("bad channel");
    // A line that carries only extra data is turned away too.
    if (line.msg.empty()) throw std::runtime_error("no text");
    return line;
}

namespace {

// Why a decoded line is not relayed, or nothing.
const char* ChatRefusal(const ChatLine& line) {
    // The lengths are tested first, so the UTF-8 check below runs only over texts within the
    // bounds.
    if (line.msg.size() > CHAT_MAX_TEXT || line.extraData.size() > CHAT_MAX_EXTRA || line.targetUid.size() > CHAT_MAX_UID)
        return CHAT_TOO_LONG;
    for (const std::string* text : {&line.msg, &line.extraData, &line.targetUid})
        if (!engine::text::IsValidUtf8(*text)) return CHAT_BAD_TEXT;
    return nullptr;
}

// Drops the oldest lines of the server's history past its bound.
void TrimChatHistory(LocalBackend& server, const std::string& envId) {
    DocumentStore& store = server.Store();
    std::string error;
    const std::optional<std::int64_t> count = store.Count(envId, "chat_history", {}, error);
    if (!count || *count <= CHAT_MAX_HISTORY) return;
    // With 503 lines the limit is 3. This relies on a query without a filter or sort returning
    // documents in arrival order. If counting or finding fails, the history just stays longer
    // until the next line is added.
    DocumentQuery oldest;
    oldest.limit = *count - CHAT_MAX_HISTORY;
    const std::optional<std::string> found = store.Find(envId, "chat_history", oldest, error);
    if (!found) return;
    const json::value docs = json::parse(*found);
    for (const json::value& doc : docs.as_array())
        if (const json::value* id = doc.as_object().if_contains("_id"); id && id->is_string())
            store.Remove(envId, "chat_history", std::string(id->as_string()));
}

// The writing side of ChatReader. Empty texts and zero numbers are left out, as protobuf does with
// default values, so a Global line (channel 0) carries no channel field at all.
struct ChatWriter {
    std::vector<std::uint8_t> bytes;
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            // The cast keeps the low eight bits, with the high bit set to say more follows: 300 is
            // written as AC, then 02.
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    void Text(int field, const std::string& s) {
        if (s.empty()) return;
        Varint(static_cast<std::uint64_t>(field) << 3 | 2);
        Varint(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Number(int field, std::int64_t v) {
        if (v == 0) return;
        Varint(static_cast<std::uint64_t>(field) << 3);
        // A negative number is written as its unsigned 64-bit form and takes ten bytes.
        Varint(static_cast<std::uint64_t>(v));
    }
};

std::vector<std::uint8_t> ChatEncode(const ChatLine& line) {
    // The sender is built in a separate writer because its byte length has to come before its
    // content.
    ChatWriter user;
    user.Text(1, line.uid);
    user.Text(2, line.username);
    user.Text(3, line.avatar);
    for (const auto& n : line.renameHistory) user.Text(4, n);
    ChatWriter m;
    // Written even without a sender: a service notice carries 0A 00, an empty nested message.
    m.Varint(1 << 3 | 2);
    m.Varint(user.bytes.size());
    m.bytes.insert(m.bytes.end(), user.bytes.begin(), user.bytes.end());
    m.Text(2, line.msg);
    m.Number(3, line.channel);
    m.Number(4, line.timestamp);
    m.Text(5, line.targetUid);
    m.Text(6, line.extraData);
    const std::uint16_t id = ChatMessageId(u"Proto.ChatMsg");
    // Low byte first, matching how ChatDecode puts the id together.
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
    frame.insert(frame.end(), m.bytes.begin(), m.bytes.end());
    return frame;
}

// A missing key and a value that is not a string both give an empty text, so callers need only one
// test.
std::string ChatStoredText(const json::object& o, const char* key) {
    if (const json::value* v = o.if_contains(key); v && v->is_string()) return std::string(v->as_string());
    return {};
}

// The sender's name and avatar stamped on a line: the stored ones, and for a state without a name the
// one its fetched game data shows, so that no line goes out without a name.
void ChatStampSender(const json::object& state, const std::string& uid, ChatLine& line) {
    // Cleared first, so a name or avatar sent by the client cannot remain when the state has no
    // userInfo.
    line.username.clear();
    line.avatar.clear();
    if (const json::value* u = state.if_contains("userInfo"); u && u->is_object()) {
        line.username = ChatStoredText(u->as_object(), "username");
        line.avatar = ChatStoredText(u->as_object(), "avatar");
    }
    if (line.username.empty()) line.username = "player_" + uid;
}

// The stored silence's end in ms since 1970, from {"$date": ms}, a number of ms or an ISO text.
std::optional<std::int64_t> ChatSilentUntil(const json::object& state) {
    const json::value* v = state.if_contains("silentTime");
    if (!v) return std::nullopt;
    if (v->is_object()) {
        if (const json::value* d = v->as_object().if_contains("$date"); d && d->is_number())
            return d->to_number<std::int64_t>();
        // An object without a numeric $date counts as no silence, as does a text that ParseIso
        // cannot read.
        return std::nullopt;
    }
    if (v->is_number()) return v->to_number<std::int64_t>();
    if (auto t = state::ParseIso(v))
        return std::chrono::duration_cast<std::chrono::milliseconds>(t->time_since_epoch()).count();
    return std::nullopt;
}

// An empty result means no regiment; RelayChatLine tests for it before comparing, or two players
// without one would count as members of the same regiment.
std::string ChatRegimentOf(const json::object& state) {
    if (const json::value* r = state.if_contains("regimentData"); r && r->is_object())
        return ChatStoredText(r->as_object(), "regimentId");
    return {};
}

}  // namespace

void EntryService::RegisterChat(const std::string& fixtureDir) {
    // The identification answer of the fixture; an accepted one (type 0) is kept with the account,
    // so that the account data read at the next start still carries it.
    if (engine::FileText file = engine::ReadRegularFile(fixtureDir + "/antiAddiction/default.json", CHAT_MAX_FIXTURE_BYTES)) {
        // The fixture text is returned unchanged whatever the parameters are; parsing only decides
        // whether the account is updated.
        Serve("antiAddiction", "", [this, reply = file.text](const CallContext& c) {
            const json::value answer = json::parse(reply);
            const json::value params = json::parse(c.params.empty() ? std::string("{}") : c.params);
            const json::object* p = params.if_object();
            const json::value* type = p ? p->if_contains("funcType") : nullptr;
            const json::value* data = p ? p->if_contains("data") : nullptr;
            const json::value* pi = answer.is_object() ? answer.as_object().if_contains("data") : nullptr;
            const json::value* code = answer.is_object() ? answer.as_object().if_contains("code") : nullptr;
            // The account is written only for funcType 0 with an object as data, and only when the
            // fixture answers code 1 with a text in its own data field.
            if (type && type->is_int64() && type->as_int64() == 0 && data && data->is_object() && pi &&
                pi->is_string() && code && code->is_int64() && code->as_int64() == 1) {
                const json::object& d = data->as_object();
                std::lock_guard lock(m_Mutex);
                Account& account = AccountOf(c.uid);
                account.realName = ChatStoredText(d, "realName");
                account.idCard = ChatStoredText(d, "idCard");
                account.pi = std::string(pi->as_string());
            }
            return reply;
        });
    }
    m_Server.SetCollectionAccess("chat_history", CollectionAccess::PublicRead);
    m_Server.SetCollectionAccess("report", CollectionAccess::WriteOnly);
    // A fault in one line drops that line; the sender's connection goes on.
    m_Server.SetPushReceiver([this, life = m_Life.life](const PushedFrame& frame) {
        // Held until the relay returns: `ended` is read before `this` is used, and whoever takes
        // this mutex exclusively waits for the lines in progress.
        std::shared_lock lifeLock(life->mutex);
        if (life->ended) return;
        try {
            // Kept is given a callable that returns text; the relay has no answer to give, hence
            // the empty string.
            Kept([&] {
                RelayChatLine(frame);
                return std::string();
            });
        } catch (const std::exception&) {
        }
    });
}

// Runs in order: decode, admin check, text limits, rate, then silence, stamping and choice of
// receivers under m_Mutex, and last storing and pushing. The mutex is taken in two short scopes
// and is free again before anything is sent.
void EntryService::RelayChatLine(const PushedFrame& frame) {
    {
        if (!frame.binary) return;
        ChatLine line;
        try {
            line = ChatDecode(frame.data);
        } catch (const std::exception&) {
            return;  // not a chat line, or one that does not decode
        }
        // Dropped without a notice and before the rate is counted, so it does not use up one of
        // the sender's lines.
        if (line.channel == CHAT_SYSTEM && !m_Server.IsAdmin(frame.uid)) return;
        const char* refusal = ChatRefusal(line);
        // A line refused for its text skips this block and takes no place in the window, whereas
        // one from a silenced sender does, since silence is checked later.
        if (!refusal) {
            std::lock_guard lock(m_Mutex);
            const std::int64_t nowMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
            // Arrival times, oldest first. At 25000 ms every entry up to 15000 is dropped, and
            // with 20 left the line is refused. A refused line is not recorded, so trying again
            // does not lengthen the wait.
            std::deque<std::int64_t>& times = m_ChatTimes[frame.uid];
            while (!times.empty() && times.front() <= nowMs - CHAT_RATE_WINDOW_MS) times.pop_front();
            if (times.size() >= CHAT_RATE_LINES) refusal = CHAT_TOO_FAST;
            else times.push_back(nowMs);
        }
        if (refusal) {
            // The refusal goes to the sender alone, as a System line without a sender, and is not
            // stored in the history.
            ChatLine notice;
            notice.msg = refusal;
            notice.channel = CHAT_SYSTEM;
            notice.timestamp = std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
            m_Server.PushToUser(frame.uid, ChatEncode(notice));
            return;
        }
        std::vector<std::string> receivers;
        std::string envId;
        {
            std::lock_guard lock(m_Mutex);
            const json::value stateValue = json::parse(GameDataOf(frame.uid));
            if (!stateValue.is_object()) return;
            const json::object& state = stateValue.as_object();
            const auto now = Now();
            const std::int64_t nowMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
            // A silence that ends exactly now is over. Unlike a refusal, this drop sends the
            // sender nothing.
            if (auto until = ChatSilentUntil(state); until && *until > nowMs) return;
            // The sender is who signed in, whatever the frame says.
            line.uid = frame.uid;
            ChatStampSender(state, frame.uid, line);
            // Rename entries come from the client and have no stored counterpart used here, so
            // they are removed.
            line.renameHistory.clear();
            line.timestamp = nowMs;
            if (line.channel == CHAT_PRIVATE) {
                if (line.targetUid.empty()) return;
                // The sender gets a copy of its own private line; a line addressed to oneself is
                // pushed once.
                receivers = {frame.uid};
                if (line.targetUid != frame.uid) receivers.push_back(line.targetUid);
            } else if (line.channel == CHAT_REGIMENT) {
                const std::string regiment = ChatRegimentOf(state);
                // The target must name the sender's own regiment, so a player cannot write to
                // another one.
                if (regiment.empty() || line.targetUid != regiment) return;
                // A player may appear in both maps; the set gives each uid one push. The state of
                // every known player is then parsed under m_Mutex, so the cost of a Regiment line
                // grows with the number of players.
                std::set<std::string> players;
                for (const auto& [uid, text] : m_GameData) players.insert(uid);
                for (const auto& [uid, text] : m_PlayerTemplates) players.insert(uid);
                for (const std::string& uid : players) {
                    const json::value other = json::parse(GameDataOf(uid));
                    if (other.is_object() && ChatRegimentOf(other.as_object()) == regiment) receivers.push_back(uid);
                }
            } else {
                // Global, Local and System lines go to everyone, so a target set by the client is
                // removed.
                line.targetUid.clear();
            }
            if (auto it = m_Accounts.find(frame.uid); it != m_Accounts.end())
                for (const Server& s : m_Servers)
                    if (s.id == it->second.serverId) envId = s.envId;
            // A sender without an account or with an unknown server falls back to the first
            // server. With no servers at all envId stays empty, and the line is pushed but not
            // stored.
            if (envId.empty() && !m_Servers.empty()) envId = m_Servers.front().envId;
        }
        // Encoded once after stamping, so the history and the receivers get the same bytes.
        std::vector<std::uint8_t> out = ChatEncode(line);
        if (line.channel == CHAT_PRIVATE || line.channel == CHAT_REGIMENT) {
            for (const std::string& uid : receivers) m_Server.PushToUser(uid, out);
            return;
        }
        if (!envId.empty()) {
            json::object doc;
            // The frame is binary and a JSON string has to be text, hence Base64.
            doc["msgData"] = engine::crypto::Base64::Encode(std::span<const std::uint8_t>(out));
            // Stored before it is pushed: if this throws, the line reaches nobody and
            // RegisterChat's receiver swallows the fault.
            m_Server.AddDocument(envId, "chat_history", json::serialize(doc));
            TrimChatHistory(m_Server, envId);
        }
        // The buffer is moved away, so this must stay the last use of `out`.
        m_Server.PushToAll(std::move(out));
    }
}

// Writes a line on behalf of the service, without the limits, rate or silence checks of
// RelayChatLine, and into the history of every server. An empty uid gives a line without a sender
// name or avatar.
void EntryService::StoreChatLine(const std::string& uid, int channel, const std::string& msg,
                                 const std::string& extraData, const std::string& docId, bool push) {
    ChatLine line;
    line.uid = uid;
    line.msg = msg;
    line.channel = channel;
    line.extraData = extraData;
    std::string envId;
    {
        std::lock_guard lock(m_Mutex);
        if (!uid.empty()) {
            const json::value state = json::parse(GameDataOf(uid));
            if (state.is_object()) ChatStampSender(state.as_object(), uid, line);
            // A Regiment line takes its target from the sender's state, the same id RelayChatLine
            // demands from a client.
            if (channel == CHAT_REGIMENT && state.is_object()) line.targetUid = ChatRegimentOf(state.as_object());
        }
        line.timestamp = std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
    }
    std::vector<std::uint8_t> out = ChatEncode(line);
    json::object doc;
    // A given docId fixes the document's id across runs; without one the document is handed over
    // with no id.
    if (!docId.empty()) doc["_id"] = docId;
    doc["msgData"] = engine::crypto::Base64::Encode(std::span<const std::uint8_t>(out));
    const std::string text = json::serialize(doc);
    for (const Server& s : m_Servers) {
        // Caught per server, so a failure on one does not keep the line from the others.
        try {
            m_Server.AddDocument(s.envId, "chat_history", text);
            TrimChatHistory(m_Server, s.envId);
        } catch (const std::exception&) {
            // A stored database keeps the line of an earlier run.
        }
    }
    if (push) m_Server.PushToAll(std::move(out));
}

// Sends a Proto.Silent frame to one player and changes no stored state. Number leaves out zero, so
// an untilMs of 0 goes out as the two id bytes alone.
void EntryService::PushSilent(const std::string& uid, std::int64_t untilMs) {
    ChatWriter m;
    m.Number(1, untilMs);
    const std::uint16_t id = ChatMessageId(u"Proto.Silent");
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
    frame.insert(frame.end(), m.bytes.begin(), m.bytes.end());
    m_Server.PushToUser(uid, std::move(frame));
}

}  // namespace backend
