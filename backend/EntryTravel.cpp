// The entry service's "activity" "ta04" travel platform (daily battle, friend list, support) and "ta03" "fetchMapId".
// A TA04 level opens every two days from the event start; the day's battle is started with its six
// enemy slots and finished once, paying by level. Friends are answered only when they are the
// caller's own friends with a stored record; a support is given once per friend and pushed to it.
#include <algorithm>
#include <chrono>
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

constexpr int TRAVEL_LEVELS = 7;
constexpr int TRAVEL_SLOTS = 6;
constexpr int TRAVEL_MAPS = 3;
constexpr std::size_t TRAVEL_MAX_FRIENDS = 200;
constexpr int TRAVEL_CRYSTAL_ID = 409039;
constexpr int TRAVEL_ITEM_REWARD = 4;
// 好友获力 (type 6) without a member, not daily: 6 x 100 + 100.
constexpr const char* TRAVEL_RECEIVED_SUPPORT_KEY = "700";
constexpr const char* TRAVEL_NOT_RUNNING = "活动不在进行中";
constexpr const char* TRAVEL_WRONG_LEVEL = "关卡未开放";
constexpr const char* TRAVEL_CLEARED = "已通关，请勿重复挑战";
constexpr const char* TRAVEL_NOT_STARTED = "关卡未开始挑战";
constexpr const char* TRAVEL_NOT_FRIEND = "该玩家不是你的好友";
constexpr const char* TRAVEL_SUPPORTED = "已助力该玩家";

using TravelSeconds = std::chrono::sys_seconds;

// Days since `start` (fractional), or none before a readable start.
std::optional<double> TravelDays(const std::string& start, TravelSeconds now) {
    const std::optional<TravelSeconds> from = ParseOffsetTime(start);
    if (!from) return std::nullopt;
    // Negative before the start, which runningDays turns away.
    return std::chrono::duration<double>(now - *from).count() / 86400.0;
}

// Half the days, cut to a whole number: day 1 gives level 0 and day 5.3 gives 2. From day 14 on
// the clamp holds the last level, 6, for as long as the event runs.
int TravelLevelIndex(double days) { return std::clamp(static_cast<int>(days * 0.5), 0, TRAVEL_LEVELS - 1); }

bool TravelHolds(const json::array& list, const json::value& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Puts an empty array in place of a missing or wrongly typed member. The reference leads into the
// object, so finish with it before adding or erasing members there, which can move it.
json::array& TravelArray(json::object& o, const char* key) {
    json::value& v = o[key];
    if (!v.is_array()) v.emplace_array();
    return v.as_array();
}

// Null stands for a missing or malformed list, and the callers take it as having no friends. The
// array belongs to the parsed state, which must outlive the pointer.
const json::array* TravelFriendIds(const json::object& state) {
    const json::value* data = state.if_contains("friendData");
    const json::value* ids = data && data->is_object() ? data->as_object().if_contains("friendIds") : nullptr;
    return ids && ids->is_array() ? &ids->as_array() : nullptr;
}

// A stored friend as the friend view shows it.
json::object TravelFriendCell(const std::string& uid, const json::object& state, const std::string& now) {
    json::object user{{"uid", uid}, {"username", ""}, {"avatar", ""}, {"renameHistory", json::array{}}};
    if (const json::value* info = state.if_contains("userInfo"); info && info->is_object())
        for (const char* key : {"username", "avatar"})
            if (const json::value* v = info->as_object().if_contains(key); v && v->is_string()) user[key] = *v;
    json::array supports;
    if (const json::value* ta04 = state.if_contains("TA04Data"); ta04 && ta04->is_object())
        if (const json::value* ids = ta04->as_object().if_contains("receivedSupportIds"); ids && ids->is_array())
            supports = ids->as_array();
    // Anything but a stored true counts as offline, and a missing last online time is filled with
    // the time of the request.
    const json::value* online = state.if_contains("onlineStatus");
    const json::value* last = state.if_contains("lastOnlineTime");
    return json::object{{"userInfo", std::move(user)},
                        {"commanderLevel", StoredInt(state, "commanderLevel", 1)},
                        {"onlineStatus", online && online->is_bool() && online->as_bool()},
                        {"lastOnlineTime", last && last->is_string() ? *last : json::value(now)},
                        {"TA04Data", json::object{{"receivedSupportIds", std::move(supports)}}}};
}

}  // namespace

void EntryService::RegisterTravel(const std::string& configDir, const std::string& fixtureDir) {
    (void)configDir;
    (void)fixtureDir;
    // The running event's day count; m_Mutex held.
    auto runningDays = [this](const char* command) -> std::optional<double> {
        const auto [start, end] = DurationOf(command);
        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Now());
        const std::optional<TravelSeconds> to = ParseOffsetTime(end);
        const std::optional<double> days = TravelDays(start, now);
        // An event whose start or end cannot be read counts as not running. The end is inclusive:
        // at exactly that second the event still runs.
        if (!days || !to || *days < 0 || now > *to) return std::nullopt;
        return days;
    };

    ServeActivity("ta04", "startChallenge", EditHandler([runningDays](const json::object& p, json::object& state) {
        const std::optional<double> days = runningDays("ta04");
        if (!days) return Refuse(TRAVEL_NOT_RUNNING);
        const std::optional<std::int64_t> level = IntIn(p, "level", 0, TRAVEL_LEVELS - 1);
        if (!level) return BadParameter("level");
        const json::value* enemies = p.if_contains("battleEnemies");
        // Exactly six entries are needed; an empty slot is sent as null, not left out.
        if (!enemies || !enemies->is_array() || enemies->as_array().size() != TRAVEL_SLOTS) return BadParameter("battleEnemies");
        for (const json::value& slot : enemies->as_array())
            if (!slot.is_null() && (!slot.is_object() || !IntIn(slot.as_object(), "id", 1, 2147483647)))
                return BadParameter("battleEnemies");
        // Only the level of the current window can be started; an earlier one that was missed is
        // refused too.
        if (*level != TravelLevelIndex(*days)) return Refuse(TRAVEL_WRONG_LEVEL);
        json::object& record = ObjectMember(state, "TA04Data");
        if (TravelHolds(TravelArray(record, "clearedBattleLevels"), json::value(*level))) return Refuse(TRAVEL_CLEARED);
        record["battleEnemies"] = *enemies;
        // finishChallenge accepts only the level noted here. Starting again before finishing
        // replaces the line-up.
        record["challengeLevel"] = *level;
        return Ok(json::string(""));
    }));

    ServeActivity("ta04", "finishChallenge", EditHandler([runningDays](const json::object& p, json::object& state) {
        // The day count is tested only for presence. The level is matched against the started one,
        // not the calendar, so a battle begun just before the next level opens can still be
        // finished.
        if (!runningDays("ta04")) return Refuse(TRAVEL_NOT_RUNNING);
        const std::optional<std::int64_t> level = IntIn(p, "level", 0, TRAVEL_LEVELS - 1);
        if (!level) return BadParameter("level");
        json::object& record = ObjectMember(state, "TA04Data");
        json::array& cleared = TravelArray(record, "clearedBattleLevels");
        // Comes before the started check: a finish sent twice is then answered as already cleared,
        // since the first one erased challengeLevel.
        if (TravelHolds(cleared, json::value(*level))) return Refuse(TRAVEL_CLEARED);
        // The fallback of -1 lies outside 0 to 6, so a record with no started battle matches no
        // level.
        if (StoredInt(record, "challengeLevel", -1) != *level) return Refuse(TRAVEL_NOT_STARTED);
        // cleared leads into record, so this push has to come before the erase.
        cleared.push_back(*level);
        record.erase("challengeLevel");
        // Placeholder pay: crystals rising with the level.
        const std::vector<RewardRow> rewards{{TRAVEL_ITEM_REWARD, TRAVEL_CRYSTAL_ID, 100 + 50 * *level}};
        // Level 3 pays 100 + 50 x 3 = 250. The list below tells what was won, while items holds
        // what the crediting returned.
        json::array items = CreditRewards(rewards, state);
        json::array list;
        for (const RewardRow& r : rewards)
            list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
        return Ok(json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(items)}});
    }));

    ServeActivity("ta04", "fetchFriendList", [this](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        const json::value* ids = params ? params->if_contains("friendIds") : nullptr;
        // One entry that is no text refuses the whole request; text that names no friend is merely
        // left out below.
        if (!ids || !ids->is_array() || ids->as_array().size() > TRAVEL_MAX_FRIENDS ||
            !std::all_of(ids->as_array().begin(), ids->as_array().end(), [](const json::value& v) { return v.is_string(); }))
            return BadParameter("friendIds");
        // Held through the loop, because the friends' stored records are read one after another
        // there.
        std::lock_guard lock(m_Mutex);
        const json::value own = json::parse(GameDataOf(c.uid));
        const json::array* friends = own.is_object() ? TravelFriendIds(own.as_object()) : nullptr;
        const std::string now = IsoText(Now());
        json::array cells;
        for (const json::value& id : ids->as_array()) {
            const std::string uid(id.as_string());
            // Strangers and the caller are skipped without an error, so the answer can be shorter
            // than the request. The request's order is kept, and an id sent twice yields two
            // cells.
            if (!friends || !TravelHolds(*friends, id) || uid == c.uid) continue;
            if (!m_GameData.contains(uid) && !m_PlayerTemplates.contains(uid)) continue;
            const json::value stored = json::parse(GameDataOf(uid));
            if (stored.is_object()) cells.push_back(TravelFriendCell(uid, stored.as_object(), now));
        }
        return Ok(cells);
    });

    ServeActivity("ta04", "support", [this, runningDays](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        const json::value* id = params ? params->if_contains("friendId") : nullptr;
        if (!id || !id->is_string() || id->as_string().empty()) return BadParameter("friendId");
        const std::string friendId(id->as_string());
        {
            // The inner block releases the lock before the push at the end, so sending does not
            // hold up other calls and goes out only once the support is stored.
            std::lock_guard lock(m_Mutex);
            if (!runningDays("ta04")) return Refuse(TRAVEL_NOT_RUNNING);
            const json::value own = json::parse(GameDataOf(c.uid));
            const json::array* friends = own.is_object() ? TravelFriendIds(own.as_object()) : nullptr;
            // A stranger, the caller's own id and a friend with no record share one answer, so the
            // caller cannot tell which applied.
            if (friendId == c.uid || !friends || !TravelHolds(*friends, *id) ||
                (!m_GameData.contains(friendId) && !m_PlayerTemplates.contains(friendId)))
                return Refuse(TRAVEL_NOT_FRIEND);
            // A reference to the friend's stored text. The edits below work on a parsed copy, and
            // only the serialize step writes them back, so a refusal on the way leaves the record
            // unchanged.
            std::string& stored = GameDataOf(friendId);
            json::value state = json::parse(stored);
            if (!state.is_object()) return Refuse(TRAVEL_NOT_FRIEND);
            json::object& record = ObjectMember(state.as_object(), "TA04Data");
            json::array& supporters = TravelArray(record, "receivedSupportIds");
            if (TravelHolds(supporters, json::value(c.uid))) return Refuse(TRAVEL_SUPPORTED);
            // supporters is last used here, before progressDict is touched, because adding a
            // member to record could move the array.
            supporters.push_back(json::value(c.uid));
            json::object& progress = ObjectMember(record, "progressDict");
            progress[TRAVEL_RECEIVED_SUPPORT_KEY] = StoredInt(progress, TRAVEL_RECEIVED_SUPPORT_KEY, 0) + 1;
            stored = json::serialize(state);
        }
        m_Server.PushToUser(friendId, FriendMsgFrame("support", c.uid));
        return Ok(json::array{});
    });

    ServeActivity("ta03", "fetchMapId", [this, runningDays](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params || params->size() != 2) return BadParameter("operation");
        std::lock_guard lock(m_Mutex);
        const std::optional<double> days = runningDays("ta03");
        if (!days) return Refuse(TRAVEL_NOT_RUNNING);
        // The fraction is cut before the remainder is taken, so the map changes once a day: day 0
        // gives 1, day 2.7 gives 3, and day 3 starts again at 1.
        return Ok(json::value(static_cast<std::int64_t>(*days) % TRAVEL_MAPS + 1));
    });
}

}  // namespace backend
