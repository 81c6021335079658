// The mall and recharge claims of the entry service, over the stored game state. It takes no
// payments: the recorded recharge amounts come with the stored state. "data" "getPackage" claims a
// configured package below its limit for the period; "receiveRechargeRebate" a cumulative tier the
// stored total reaches, once; "ce" "receiveGold" and "receiveExp" the privilege grants once stage
// 1-20 is cleared and a time travel done; "treasure" "firstRecharge" the plain first-recharge gift
// and "firstRechargeBT" a daily gift of the "BT" edition on or after its day (UTC+8). A refusal
// changes nothing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Loads three reward tables into maps at registration and serves claims that turn a configured
// reward into credited items. The handlers follow one path: exact parameters, the conditions in
// the stored state, the check of earlier claims, then the mark and the credit. The marks are
// counts, lists or flags inside the same state that receives the rewards, so mark and reward
// belong to one edit. The privilege and plain first-recharge gifts come from constants instead of
// a table.
constexpr std::int64_t MALL_FIRST_RECHARGE_BT_TOTAL = 10;
constexpr std::int64_t MALL_CE_CHAPTER = 1, MALL_CE_LEVEL = 20;
constexpr const char* MALL_PACKAGE_TABLE = "MallPackageConfig";
constexpr const char* MALL_REBATE_TABLE = "RechargeRebateConfig";
constexpr const char* MALL_FIRST_GIFT_TABLE = "FirstRechargeGiftConfigBT";

struct MallPackageRule {
    std::int64_t limit = 0;  // below 1: unlimited
    std::vector<EntryService::RewardRow> rewards;
};

struct MallRebateRule {
    std::int64_t totalRecharge = 0;
    std::vector<EntryService::RewardRow> rewards;
};

// Stricter than StoredInt, which takes a default: a missing or non-integer field throws while
// registering, so a broken row cannot turn into a zero limit or threshold.
std::int64_t MallRowInt(const json::object& row, const char* key, const char* table) {
    const json::value* v = row.if_contains(key);
    if (!v || !v->is_int64()) throw std::runtime_error(std::string("table ") + table + ": a row has no integer " + key);
    return v->as_int64();
}

// The stage is cleared, as the client reckons it with the current timeline.
bool MallLevelFinished(json::object& state, std::int64_t chapter, std::int64_t level) {
    const std::string timeline = std::to_string(StoredInt(state, "currentTimeline", 0));
    // Each timeline level counts as 100 chapters. With topChapter 3 and level 2 for the current
    // timeline, top is 203 and chapter 1 is cleared. With level 0, topChapter 1 needs topLevel 20
    // for stage 1-20, while topChapter 2 passes whatever topLevel is.
    const std::int64_t top =
        StoredInt(state, "topChapter", 0) + 100 * StoredInt(ObjectMember(state, "timelineTopLevelDict"), timeline.c_str(), 0);
    return chapter < top || (chapter == top && StoredInt(state, "topLevel", 0) >= level);
}

// Anything but a stored true counts as not set, a number 1 included.
bool MallStoredFlag(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_bool() && v->as_bool();
}

// A missing or mistyped list holds nothing. Numbers are compared by value, so a stored 2.0 matches
// 2.
bool MallListHas(json::object& o, const char* key, std::int64_t value) {
    const json::value* list = o.if_contains(key);
    if (!list || !list->is_array()) return false;
    return std::any_of(list->as_array().begin(), list->as_array().end(),
                       [value](const json::value& v) { return v.is_number() && v.to_number<std::int64_t>() == value; });
}

void MallListAppend(json::object& o, const char* key, std::int64_t value) {
    json::value& list = o[key];
    if (!list.is_array()) list = json::array{};
    list.as_array().push_back(value);
}

// A stored date as the client writes it ({"$date": milliseconds}) or an ISO text.
std::optional<std::chrono::system_clock::time_point> MallStoredTime(const json::value* v) {
    // An object without an integer $date falls through to ParseIso, and the result is empty if
    // that yields nothing either.
    if (v && v->is_object())
        if (const json::value* ms = v->as_object().if_contains("$date"); ms && ms->is_int64())
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms->as_int64()));
    if (auto iso = ParseIso(v)) return std::chrono::system_clock::time_point(*iso);
    return std::nullopt;
}

// Calendar days at UTC+8.
std::int64_t MallDay(std::chrono::system_clock::time_point t) {
    // Shifting by eight hours before rounding down makes the day change at 16:00 UTC: 17:00 UTC
    // falls on the next day, 15:00 still on the same one.
    return std::chrono::floor<std::chrono::days>(t + std::chrono::hours(8)).time_since_epoch().count();
}

json::array MallRewardList(const std::vector<EntryService::RewardRow>& rewards) {
    json::array list;
    for (const EntryService::RewardRow& r : rewards)
        list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return list;
}

// The reply carries the rewards as configured and, beside them, the item records that Credit
// returned.
std::string MallRewardReply(const std::vector<EntryService::RewardRow>& rewards, json::object& state) {
    json::array items = Credit(rewards, state);
    return Ok(json::object{{"rewards", MallRewardList(rewards)}, {"itemDatas", std::move(items)}});
}

// Only the listed keys, each present.
bool MallOnlyKeys(const json::object& p, std::initializer_list<const char*> keys) {
    // Keys of a Boost.JSON object are unique, so an equal count with every listed key present
    // leaves no room for an extra one. The list itself must not name a key twice.
    if (p.size() != keys.size()) return false;
    return std::all_of(keys.begin(), keys.end(), [&p](const char* k) { return p.contains(k); });
}

// Placeholder grants of the privilege hub and the plain first-recharge gift.
const std::vector<EntryService::RewardRow> MALL_CE_GOLD{{0, 0, 1000000}};
const std::vector<EntryService::RewardRow> MALL_CE_EXP{{2, 0, 10000}};
const std::vector<EntryService::RewardRow> MALL_FIRST_RECHARGE{{4, 500001, 5}, {4, 500002, 5}, {4, 500105, 1}};

}  // namespace

void EntryService::RegisterMall(const std::string& configDir) {
    // The handlers capture copies of these maps, since the locals end with this method. A later
    // row with the same type and index replaces an earlier one.
    std::map<std::pair<std::int64_t, std::int64_t>, MallPackageRule> packages;
    for (const json::value& row : ReadTable(configDir, MALL_PACKAGE_TABLE)) {
        if (!row.is_object()) throw std::runtime_error("table MallPackageConfig: a row is no object");
        const json::object& o = row.as_object();
        packages[{MallRowInt(o, "type", MALL_PACKAGE_TABLE), MallRowInt(o, "index", MALL_PACKAGE_TABLE)}] =
            MallPackageRule{MallRowInt(o, "limitCount", MALL_PACKAGE_TABLE), TableRewards(o, MALL_PACKAGE_TABLE)};
    }
    std::map<std::int64_t, MallRebateRule> rebates;
    for (const json::value& row : ReadTable(configDir, MALL_REBATE_TABLE)) {
        if (!row.is_object()) throw std::runtime_error("table RechargeRebateConfig: a row is no object");
        const json::object& o = row.as_object();
        rebates[MallRowInt(o, "level", MALL_REBATE_TABLE)] =
            MallRebateRule{MallRowInt(o, "totalRecharge", MALL_REBATE_TABLE), TableRewards(o, MALL_REBATE_TABLE)};
    }
    std::map<std::int64_t, std::vector<RewardRow>> firstGifts;
    for (const json::value& row : ReadTable(configDir, MALL_FIRST_GIFT_TABLE)) {
        if (!row.is_object() || !row.as_object().contains("reward"))
            throw std::runtime_error("table FirstRechargeGiftConfigBT: a row is no object with a reward");
        const json::object& o = row.as_object();
        // This table holds a single reward per row, so it is wrapped in a rewards array to suit
        // TableRewards.
        firstGifts[MallRowInt(o, "day", MALL_FIRST_GIFT_TABLE)] =
            TableRewards(json::object{{"rewards", json::array{o.at("reward")}}}, MALL_FIRST_GIFT_TABLE);
    }

    RegisterEdit("data", "getPackage", [this, packages](const json::object& p, json::object& state) -> std::string {
        if (!MallOnlyKeys(p, {"command", "type", "index"})) return BadParameter("type, index");
        const auto type = IntIn(p, "type", 1, 4);
        if (!type) return BadParameter("type");
        const auto index = IntIn(p, "index", 1, 1000);
        if (!index) return BadParameter("index");
        auto rule = packages.find({*type, *index});
        if (rule == packages.end()) return Refuse("礼包不存在");
        // The stage condition applies only while m_WelfareBTEdition is set.
        if (m_WelfareBTEdition && !MallLevelFinished(state, MALL_CE_CHAPTER, MALL_CE_LEVEL)) return Refuse("礼包特权未解锁");
        // Counts are kept per type and then per index, both as text keys, so type 2 and index 5
        // lead to the entry "5" under "2".
        json::object& counts = ObjectMember(ObjectMember(ObjectMember(state, "flags"), "boughtPackageCountDict"),
                                            std::to_string(*type).c_str());
        const std::string key = std::to_string(*index);
        // A negative stored count is read as 0, so it cannot add claims beyond the limit.
        const std::int64_t bought = std::max<std::int64_t>(0, StoredInt(counts, key.c_str(), 0));
        // With a limit of 2, claims at counts 0 and 1 pass and the one at 2 is refused.
        if (rule->second.limit >= 1 && bought >= rule->second.limit) return Refuse("已达到限购次数");
        // Written before Credit works on state: counts refers into state, and a key added to a
        // Boost.JSON object can move its members.
        counts[key] = bought + 1;
        Credit(rule->second.rewards, state);
        // The reply is empty; the granted rewards are not listed in it.
        return Ok(json::string(""));
    });

    RegisterEdit("data", "receiveRechargeRebate", [rebates](const json::object& p, json::object& state) -> std::string {
        if (!MallOnlyKeys(p, {"command", "level"})) return BadParameter("level");
        const auto level = IntIn(p, "level", 0, 1000000);
        if (!level) return BadParameter("level");
        auto rule = rebates.find(*level);
        if (rule == rebates.end()) return Refuse("返利档位不存在");
        // Reaching the amount exactly is enough: a total of 100 opens a tier of 100. This comes
        // before flags is taken, because ObjectMember may add statData to state and move what
        // flags refers to.
        if (StoredInt(ObjectMember(state, "statData"), "totalRecharge", 0) < rule->second.totalRecharge) return Refuse("充值金额未达标");
        json::object& flags = ObjectMember(state, "flags");
        if (MallListHas(flags, "rebateReceived", *level)) return Refuse("该档位已领取");
        MallListAppend(flags, "rebateReceived", *level);
        return Ok(Credit(rule->second.rewards, state));
    });

    // Gold and experience each get their own handler and flag, so claiming one leaves the other
    // open.
    for (const bool gold : {true, false}) {
        ServeOperation("data", "ce", gold ? "receiveGold" : "receiveExp",
                       EditHandler([gold](const json::object& p, json::object& state) -> std::string {
                           if (!MallOnlyKeys(p, {"command", "operation"})) return BadParameter("operation");
                           if (!MallLevelFinished(state, MALL_CE_CHAPTER, MALL_CE_LEVEL) || StoredInt(state, "travelCount", 0) < 1)
                               return Refuse("通关1-20并穿越后解锁");
                           json::object& data = ObjectMember(state, "cheatEngineData");
                           const char* flag = gold ? "goldReceived" : "expReceived";
                           if (MallStoredFlag(data, flag)) return Refuse("特权奖励已领取");
                           data[flag] = true;
                           return MallRewardReply(gold ? MALL_CE_GOLD : MALL_CE_EXP, state);
                       }));
    }

    RegisterEdit("treasure", "firstRecharge", [](const json::object& p, json::object& state) -> std::string {
        if (!MallOnlyKeys(p, {"command"})) return BadParameter("command");
        json::object& flags = ObjectMember(state, "flags");
        // This handler only reads the flag; it must already be true in the stored state.
        if (!MallStoredFlag(flags, "firstRecharge")) return Refuse("尚未首充");
        if (MallStoredFlag(flags, "firstRechargeGiftReceived")) return Refuse("首充礼包已领取");
        flags["firstRechargeGiftReceived"] = true;
        return MallRewardReply(MALL_FIRST_RECHARGE, state);
    });

    RegisterEdit("treasure", "firstRechargeBT", [this, firstGifts](const json::object& p, json::object& state) -> std::string {
        if (!MallOnlyKeys(p, {"command", "day"})) return BadParameter("day");
        const auto day = IntIn(p, "day", 1, 1000);
        if (!day) return BadParameter("day");
        auto gift = firstGifts.find(*day);
        if (gift == firstGifts.end()) return Refuse("礼包不存在");
        if (StoredInt(ObjectMember(state, "statData"), "totalRecharge", 0) < MALL_FIRST_RECHARGE_BT_TOTAL)
            return Refuse("没有可领取的礼包");
        json::object& flags = ObjectMember(state, "flags");
        const auto first = MallStoredTime(flags.if_contains("firstRechargeTimeBT"));
        // The day of the first recharge is day 1, hence the + 1: with a recharge on calendar day
        // 100, gift 3 opens on day 102, as 102 - 100 + 1 = 3. An opened gift stays open on later
        // days, and without a readable date none opens.
        if (!first || MallDay(Now()) - MallDay(*first) + 1 < *day) return Refuse("该礼包还未解锁");
        // Gifts are marked by their day, so missed ones can still be taken, in any order.
        if (MallListHas(flags, "receivedFirstRechargeGiftBT", *day)) return Refuse("礼包已领取");
        MallListAppend(flags, "receivedFirstRechargeGiftBT", *day);
        return MallRewardReply(gift->second, state);
    });
}

}  // namespace backend
