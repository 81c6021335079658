// The entry service's "data" "friend": friends, requests, the blacklist and friendship points over
// each player's stored state. An operation between two players changes both records together, and
// the other player is told by a FriendMsg push. The friendship-point lists start afresh each day
// (UTC+8); a received point grants one friendship point (item 409038).
#include <algorithm>
#include <chrono>
#include <list>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/FriendMsgFrame.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Serves the friend operations through one handler that works on parsed copies of the stored
// records. It reads the parameters, takes the lock, loads the caller's record, and lets the branch
// for `operation` change that copy and those of other players fetched through `other`. Only a
// reply that succeeded writes the copies back; a refusal drops them together with the pushes
// queued so far. Queued pushes go out after the lock is released. The lists live under
// `friendData` in each record, while the day they belong to is stored beside it.
constexpr std::size_t FRIENDS_CAPACITY = 50;
constexpr std::size_t FRIENDS_BLACKLIST_CAPACITY = 50;
constexpr std::size_t FRIENDS_DAILY_POINTS = 20;
constexpr std::size_t FRIENDS_MAX_LIST = 200;
// Counted in bytes: a Chinese character commonly takes three in UTF-8, so ten fit and eleven do
// not.
constexpr std::size_t FRIENDS_MAX_KEY = 32;
constexpr std::size_t FRIENDS_RECOMMENDATIONS = 5;
constexpr int FRIENDS_POINT_ITEM = 409038;
constexpr int FRIENDS_ITEM_REWARD = 4;
constexpr const char* FRIENDS_DAY_KEY = "friendPointDay";
constexpr const char* FRIENDS_UNKNOWN = "玩家不存在";
constexpr const char* FRIENDS_SELF = "不能对自己操作";
constexpr const char* FRIENDS_NOT_FRIEND = "该玩家不是你的好友";
constexpr const char* FRIENDS_ALREADY = "好友已添加";
constexpr const char* FRIENDS_NO_REQUEST = "好友请求不在申请列表中";
constexpr const char* FRIENDS_FULL = "好友数量已达上限";
constexpr const char* FRIENDS_BLOCKED = "无法向该玩家发送好友请求";
constexpr const char* FRIENDS_IN_BLACKLIST = "黑名单重复添加提示";
constexpr const char* FRIENDS_BLACKLIST_FULL = "黑名单数量已达到上限";
constexpr const char* FRIENDS_NOT_BLOCKED = "该玩家不在黑名单中";
constexpr const char* FRIENDS_SENT = "已赠送过友情点请勿重复赠送";
constexpr const char* FRIENDS_NO_POINT = "没有可领取的友情点";
constexpr const char* FRIENDS_POINTS_DONE = "今日领取友情点已达上限";
constexpr const char* FRIENDS_REQUEST_SENT = "好友请求已发送";
constexpr const char* FRIENDS_BLOCK_DONE = "已加入黑名单";

// Makes the list when it is missing or is no array, dropping a value of another type. That may
// insert into `friendData` and move what earlier references point to, so callers holding several
// lists at once rely on FriendsEnsure having run.
json::array& FriendsList(json::object& state, const char* key) {
    json::value& v = ObjectMember(state, "friendData")[key];
    if (!v.is_array()) v.emplace_array();
    return v.as_array();
}

// Entries that are not strings never match, so a damaged list is searched without throwing.
bool FriendsHolds(const json::array& list, const std::string& uid) {
    return std::any_of(list.begin(), list.end(), [&uid](const json::value& v) { return v.is_string() && v.as_string() == uid; });
}

void FriendsAdd(json::array& list, const std::string& uid) {
    if (!FriendsHolds(list, uid)) list.emplace_back(uid);
}

void FriendsDrop(json::array& list, const std::string& uid) {
    list.erase(std::remove_if(list.begin(), list.end(), [&uid](const json::value& v) { return v.is_string() && v.as_string() == uid; }),
               list.end());
}

// The uids of a parameter: a JSON array of non-empty strings, at most FRIENDS_MAX_LIST, without repeats.
std::optional<std::vector<std::string>> FriendsIds(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    // The size is tested before repeats are removed, so 201 entries are refused even if they all
    // name one player.
    if (!v || !v->is_array() || v->as_array().size() > FRIENDS_MAX_LIST) return std::nullopt;
    std::vector<std::string> ids;
    for (const json::value& id : v->as_array()) {
        if (!id.is_string() || id.as_string().empty()) return std::nullopt;
        std::string uid(id.as_string());
        // First occurrences keep their order: 7, 8, 7 becomes 7, 8. Callers count on this, since
        // receiveFP credits by the number of ids and sendFP tests for repeats before it adds any.
        if (std::find(ids.begin(), ids.end(), uid) == ids.end()) ids.push_back(std::move(uid));
    }
    // An empty array comes back as an empty list, not as nullopt; callers that need at least one
    // id test for it.
    return ids;
}

std::optional<std::string> FriendsId(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    if (!v || !v->is_string() || v->as_string().empty()) return std::nullopt;
    return std::string(v->as_string());
}

// The day at UTC+8, as the number of days since 1970.
std::int64_t FriendsDay(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // The shift comes before the division, so the day turns at 16:00 UTC. Hour 15 of day 100 gives
    // 2423 / 24 = 100, and hour 16 gives 2424 / 24 = 101.
    return duration_cast<hours>(now.time_since_epoch() + hours(8)).count() / 24;
}

// Makes every list of the record, so that later lookups insert nothing (and keep references valid).
void FriendsEnsure(json::object& state) {
    for (const char* key : {"friendIds", "blacklistIds", "requestIds", "FPSentIds", "FPToReceiveIds", "FPReceivedIds"})
        FriendsList(state, key);
}

// A new day clears the point lists of the day before.
void FriendsRenew(json::object& state, std::int64_t today) {
    // A record without the key reads as -1 and is therefore renewed on its first load.
    // FPToReceiveIds is left alone below, so a point not yet collected survives the change of day.
    if (StoredInt(state, FRIENDS_DAY_KEY, -1) == today) return;
    FriendsList(state, "FPSentIds").clear();
    FriendsList(state, "FPReceivedIds").clear();
    state[FRIENDS_DAY_KEY] = today;
}

// A success whose message the client shows.
std::string FriendsOkWithMsg(const char* msg) {
    return json::serialize(json::object{{"code", 1}, {"msg", msg}, {"data", ""}});
}

std::string FriendsText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// A stored player as the friend lists show it.
json::object FriendsCell(const std::string& uid, const json::object& state, const std::string& now) {
    // The name and avatar here are replaced only by non-empty strings, so a player without a name
    // shows as `player_` and the uid. searchPlayer builds the same default, and the two must stay
    // alike for a search to match the name shown.
    json::object user{{"uid", uid}, {"username", "player_" + uid}, {"avatar", ""}, {"renameHistory", json::array{}}};
    if (const json::value* info = state.if_contains("userInfo"); info && info->is_object())
        for (const char* key : {"username", "avatar"})
            if (const json::value* v = info->as_object().if_contains(key); v && v->is_string() && !v->as_string().empty())
                user[key] = *v;
    // Only requestIds is copied, so the player's own friends, blacklist and point lists do not
    // reach the one who asks.
    json::object friends;
    if (const json::value* data = state.if_contains("friendData"); data && data->is_object())
        if (const json::value* requests = data->as_object().if_contains("requestIds"); requests && requests->is_array())
            friends["requestIds"] = *requests;
    const json::value* online = state.if_contains("onlineStatus");
    const json::value* last = state.if_contains("lastOnlineTime");
    // Missing fields get fallbacks: level 1, offline, and the current time as last online.
    return json::object{{"userInfo", std::move(user)},
                        {"commanderLevel", StoredInt(state, "commanderLevel", 1)},
                        {"onlineStatus", online && online->is_bool() && online->as_bool()},
                        {"lastOnlineTime", last && last->is_string() ? *last : json::value(now)},
                        {"friendData", std::move(friends)}};
}

}  // namespace

void EntryService::RegisterFriends() {
    Serve("data", "friend", [this](const CallContext& c) {
        Note(c);
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        const json::object& p = *params;
        const std::string operation = FriendsText(p, "operation");
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pushes;
        std::string reply;
        {
            // Held from the first load to the last write, since a change made to the same records
            // between them would be overwritten by the copies saved here.
            std::lock_guard lock(m_Mutex);
            const std::int64_t today = FriendsDay(Now());
            const std::string now = IsoText(Now());
            // A player counts as known with a template alone, before any record is stored.
            auto known = [this](const std::string& uid) { return m_GameData.contains(uid) || m_PlayerTemplates.contains(uid); };
            // Returns a working copy; changes to it, the daily renewal included, are lost unless
            // it is written back. Renewal and FriendsEnsure run here so that no branch meets
            // yesterday's sent and received lists or a missing list.
            auto load = [this, today](const std::string& uid) {
                json::value v = json::parse(GameDataOf(uid));
                if (!v.is_object()) v.emplace_object();
                FriendsRenew(v.as_object(), today);
                FriendsEnsure(v.as_object());
                return v;
            };
            json::value ownValue = load(c.uid);
            json::object& own = ownValue.as_object();
            // The other players whose records change, written back with the caller's on success.
            std::list<std::pair<std::string, json::value>> others;  // a list: references to its records stay valid
            // Hands out one copy per player however often it is called, so a second change builds
            // on the first instead of overwriting it at the write-back. It must not be given the
            // caller's uid, which would make a second copy beside `own`; the branches run
            // checkTarget first.
            auto other = [&](const std::string& uid) -> json::object& {
                for (auto& [id, v] : others)
                    if (id == uid) return v.as_object();
                others.emplace_back(uid, load(uid));
                return others.back().second.as_object();
            };
            // A uid the operation may act on: a known player other than the caller.
            auto checkTarget = [&](const std::string& uid) -> std::optional<std::string> {
                // A filled result is the refusal to return; nullopt means the operation may go on.
                if (uid == c.uid) return Refuse(FRIENDS_SELF);
                if (!known(uid)) return Refuse(FRIENDS_UNKNOWN);
                return std::nullopt;
            };
            // Being a lambda, it lets each branch return early and still pass through the one
            // success test and write-back below.
            auto run = [&]() -> std::string {
                if (operation == "fetchPlayerList") {
                    const auto ids = FriendsIds(p, "playerIds");
                    if (!ids) return BadParameter("playerIds");
                    json::array cells;
                    // The caller and unknown uids are left out without an error, so the reply may
                    // hold fewer cells than the ids asked for.
                    for (const std::string& uid : *ids)
                        if (uid != c.uid && known(uid)) cells.push_back(FriendsCell(uid, load(uid).as_object(), now));
                    return Ok(cells);
                }
                if (operation == "fetchRecommendation") {
                    json::array cells;
                    std::vector<std::string> uids;
                    // Templates come first, then records without one, so a player present in both
                    // is listed once.
                    for (const auto& [uid, data] : m_PlayerTemplates) uids.push_back(uid);
                    for (const auto& [uid, data] : m_GameData)
                        if (!m_PlayerTemplates.contains(uid)) uids.push_back(uid);
                    for (const std::string& uid : uids) {
                        if (cells.size() >= FRIENDS_RECOMMENDATIONS) break;
                        // Friends and blocked players are skipped without using up one of the five
                        // places; a player with a request pending may still appear.
                        if (uid == c.uid || FriendsHolds(FriendsList(own, "friendIds"), uid) ||
                            FriendsHolds(FriendsList(own, "blacklistIds"), uid))
                            continue;
                        cells.push_back(FriendsCell(uid, load(uid).as_object(), now));
                    }
                    return Ok(cells);
                }
                if (operation == "searchPlayer") {
                    const std::optional<std::string> key = FriendsId(p, "searchKey");
                    if (!key || key->size() > FRIENDS_MAX_KEY) return BadParameter("searchKey");
                    // A uid matches whole; a name matches when it holds the key.
                    json::array cells;
                    auto consider = [&](const std::string& uid) {
                        if (uid == c.uid) return;
                        const json::value v = load(uid);
                        const json::object& o = v.as_object();
                        std::string name = "player_" + uid;
                        if (const json::value* info = o.if_contains("userInfo"); info && info->is_object())
                            if (std::string n = FriendsText(info->as_object(), "username"); !n.empty()) name = n;
                        // The match is on bytes and respects case. Uid 1001 without a name is
                        // `player_1001`, so the key 100 finds it through the name although the uid
                        // test fails.
                        if (uid == *key || name.find(*key) != std::string::npos) cells.push_back(FriendsCell(uid, o, now));
                    };
                    for (const auto& [uid, data] : m_PlayerTemplates) consider(uid);
                    for (const auto& [uid, data] : m_GameData)
                        if (!m_PlayerTemplates.contains(uid)) consider(uid);
                    return Ok(cells);
                }
                if (operation == "sendRequest") {
                    const auto ids = FriendsIds(p, "playerIds");
                    if (!ids || ids->empty()) return BadParameter("playerIds");
                    // Each uid is checked before the first request is added, so one bad uid
                    // refuses the whole call.
                    for (const std::string& uid : *ids) {
                        if (auto refused = checkTarget(uid)) return *refused;
                        if (FriendsHolds(FriendsList(own, "friendIds"), uid)) return Refuse(FRIENDS_ALREADY);
                        if (FriendsHolds(FriendsList(other(uid), "blacklistIds"), c.uid)) return Refuse(FRIENDS_BLOCKED);
                    }
                    // A repeated request stays one entry and is not pushed again.
                    for (const std::string& uid : *ids) {
                        json::array& requests = FriendsList(other(uid), "requestIds");
                        if (FriendsHolds(requests, c.uid)) continue;
                        requests.emplace_back(c.uid);
                        pushes.emplace_back(uid, FriendMsgFrame("sendRequest", c.uid));
                    }
                    return FriendsOkWithMsg(FRIENDS_REQUEST_SENT);
                }
                if (operation == "acceptRequest") {
                    const std::optional<std::string> uid = FriendsId(p, "playerId");
                    if (!uid) return BadParameter("playerId");
                    if (auto refused = checkTarget(*uid)) return *refused;
                    if (!FriendsHolds(FriendsList(own, "requestIds"), *uid)) return Refuse(FRIENDS_NO_REQUEST);
                    if (FriendsHolds(FriendsList(own, "friendIds"), *uid)) return Refuse(FRIENDS_ALREADY);
                    json::object& them = other(*uid);
                    // Both sides need room, tested before either list grows: 49 friends pass and
                    // become 50, while 50 on either side refuses. The request then stays in the
                    // list for a later try.
                    if (FriendsList(own, "friendIds").size() >= FRIENDS_CAPACITY ||
                        FriendsList(them, "friendIds").size() >= FRIENDS_CAPACITY)
                        return Refuse(FRIENDS_FULL);
                    FriendsAdd(FriendsList(own, "friendIds"), *uid);
                    FriendsDrop(FriendsList(own, "requestIds"), *uid);
                    FriendsAdd(FriendsList(them, "friendIds"), c.uid);
                    // If both had asked each other, the opposite request is settled as well and
                    // does not linger.
                    FriendsDrop(FriendsList(them, "requestIds"), c.uid);
                    pushes.emplace_back(*uid, FriendMsgFrame("acceptRequest", c.uid));
                    return Ok(json::string(""));
                }
                if (operation == "refuseRequest") {
                    const auto ids = FriendsIds(p, "playerIds");
                    if (!ids) return BadParameter("playerIds");
                    json::array& requests = FriendsList(own, "requestIds");
                    // Every uid must be in the list before one is dropped; an empty array passes
                    // and changes nothing. The senders get no push.
                    for (const std::string& uid : *ids)
                        if (!FriendsHolds(requests, uid)) return Refuse(FRIENDS_NO_REQUEST);
                    for (const std::string& uid : *ids) FriendsDrop(requests, uid);
                    return Ok(json::string(""));
                }
                if (operation == "deleteFriend") {
                    const std::optional<std::string> uid = FriendsId(p, "playerId");
                    if (!uid) return BadParameter("playerId");
                    if (auto refused = checkTarget(*uid)) return *refused;
                    if (!FriendsHolds(FriendsList(own, "friendIds"), *uid)) return Refuse(FRIENDS_NOT_FRIEND);
                    json::object& them = other(*uid);
                    // The loop undoes the tie on both sides and takes uncollected points with it.
                    // FPSentIds is kept, so making friends again the same day does not allow a
                    // second point to the same player.
                    for (const char* list : {"friendIds", "requestIds", "FPToReceiveIds"}) {
                        FriendsDrop(FriendsList(own, list), *uid);
                        FriendsDrop(FriendsList(them, list), c.uid);
                    }
                    pushes.emplace_back(*uid, FriendMsgFrame("deleteFriend", c.uid));
                    return Ok(json::string(""));
                }
                if (operation == "addBlacklist") {
                    const std::optional<std::string> uid = FriendsId(p, "playerId");
                    if (!uid) return BadParameter("playerId");
                    if (auto refused = checkTarget(*uid)) return *refused;
                    json::array& blocked = FriendsList(own, "blacklistIds");
                    if (FriendsHolds(blocked, *uid)) return Refuse(FRIENDS_IN_BLACKLIST);
                    if (blocked.size() >= FRIENDS_BLACKLIST_CAPACITY) return Refuse(FRIENDS_BLACKLIST_FULL);
                    blocked.emplace_back(*uid);
                    json::object& them = other(*uid);
                    // Read before the loop below drops the uid from friendIds; afterwards it would
                    // be false every time and no push would go out.
                    const bool wereFriends = FriendsHolds(FriendsList(own, "friendIds"), *uid);
                    for (const char* list : {"friendIds", "requestIds", "FPToReceiveIds"}) {
                        FriendsDrop(FriendsList(own, list), *uid);
                        FriendsDrop(FriendsList(them, list), c.uid);
                    }
                    if (wereFriends) pushes.emplace_back(*uid, FriendMsgFrame("deleteFriend", c.uid));
                    return FriendsOkWithMsg(FRIENDS_BLOCK_DONE);
                }
                if (operation == "removeBlacklist") {
                    const auto ids = FriendsIds(p, "playerIds");
                    if (!ids) return BadParameter("playerIds");
                    json::array& blocked = FriendsList(own, "blacklistIds");
                    // One uid that is not blocked refuses the whole call. Unblocking does not
                    // bring back the friendship or requests that addBlacklist removed.
                    for (const std::string& uid : *ids)
                        if (!FriendsHolds(blocked, uid)) return Refuse(FRIENDS_NOT_BLOCKED);
                    for (const std::string& uid : *ids) FriendsDrop(blocked, uid);
                    return Ok(json::string(""));
                }
                if (operation == "sendFP") {
                    const auto ids = FriendsIds(p, "friendIds");
                    if (!ids || ids->empty()) return BadParameter("friendIds");
                    json::array& sent = FriendsList(own, "FPSentIds");
                    for (const std::string& uid : *ids) {
                        if (auto refused = checkTarget(uid)) return *refused;
                        if (!FriendsHolds(FriendsList(own, "friendIds"), uid)) return Refuse(FRIENDS_NOT_FRIEND);
                        // This refuses a second point on the same day only, since load has cleared
                        // an older list.
                        if (FriendsHolds(sent, uid)) return Refuse(FRIENDS_SENT);
                    }
                    for (const std::string& uid : *ids) {
                        sent.emplace_back(uid);
                        // FriendsAdd keeps one entry per sender: a point still waiting from an
                        // earlier day and today's become a single one.
                        FriendsAdd(FriendsList(other(uid), "FPToReceiveIds"), c.uid);
                        pushes.emplace_back(uid, FriendMsgFrame("sendFP", c.uid));
                    }
                    return Ok(json::string(""));
                }
                if (operation == "receiveFP") {
                    const auto ids = FriendsIds(p, "friendIds");
                    if (!ids || ids->empty()) return BadParameter("friendIds");
                    json::array& waiting = FriendsList(own, "FPToReceiveIds");
                    json::array& received = FriendsList(own, "FPReceivedIds");
                    for (const std::string& uid : *ids)
                        if (!FriendsHolds(waiting, uid)) return Refuse(FRIENDS_NO_POINT);
                    // Counts all the ids asked for at once: with 18 received, two more pass, while
                    // three are refused together and none of them is collected.
                    if (received.size() + ids->size() > FRIENDS_DAILY_POINTS) return Refuse(FRIENDS_POINTS_DONE);
                    for (const std::string& uid : *ids) {
                        FriendsDrop(waiting, uid);
                        FriendsAdd(received, uid);
                    }
                    // One row covers the lot: three friends give a single row with count 3.
                    const std::vector<RewardRow> rewards{
                        {FRIENDS_ITEM_REWARD, FRIENDS_POINT_ITEM, static_cast<std::int64_t>(ids->size())}};
                    json::array items = CreditRewards(rewards, own);
                    json::array list;
                    for (const RewardRow& r : rewards)
                        list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
                    return Ok(json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(items)}});
                }
                return BadParameter("operation");
            };
            reply = run();
            if (!Succeeded(reply)) return reply;
            // This runs after fetches too, so the daily renewal of the caller's lists is stored
            // even by a read.
            GameDataOf(c.uid) = json::serialize(ownValue);
            for (const auto& [uid, v] : others) GameDataOf(uid) = json::serialize(v);
        }
        // The lock was released at the end of the block above, so sending does not hold up other
        // operations waiting for it. Frames go out in the order the branch queued them.
        for (auto& [uid, frame] : pushes) m_Server.PushToUser(uid, std::move(frame));
        return reply;
    });
}

}  // namespace backend
