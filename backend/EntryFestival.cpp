// The entry service's "activity" "MAF", the mid-autumn festival, while it runs: "exchange" {index}
// takes one of each of the five moon cakes for a row of the exchange table within its limit;
// "share" {moonCakeId, username} gives a held cake to the player of that nickname (matched exactly,
// never the sharer), stored with the receiver and pushed to it, at most ten a day; "share" without
// a username answers the uuid of a chat share that "receive" {uuid, uid} lets another player claim
// once within five minutes; "receiveAll" grants the stored received cakes and empties the list.
// Every other parameter is refused and changes nothing.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t FESTIVAL_INT_MAX = 2147483647;
// Exchange takes one of each, and share and receiveAll accept no id outside this list.
constexpr std::array<int, 5> FESTIVAL_CAKES{409031, 409032, 409033, 409034, 409035};
constexpr std::int64_t FESTIVAL_DAILY_SHARES = 10;
constexpr auto FESTIVAL_CHAT_SHARE_LIFE = std::chrono::minutes(5);
constexpr const char* FESTIVAL_RECORD = "MAFData";
constexpr const char* FESTIVAL_NOT_RUNNING = "活动不在进行中";
constexpr const char* FESTIVAL_NO_ROW = "兑换项不存在";
constexpr const char* FESTIVAL_SOLD_OUT = "兑换次数已达上限";
constexpr const char* FESTIVAL_SHORTAGE = "月饼数量不足";
constexpr const char* FESTIVAL_SHARES_USED = "今日分享次数已用完";
constexpr const char* FESTIVAL_SELF = "无法分享给自己";
constexpr const char* FESTIVAL_NO_PLAYER = "该指挥官不存在";
constexpr const char* FESTIVAL_NO_SHARE = "分享不存在或已被领取";
constexpr const char* FESTIVAL_SHARE_EXPIRED = "分享已过期";
constexpr const char* FESTIVAL_OWN_SHARE = "无法领取自己分享的月饼";

// A limit of 0 closes the row altogether, since 0 made already reaches it; here it does not mean
// "no limit".
struct FestivalRow {
    std::vector<EntryService::RewardRow> reward;
    std::int64_t limitCount = 0;
};

// A chat share is kept in memory under its uuid and is not part of any stored state. The cake left
// the sharer when the share was made, so a claim only credits the claimer.
struct FestivalChatShare {
    std::string sender;
    int moonCakeId = 0;
    std::chrono::system_clock::time_point at;
    bool claimed = false;
};

// Any malformed row throws, which fails the registration rather than a player's request.
std::map<std::int64_t, FestivalRow> ReadFestivalTable(const std::string& configDir) {
    std::map<std::int64_t, FestivalRow> rows;
    for (const json::value& v : ReadTable(configDir, "MAFExchangeConfig")) {
        if (!v.is_object()) throw std::runtime_error("table MAFExchangeConfig: a row is no object");
        const json::object& o = v.as_object();
        const auto index = IntIn(o, "index", 0, FESTIVAL_INT_MAX);
        const auto limit = IntIn(o, "limitCount", 0, FESTIVAL_INT_MAX);
        const json::value* reward = o.if_contains("reward");
        if (!index || !limit || !reward || !reward->is_object())
            throw std::runtime_error("table MAFExchangeConfig: index, limitCount or reward missing");
        // TableRewards is given a row with a "rewards" list, so the single reward object is
        // wrapped into one.
        json::object asRow{{"rewards", json::array{*reward}}};
        FestivalRow row{TableRewards(asRow, "MAFExchangeConfig"), *limit};
        if (!rows.emplace(*index, std::move(row)).second)
            throw std::runtime_error("table MAFExchangeConfig: index " + std::to_string(*index) + " twice");
    }
    return rows;
}

bool FestivalIsCake(std::int64_t id) { return std::find(FESTIVAL_CAKES.begin(), FESTIVAL_CAKES.end(), id) != FESTIVAL_CAKES.end(); }

// Refuses any key but `allowed`.
bool FestivalOnlyKeys(const json::object& p, std::initializer_list<const char*> allowed, std::string& bad) {
    // "command" and "operation" pass as well, being part of the call itself; `bad` receives the
    // first other key, for the refusal to name.
    const std::set<std::string> keys(allowed.begin(), allowed.end());
    for (const auto& member : p)
        if (!keys.contains(std::string(member.key())) && member.key() != "command" && member.key() != "operation") {
            bad = std::string(member.key());
            return false;
        }
    return true;
}

// The day of `now` at UTC+8.
std::int64_t FestivalDay(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Eight hours are added before the cut to days: 17:00 UTC is already 01:00 of the next day
    // here. This day turns at 16:00 UTC, not at midnight UTC as the day of fast exploration does.
    return floor<days>(time_point_cast<seconds>(now) + hours(8)).time_since_epoch().count();
}

// The shares made today by the stored record (a record of another day made none).
std::int64_t FestivalSharesToday(const json::object& record, std::int64_t today) {
    // Ten shares stored under yesterday's day number count as 0 today. A record without shareDay
    // takes its shareCount as today's.
    return StoredInt(record, "shareDay", today) == today ? StoredInt(record, "shareCount", 0) : 0;
}

// Any missing or mistyped level gives an empty name. Share refuses an empty username, so a player
// without a name can never be matched as receiver.
std::string FestivalUsername(const json::object& state) {
    const json::value* info = state.if_contains("userInfo");
    const json::value* name = info && info->is_object() ? info->as_object().if_contains("username") : nullptr;
    return name && name->is_string() ? std::string(name->as_string()) : std::string();
}

// Replaces anything but a list by an empty one. The reference points into `record` and must not be
// used after changes that may move its members.
json::array& FestivalReceived(json::object& record) {
    json::value& v = record["receiveDatas"];
    if (!v.is_array()) v.emplace_array();
    return v.as_array();
}

// A MAFReceiveData push frame: its message id, then username (1) as text and moonCakeId (2) as varint.
std::vector<std::uint8_t> FestivalReceiveFrame(const std::string& username, int moonCakeId) {
    std::vector<std::uint8_t> frame{0x73, 0xE9};
    // Seven bits a byte, lowest first, the high bit set while more follow: 409031 becomes C7 FB
    // 18.
    auto varint = [&frame](std::uint64_t n) {
        for (;; n >>= 7) {
            if (n < 0x80) {
                frame.push_back(static_cast<std::uint8_t>(n));
                return;
            }
            frame.push_back(static_cast<std::uint8_t>((n & 0x7F) | 0x80));
        }
    };
    frame.push_back(0x0A);
    // The length is in bytes, not characters; a name of three Chinese characters in UTF-8 writes
    // 9.
    varint(username.size());
    frame.insert(frame.end(), username.begin(), username.end());
    frame.push_back(0x10);
    varint(static_cast<std::uint64_t>(moonCakeId));
    return frame;
}

// 32 hex digits in the groups 8-4-4-4-12, each from the low four bits of one draw. The generator
// is shared between calls, so the caller holds m_Mutex.
std::string FestivalUuid(std::mt19937_64& random) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += HEX[random() & 0xF];
    }
    return id;
}

}  // namespace

void EntryService::RegisterFestival(const std::string& configDir) {
    // Held by shared pointers because the handlers outlive this call; share and receive must see
    // the same map of chat shares.
    const auto rows = std::make_shared<const std::map<std::int64_t, FestivalRow>>(ReadFestivalTable(configDir));
    const auto chatShares = std::make_shared<std::map<std::string, FestivalChatShare>>();  // m_Mutex held
    const auto random = std::make_shared<std::mt19937_64>(NextSeed());
    // The festival runs now; m_Mutex held.
    auto running = [this] {
        const auto [start, end] = DurationOf("MAF");
        const auto from = ParseOffsetTime(start), to = ParseOffsetTime(end);
        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Now());
        // Both ends belong to the festival, and a start or end that does not parse counts as not
        // running.
        return from && to && *from <= now && now <= *to;
    };

    ServeActivity("MAF", "exchange", EditHandler([rows, running](const json::object& p, json::object& state) {
        std::string bad;
        if (!FestivalOnlyKeys(p, {"index"}, bad)) return BadParameter(bad.c_str());
        const auto index = IntIn(p, "index", 0, FESTIVAL_INT_MAX);
        if (!index) return BadParameter("index");
        if (!running()) return Refuse(FESTIVAL_NOT_RUNNING);
        const auto row = rows->find(*index);
        if (row == rows->end()) return Refuse(FESTIVAL_NO_ROW);
        const std::string key = std::to_string(*index);
        const std::int64_t made = StoredInt(ObjectMember(ObjectMember(state, FESTIVAL_RECORD), "exchangeCountDict"), key.c_str(), 0);
        if (made >= row->second.limitCount) return Refuse(FESTIVAL_SOLD_OUT);
        // All five are checked before any is taken, so lacking the fifth does not cost the first
        // four.
        for (int id : FESTIVAL_CAKES)
            if (HeldCount(state, id) < 1) return Refuse(FESTIVAL_SHORTAGE);
        for (int id : FESTIVAL_CAKES) TakeItems(state, id, 1);
        json::array granted = Credit(row->second.reward, state);
        // Looked up again because crediting may add members to the state; `made` is a copy and
        // still holds.
        ObjectMember(ObjectMember(state, FESTIVAL_RECORD), "exchangeCountDict")[key] = made + 1;
        json::array shown;
        for (const RewardRow& r : row->second.reward)
            shown.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"count", r.count}});
        return Ok(json::object{{"rewards", std::move(shown)}, {"itemDatas", std::move(granted)}});
    }));

    // Works on the stored texts itself instead of through EditHandler, since one call may change
    // two players and has to push after the lock is released.
    ServeActivity("MAF", "share", [this, running, chatShares, random](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        const json::object& p = *params;
        std::string bad;
        if (!FestivalOnlyKeys(p, {"moonCakeId", "username"}, bad)) return BadParameter(bad.c_str());
        const auto cake = IntIn(p, "moonCakeId", 0, FESTIVAL_INT_MAX);
        if (!cake || !FestivalIsCake(*cake)) return BadParameter("moonCakeId");
        const json::value* name = p.if_contains("username");
        // A missing username is valid and selects the chat share; an empty or non-text one is
        // refused rather than taken for that case.
        if (name && (!name->is_string() || name->as_string().empty())) return BadParameter("username");
        const int moonCakeId = static_cast<int>(*cake);
        std::string receiver, sender;
        std::string reply;
        {
            std::lock_guard lock(m_Mutex);
            if (!running()) return Refuse(FESTIVAL_NOT_RUNNING);
            // This reference is written through at the end of the block, after further GameDataOf
            // calls, so it has to stay valid across them. Until then all edits are made to the
            // parsed copy, and an early refusal drops them.
            std::string& stored = GameDataOf(c.uid);
            json::value own = json::parse(stored);
            if (!own.is_object()) own.emplace_object();
            json::object& o = own.as_object();
            const auto now = Now();
            const std::int64_t today = FestivalDay(now);
            const std::int64_t shares = FestivalSharesToday(ObjectMember(o, FESTIVAL_RECORD), today);
            if (shares >= FESTIVAL_DAILY_SHARES) return Refuse(FESTIVAL_SHARES_USED);
            if (HeldCount(o, moonCakeId) < 1) return Refuse(FESTIVAL_SHORTAGE);
            sender = FestivalUsername(o);
            if (name) {
                const std::string wanted(name->as_string());
                // Players with stored data and those known only as templates are both searched.
                // The ids are copied first, so GameDataOf is not called while m_GameData is being
                // iterated.
                std::set<std::string> uids;
                for (const auto& [uid, text] : m_GameData) uids.insert(uid);
                for (const auto& [uid, text] : m_PlayerTemplates) uids.insert(uid);
                // The set is sorted, so among equal nicknames the lowest uid is met first and
                // decides, even when it is the sharer's own and leads to a refusal.
                for (const std::string& uid : uids) {
                    const json::value other = uid == c.uid ? own : json::parse(GameDataOf(uid));
                    if (other.is_object() && FestivalUsername(other.as_object()) == wanted) {
                        if (uid == c.uid) return Refuse(FESTIVAL_SELF);
                        receiver = uid;
                        break;
                    }
                }
                if (receiver.empty()) return Refuse(FESTIVAL_NO_PLAYER);
            }
            // The last refusal is behind: from here on the cake is taken and the share is counted,
            // whether it is named or for the chat.
            TakeItems(o, moonCakeId, 1);
            json::object& record = ObjectMember(o, FESTIVAL_RECORD);
            // `shares` is already 0 on a new day, so the first share of the day stores 1 with the
            // new day number.
            record["shareCount"] = shares + 1;
            record["shareDay"] = today;
            if (name) {
                // The receiver is never the sharer here, so this write and the one to `stored`
                // below go to different players and cannot overwrite each other.
                std::string& theirs = GameDataOf(receiver);
                json::value state = json::parse(theirs);
                if (!state.is_object()) state.emplace_object();
                // The cake waits in the receiver's list and joins the held items only with
                // receiveAll.
                FestivalReceived(ObjectMember(state.as_object(), FESTIVAL_RECORD))
                    .push_back(json::object{{"username", sender}, {"moonCakeId", moonCakeId}});
                theirs = json::serialize(state);
                reply = Ok(json::string(""));
            } else {
                std::string uuid = FestivalUuid(*random);
                (*chatShares)[uuid] = FestivalChatShare{c.uid, moonCakeId, now, false};
                reply = Ok(json::string(uuid));
            }
            stored = json::serialize(own);
        }
        // Sent after the lock is released, which is why `receiver` and `sender` are declared
        // outside the block. A chat share leaves `receiver` empty and pushes nothing.
        if (!receiver.empty()) m_Server.PushToUser(receiver, FestivalReceiveFrame(sender, moonCakeId));
        return reply;
    });

    ServeActivity("MAF", "receiveAll", EditHandler([running](const json::object& p, json::object& state) {
        std::string bad;
        if (!FestivalOnlyKeys(p, {}, bad)) return BadParameter(bad.c_str());
        if (!running()) return Refuse(FESTIVAL_NOT_RUNNING);
        json::array& pending = FestivalReceived(ObjectMember(state, FESTIVAL_RECORD));
        std::vector<RewardRow> cakes;
        for (const json::value& v : pending) {
            const auto id = v.is_object() ? IntIn(v.as_object(), "moonCakeId", 0, FESTIVAL_INT_MAX) : std::nullopt;
            // One row of item type 4 and count 1 per entry, so two equal cakes give two rows.
            // Entries without a valid cake id are skipped, yet the clearing below removes them
            // too.
            if (id && FestivalIsCake(*id)) cakes.push_back(RewardRow{4, static_cast<int>(*id), 1});
        }
        // Cleared before crediting: `pending` points into the state, and Credit may add members
        // there and leave the reference dangling.
        pending.clear();
        return Ok(Credit(cakes, state));
    }));

    ServeActivity("MAF", "receive", [this, running, chatShares](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        const json::object& p = *params;
        std::string bad;
        if (!FestivalOnlyKeys(p, {"uuid", "uid"}, bad)) return BadParameter(bad.c_str());
        const json::value* uuid = p.if_contains("uuid");
        if (!uuid || !uuid->is_string() || uuid->as_string().empty()) return BadParameter("uuid");
        // The uid is the sharer's, as a second key beside the uuid; the claimer is c.uid.
        const json::value* uid = p.if_contains("uid");
        if (!uid || !uid->is_string() || uid->as_string().empty()) return BadParameter("uid");
        std::lock_guard lock(m_Mutex);
        if (!running()) return Refuse(FESTIVAL_NOT_RUNNING);
        auto share = chatShares->find(std::string(uuid->as_string()));
        // An unknown uuid, a claimed share and a wrong sharer get the same answer.
        if (share == chatShares->end() || share->second.claimed || share->second.sender != uid->as_string())
            return Refuse(FESTIVAL_NO_SHARE);
        if (share->second.sender == c.uid) return Refuse(FESTIVAL_OWN_SHARE);
        // Exactly five minutes still succeeds; only a longer time is refused.
        if (Now() - share->second.at > FESTIVAL_CHAT_SHARE_LIFE) return Refuse(FESTIVAL_SHARE_EXPIRED);
        std::string& stored = GameDataOf(c.uid);
        json::value state = json::parse(stored);
        if (!state.is_object()) state.emplace_object();
        Credit({RewardRow{4, share->second.moonCakeId, 1}}, state.as_object());
        stored = json::serialize(state);
        // The entry stays in the map with this mark, so a second claim is refused. It is set under
        // the same lock as the checks, which lets only one of two simultaneous claims through.
        share->second.claimed = true;
        return Ok(json::value(share->second.moonCakeId));
    });
}

}  // namespace backend
