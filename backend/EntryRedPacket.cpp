// Red packets of the entry service. The backend makes the packets (the fixture
// "redPacket/packets.json" seeds some, a test makes more through CreateRedPacket) and announces each
// as a System chat line whose extra data carries the packet. "data" "redPacket" "fetchData" lists
// them; "receive" {id} gives the caller one part of a packet within its receiverLimit, the badges
// added to the stored state. The day's limits are the backend's: 200 badges from ordinary packets
// and 10 event packets a day (the day turning at 00:00 UTC, the client's 08:00).
#include <algorithm>
#include <chrono>
#include <cstdint>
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

// Holds the packets in one shared book, guarded by the service's mutex. MakeRedPacket validates a
// description, numbers it, adds it to the book and then announces it; receiving finds a packet,
// works out the caller's part from what earlier receivers got, applies the day's limits and
// records the caller in both the packet and the player's state. The counter `next` supplies the
// ids and also shows at registration whether a kept book was loaded. Only when it is still 0 are
// the fixture's packets made, with `seeding` holding back their announcements.
struct RedPacketBook {
    std::vector<json::object> packets;  // oldest first
    std::int64_t next = 0;
    bool seeding = false;  // the fixture's packets are listed, not announced
};

namespace {

// Spending packets (1) count against no limit.
constexpr int RED_PACKET_NORMAL = 0, RED_PACKET_EVENT = 2;
// Must stay the last index of RED_PACKET_ANNOUNCEMENTS, since a checked type is used to index that
// array directly.
constexpr int RED_PACKET_MAX_TYPE = 8;
constexpr std::int64_t RED_PACKET_DAILY_BADGES = 200;
constexpr std::int64_t RED_PACKET_DAILY_EVENTS = 10;
constexpr std::int64_t RED_PACKET_MAX_COUNT = 1000000;
constexpr std::int64_t RED_PACKET_MAX_RECEIVERS = 100;
constexpr std::size_t RED_PACKET_MAX_ID = 64;
constexpr std::size_t RED_PACKET_MAX_FIXTURE_BYTES = 1 << 20;
constexpr int RED_PACKET_CHAT_SYSTEM = 2;
constexpr const char* RED_PACKET_UNKNOWN = "红包不存在";
constexpr const char* RED_PACKET_TAKEN = "已领取过该红包";
constexpr const char* RED_PACKET_EMPTY = "红包已被领完";
constexpr const char* RED_PACKET_BADGES_DONE = "今日领取雪狐徽章已达上限";
constexpr const char* RED_PACKET_EVENTS_DONE = "今日领取活动红包已达上限";

// The announcement of each type, a text key whose {0} is the sender link (types 0 to 5).
constexpr const char* RED_PACKET_ANNOUNCEMENTS[] = {
    "红包公告进阶", "红包公告特殊招募", "红包公告时空等级", "红包公告后勤统筹", "红包公告战略储备",
    "红包公告雪狐通行证", "红包公告辞牛迎新", "红包公告金虎送福", "红包公告雪狐通行证2"};

// Whole days since 1970 in UTC: 49 hours after the epoch is day 2. Only equality with the stored
// day matters.
std::int64_t RedPacketDay(std::chrono::system_clock::time_point now) {
    return std::chrono::duration_cast<std::chrono::hours>(now.time_since_epoch()).count() / 24;
}

std::string RedPacketText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Replaces a missing or malformed member with an empty array. The reference points into the
// packet, so it lasts only while the packet stays in place.
json::array& RedPacketReceivers(json::object& packet) {
    json::value& v = packet["receivers"];
    if (!v.is_array()) v.emplace_array();
    return v.as_array();
}

// The flags' counters of today, cleared when they are of another day.
json::object& RedPacketFlags(json::object& state, std::int64_t today) {
    json::object& flags = ObjectMember(state, "flags");
    // A player without a stored day reads -1, which matches no current day, so the counters are
    // created on first use.
    if (StoredInt(flags, "redPacketDay", -1) != today) {
        flags["dailyRedPacketBadgeCount"] = 0;
        flags["dailyActivityRedPacketCount"] = 0;
        flags["redPacketDay"] = today;
    }
    return flags;
}

// The next part: the rest to the last receiver, else an even share of the rest, at least 1.
std::int64_t RedPacketPart(const json::object& packet, const json::array& receivers) {
    std::int64_t taken = 0;
    // Sums what was really given. When the daily limit cuts a part, the difference stays in the
    // packet: of 100 for 3, a first part cut from 33 to 10 leaves 90, and the next receiver gets
    // 45.
    for (const json::value& r : receivers)
        if (r.is_object()) taken += StoredInt(r.as_object(), "count", 0);
    const std::int64_t rest = std::max<std::int64_t>(0, StoredInt(packet, "totalCount", 0) - taken);
    const std::int64_t slots = StoredInt(packet, "receiverLimit", 0) - static_cast<std::int64_t>(receivers.size());
    // The last receiver takes the remainder that the divisions left: 100 for 3 goes out as 33, 33
    // and 34.
    if (slots <= 1) return rest;
    // The minimum of 1 is held to the rest, so the parts together cannot exceed the total.
    return std::min(rest, std::max<std::int64_t>(1, rest / slots));
}

}  // namespace

std::string EntryService::CreateRedPacket(const std::string& packetJson) {
    return Kept([&] { return MakeRedPacket(packetJson); });
}

std::string EntryService::MakeRedPacket(const std::string& packetJson) {
    // Malformed input throws here instead of returning a refusal, and the checks run before a
    // number is used up or the book is touched.
    const json::value given = json::parse(packetJson);
    if (!given.is_object()) throw std::invalid_argument("a red packet is an object");
    const json::object& p = given.as_object();
    const auto category = IntIn(p, "category", RED_PACKET_NORMAL, RED_PACKET_EVENT);
    if (!category) throw std::invalid_argument("category");
    const auto type = IntIn(p, "type", 0, RED_PACKET_MAX_TYPE);
    if (!type) throw std::invalid_argument("type");
    const auto limit = IntIn(p, "receiverLimit", 1, RED_PACKET_MAX_RECEIVERS);
    if (!limit) throw std::invalid_argument("receiverLimit");
    // The lower bound is the receiver limit, so there is at least one badge for each possible
    // receiver.
    const auto total = IntIn(p, "totalCount", *limit, RED_PACKET_MAX_COUNT);
    if (!total) throw std::invalid_argument("totalCount");
    json::array extraParams;
    if (const json::value* e = p.if_contains("extraParams")) {
        if (!e->is_array()) throw std::invalid_argument("extraParams");
        for (const json::value& s : e->as_array())
            if (!s.is_string()) throw std::invalid_argument("extraParams");
        extraParams = e->as_array();
    }
    json::object packet;
    std::string senderUid;
    {
        // Covers the sender lookup, the numbering and the insertion, so that ids and book order
        // agree. The block ends before the chat line is stored.
        std::lock_guard lock(m_Mutex);
        // A null sender is treated like an absent one and gives a packet with a null sender.
        if (const json::value* s = p.if_contains("sender"); s && !s->is_null()) {
            if (!s->is_object()) throw std::invalid_argument("sender");
            senderUid = RedPacketText(s->as_object(), "uid");
            if (!m_GameData.contains(senderUid) && !m_PlayerTemplates.contains(senderUid))
                throw std::invalid_argument("sender");
        }
        // Incremented before use, so the first packet is redpacket-1 and a counter above 0 means
        // that packets have been made.
        packet["id"] = "redpacket-" + std::to_string(++m_RedPacketBook->next);
        if (!senderUid.empty()) {
            const json::value state = json::parse(GameDataOf(senderUid));
            json::object info{{"uid", senderUid}, {"username", "player_" + senderUid}, {"avatar", "Avatar01"}};
            if (const json::value* u = state.is_object() ? state.as_object().if_contains("userInfo") : nullptr;
                u && u->is_object()) {
                if (auto name = RedPacketText(u->as_object(), "username"); !name.empty()) info["username"] = name;
                if (auto avatar = RedPacketText(u->as_object(), "avatar"); !avatar.empty()) info["avatar"] = avatar;
            }
            packet["sender"] = info;
        } else {
            packet["sender"] = nullptr;
        }
        packet["category"] = *category;
        packet["type"] = *type;
        packet["totalCount"] = *total;
        packet["receiverLimit"] = *limit;
        packet["receivers"] = json::array();
        // Adding the counter separates packets made within one millisecond: numbers 4 and 5 come
        // out 1 apart.
        packet["timestamp"] = std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count() +
                              m_RedPacketBook->next;  // distinct, newer ones larger
        packet["extraParams"] = extraParams;
        m_RedPacketBook->packets.push_back(packet);
    }
    // The announcement: the packet in the extra data's "data"; a member the text names rides along.
    json::object extra{{"equipments", json::array()},
                       {"characters", p.contains("character") ? json::array{p.at("character")} : json::array()},
                       {"attributeOverrideData", nullptr},
                       {"data", json::serialize(packet)}};
    const std::string id = RedPacketText(packet, "id");
    // Read when the packet is made, so whoever seeds must set the flag before the first
    // CreateRedPacket.
    if (!m_RedPacketBook->seeding)
        StoreChatLine(senderUid, RED_PACKET_CHAT_SYSTEM, RED_PACKET_ANNOUNCEMENTS[*type], json::serialize(extra),
                      "announcement-" + id, true);
    return json::serialize(packet);
}

void EntryService::RegisterRedPacket(const std::string& fixtureDir) {
    // The book must exist before Keep is called, because both callbacks capture the pointer.
    m_RedPacketBook = std::make_shared<RedPacketBook>();
    Keep(
        "redPackets",
        [book = m_RedPacketBook] {
            json::array packets;
            for (const json::object& packet : book->packets) packets.push_back(packet);
            // The counter is saved beside the packets; without it a reloaded book would start
            // again at redpacket-1 and repeat ids.
            return json::serialize(json::object{{"next", book->next}, {"packets", std::move(packets)}});
        },
        [book = m_RedPacketBook](const std::string& text) {
            const json::value v = json::parse(text);
            book->next = StoredInt(v.as_object(), "next", 0);
            // Emptied first, so loading replaces the book instead of adding to it.
            book->packets.clear();
            for (const json::value& packet : v.at("packets").as_array()) book->packets.push_back(packet.as_object());
        });
    // Has to be read before seeding, which raises the counter itself.
    const bool restored = m_RedPacketBook->next > 0;

    ServeOperation("data", "redPacket", "fetchData", [this](const CallContext&) -> std::string {
        std::lock_guard lock(m_Mutex);
        json::array list;
        // Copied under the lock, so the list cannot change while the answer is built; the order is
        // oldest first.
        for (const json::object& packet : m_RedPacketBook->packets) list.push_back(packet);
        return Ok(list);
    });

    ServeOperation("data", "redPacket", "receive", [this](const CallContext& c) -> std::string {
        const auto p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        const json::value* idValue = p->if_contains("id");
        // Rejects a missing, non-text, empty or overlong id before the lock is taken.
        if (!idValue || !idValue->is_string() || idValue->as_string().empty() ||
            idValue->as_string().size() > RED_PACKET_MAX_ID)
            return BadParameter("id");
        const std::string id(idValue->as_string());
        // Held to the end of the call. Finding the packet, counting its receivers and adding one
        // must be a single step, or two callers could both take the last place.
        std::lock_guard lock(m_Mutex);
        auto packet = std::find_if(m_RedPacketBook->packets.begin(), m_RedPacketBook->packets.end(),
                                   [&id](const json::object& o) { return RedPacketText(o, "id") == id; });
        if (packet == m_RedPacketBook->packets.end()) return Refuse(RED_PACKET_UNKNOWN);
        json::array& receivers = RedPacketReceivers(*packet);
        // Checked before the packet's limit, so someone who already has a part of a full packet is
        // told so, and not that it is empty.
        for (const json::value& r : receivers)
            if (r.is_object() && RedPacketText(r.as_object(), "uid") == c.uid) return Refuse(RED_PACKET_TAKEN);
        if (static_cast<std::int64_t>(receivers.size()) >= StoredInt(*packet, "receiverLimit", 0))
            return Refuse(RED_PACKET_EMPTY);
        std::string& stored = GameDataOf(c.uid);
        // A parsed copy: the refusals below drop it, and with it a day's reset of the counters,
        // which the next call simply repeats. Only the assignment to `stored` makes the edits
        // count.
        json::value stateValue = json::parse(stored);
        if (!stateValue.is_object()) return Refuse(BAD_PARAMETER);
        json::object& state = stateValue.as_object();
        json::object& flags = RedPacketFlags(state, RedPacketDay(Now()));
        const std::int64_t category = StoredInt(*packet, "category", RED_PACKET_NORMAL);
        std::int64_t part = RedPacketPart(*packet, receivers);
        if (category == RED_PACKET_NORMAL) {
            const std::int64_t taken = StoredInt(flags, "dailyRedPacketBadgeCount", 0);
            if (taken >= RED_PACKET_DAILY_BADGES) return Refuse(RED_PACKET_BADGES_DONE);
            // With 190 badges taken today a part of 33 shrinks to 10 and the counter reaches 200;
            // the next ordinary packet is then refused.
            part = std::min(part, RED_PACKET_DAILY_BADGES - taken);
            flags["dailyRedPacketBadgeCount"] = taken + part;
        } else if (category == RED_PACKET_EVENT) {
            const std::int64_t taken = StoredInt(flags, "dailyActivityRedPacketCount", 0);
            if (taken >= RED_PACKET_DAILY_EVENTS) return Refuse(RED_PACKET_EVENTS_DONE);
            // Counts packets and not badges, so the size of an event part does not matter.
            flags["dailyActivityRedPacketCount"] = taken + 1;
        }
        // Capped at the 32-bit maximum; the receiver entry below still records the full part.
        state["snowFoxBadge"] = std::min<std::int64_t>(INT32_MAX, StoredInt(state, "snowFoxBadge", 0) + part);
        std::string username = "player_" + c.uid;
        if (const json::value* u = state.if_contains("userInfo"); u && u->is_object())
            if (auto name = RedPacketText(u->as_object(), "username"); !name.empty()) username = name;
        // This entry marks the caller as served and feeds the next RedPacketPart, so it must hold
        // the part after the daily cut.
        receivers.push_back(json::object{{"uid", c.uid}, {"username", username}, {"count", part}});
        stored = json::serialize(stateValue);
        // Answers the whole packet with the new receiver in it, from which the client can read its
        // part.
        return Ok(*packet);
    });

    // A loaded book already holds its packets; seeding again would add the fixture's a second time
    // under new ids.
    if (restored) return;
    if (engine::FileText file = engine::ReadRegularFile(fixtureDir + "/redPacket/packets.json", RED_PACKET_MAX_FIXTURE_BYTES)) {
        const json::value seeds = json::parse(file.text);
        m_RedPacketBook->seeding = true;
        // Goes through CreateRedPacket, so seeds pass the same checks and get their ids and
        // timestamps from the same counter, in the order of the file.
        for (const json::value& seed : seeds.as_array()) CreateRedPacket(json::serialize(seed));
        m_RedPacketBook->seeding = false;
    }
}

}  // namespace backend
