// The entry service's regiment day: "data" "regiment" "battleline" (the day's three monsters, the
// challenges and clear raids of three daily attempts) and "supply" (the day's orders, the next day's,
// the warehouse with its stock and exchange log). The regiment-wide day lives in the service beside
// the "regiment" documents, which give membership and roles; a player's attempts live in their state.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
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

// The item that submitOrder pays out and exchange takes as its price. Its leading digit 4 puts it
// inside the id range that DailyRow accepts for items.
constexpr int DAILY_COIN_ID = 409025;
// One shared limit: finishChallenge and clearRaid both count against it, while startChallenge only
// compares with it.
constexpr int DAILY_ATTEMPTS = 3;
// Multiplied by the attempts already made, so a day's three attempts cost 0, 50 and 100 badges.
constexpr std::int64_t DAILY_ATTEMPT_COST = 50;
// Asked for each submitted slot. Two slots that want the same trophy need 40 of it together.
constexpr int DAILY_TROPHY_COUNT = 20;
constexpr int DAILY_COINS_PER_SLOT = 50;
constexpr std::int64_t DAILY_REFRESH_COST = 200;
constexpr int DAILY_REFRESH_SECONDS = 5;
// The level a limited row is set to by a purchase, not an amount added: a row with 2 left goes to
// 5, not to 7.
constexpr int DAILY_RESTOCK = 5;
constexpr std::size_t DAILY_MAX_RECORDS = 50;
constexpr std::size_t DAILY_MAX_FIXTURE_BYTES = 1 << 20;
// Kept at the top level of the player's state, beside "regimentData". It tells `attempts` which
// day the stored counts belong to.
constexpr const char* DAILY_LINE_DAY_KEY = "regimentBattlelineDay";
constexpr const char* DAILY_NOT_JOINED = "您还没有加入战团";
constexpr const char* DAILY_NO_ATTEMPTS = "剩余挑战次数不足";
constexpr const char* DAILY_NO_RECORD = "今天没有挑战记录";
constexpr const char* DAILY_NO_BADGES = "雪狐徽章不足";
constexpr const char* DAILY_NO_RIGHT = "无操作权限";
// Answers both a stale list of next-day ids and a refresh inside the waiting time; each carries
// the present supply.
constexpr const char* DAILY_REFRESHED = "订单已被刷新";
constexpr const char* DAILY_ORDERS_CHANGED = "订单已更新";
constexpr const char* DAILY_SLOT_TAKEN = "战利品已被提交";
constexpr const char* DAILY_NO_TROPHY = "战利品不足";
constexpr const char* DAILY_PURCHASED = "今日已完成进货";
constexpr const char* DAILY_NO_STOCK = "库存数量不足";
constexpr const char* DAILY_NO_COINS = "战团币不足";
constexpr const char* DAILY_NO_TABLE = "战团物资配置缺失";

std::int64_t DailyDay(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // Eight hours are added before the division, so the day number changes at midnight UTC+8,
    // which is 16:00 UTC. On 1 January 1970, 15:59 UTC gives 23 / 24 = 0 and 16:00 UTC gives 24 /
    // 24 = 1.
    return duration_cast<hours>(now.time_since_epoch() + hours(8)).count() / 24;
}

std::string DailyText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    // A missing member and one of another type both read as empty text, so callers test only for
    // emptiness.
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// The role (0 to 2) of `uid` in the regiment document of `id`; none when it does not list them.
std::optional<std::int64_t> DailyRoleIn(const json::array& documents, const std::string& id, const std::string& uid) {
    for (const json::value& d : documents) {
        // The first document with this id decides. Once it is found, an absent member list or an
        // unlisted uid ends the search with no role.
        if (!d.is_object() || DailyText(d.as_object(), "_id") != id) continue;
        const json::value* members = d.as_object().if_contains("members");
        if (!members || !members->is_array()) return std::nullopt;
        for (const json::value& m : members->as_array())
            if (m.is_object() && DailyText(m.as_object(), "uid") == uid) return StoredInt(m.as_object(), "role", 0);
        return std::nullopt;
    }
    return std::nullopt;
}

// The reply form of a row. Rarity is a constant 0 because a RewardRow is filled here from type, id
// and count alone.
json::object DailyReward(const EntryService::RewardRow& r) {
    return json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}};
}

// Reads one reward row and throws for what cannot be credited. Registration calls it on the tables
// so that a bad row stops the start rather than a player's call.
EntryService::RewardRow DailyRow(const json::value& v, const char* table) {
    if (!v.is_object()) throw std::runtime_error(std::string(table) + ": a reward is no object");
    const json::object& o = v.as_object();
    EntryService::RewardRow r;
    // A row without a type becomes -1 and fails the test below, while a missing count means 1.
    r.rewardType = static_cast<int>(StoredInt(o, "rewardType", -1));
    r.itemId = static_cast<int>(StoredInt(o, "itemId", 0));
    r.count = StoredInt(o, "count", 1);
    // The division keeps the leading digit of a six-digit id: 409025 gives 4 and passes, 512345
    // gives 5 and passes, 612345 gives 6 and is refused. Types 0 and 1 are accepted whatever their
    // item id.
    const bool item = r.rewardType == 4 && (r.itemId / 100000 == 4 || r.itemId / 100000 == 5);
    if ((r.rewardType != 0 && r.rewardType != 1 && !item) || r.count < 1)
        throw std::runtime_error(std::string(table) + ": a reward the local backend cannot grant");
    return r;
}

// The member, found before any insertion: operator[] reserves room first, which moves the members of
// `o` (and so every reference into them) even when the key is already there.
json::value& DailyAt(json::object& o, const char* key) {
    if (json::value* v = o.if_contains(key)) return *v;
    // Only a missing key gets here. The insertion may move the other members of `o`, so references
    // taken into it earlier must not be used afterwards.
    return o[key];
}

// Nine slots stand for three orders of three trophies: slot i belongs to order i / 3 and to trophy
// i % 3 within it.
json::array DailyFalseSlots() { return json::array(9, false); }
json::array DailyEmptySubmitters() { return json::array(9, ""); }

}  // namespace

void EntryService::RegisterRegimentDaily(const std::string& configDir, const std::string& fixtureDir) {
    // The day's monsters come in turn from the fixture's pool; without it the battle line is not served.
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/regiment/battleline.json", DAILY_MAX_FIXTURE_BYTES);
    // Leaving here skips the supply operations as well, since they are registered further down in
    // this same function.
    if (!file) return;
    // Each entry is the serialized day of one regiment under the key "envId/regimentId" that
    // `membership` builds. `serve` parses it for a call and writes it back after a success.
    KeepTextMap("regimentDaily", m_RegimentDaily);
    const json::value pool = json::parse(file.text);
    // dayOf takes three neighbouring pool entries, wrapping at the end. A shorter pool would put
    // the same monster on one day twice.
    if (!pool.is_array() || pool.as_array().size() < 3) throw std::runtime_error("regiment/battleline.json: fewer than three monsters");
    for (const json::value& m : pool.as_array()) {
        if (!m.is_object() || !m.as_object().contains("id") || !m.as_object().contains("buff"))
            throw std::runtime_error("regiment/battleline.json: a monster without id or buff");
        // The returned rows are dropped; the call is made for the exception it throws on a bad
        // reward.
        if (const json::value* rewards = m.as_object().if_contains("rewards"))
            for (const json::value& r : rewards->as_array()) DailyRow(r, "regiment/battleline.json");
    }
    const json::array orderRows = ReadTable(configDir, "RegimentSupplyOrderConfig");
    const json::array warehouseRows = ReadTable(configDir, "RegimentSupplyWarehouseConfig");
    const json::array waveRows = ReadTable(configDir, "RegimentBattlelineMonsterConfig");
    // Runs parallel to orderTrophies: position r in both comes from the same table row.
    // submitOrder finds the position by id here and reads the trophies there, so the two must grow
    // together.
    std::vector<int> orderIds;
    std::vector<std::vector<int>> orderTrophies;
    for (const json::value& row : orderRows) {
        const json::object& o = row.as_object();
        orderIds.push_back(static_cast<int>(StoredInt(o.at("reward").as_object(), "itemId", 0)));
        std::vector<int> trophies;
        for (const json::value& t : o.at("trophyIds").as_array()) trophies.push_back(static_cast<int>(t.as_int64()));
        // submitOrder indexes this list with i % 3, so exactly three entries have to be there.
        if (trophies.size() != 3) throw std::runtime_error("RegimentSupplyOrderConfig: an order without three trophies");
        orderTrophies.push_back(std::move(trophies));
    }
    // One warehouse row. `index` is the number written in the table and goes into the exchange
    // log, whereas requests and the stocks array use the row's position in `goods`.
    struct Goods {
        RewardRow goods;
        std::int64_t index = 0, price = 0;
        bool limited = false;
    };
    std::vector<Goods> goods;
    for (const json::value& row : warehouseRows) {
        const json::object& o = row.as_object();
        goods.push_back({DailyRow(o.at("goods"), "RegimentSupplyWarehouseConfig"), StoredInt(o, "index", 0),
                         StoredInt(o, "price", 0), o.contains("limited") && o.at("limited").as_bool()});
    }
    // The highest wave finishChallenge accepts, equal to the number of rows in the table.
    const std::int64_t maxWave = static_cast<std::int64_t>(waveRows.size());

    // Today's regiment day of `id`, rolled on to today first: the next day's orders become today's.
    auto dayOf = [this, pool, orderIds, goods](json::value& stored) -> json::object& {
        // A stored value that is no object starts as an empty day. Its day then reads as -1, so
        // everything below is filled in.
        if (!stored.is_object()) stored = json::object{};
        json::object& day = stored.as_object();
        const std::int64_t today = DailyDay(Now());
        // Already rolled today: orders, slots and stocks stay as earlier calls left them.
        if (StoredInt(day, "day", -1) == today) return day;
        // Takes three neighbouring orders, starting at seed * 3 and wrapping at the table's end.
        // With 7 orders, seed 20000 starts at 60000 % 7 = 3 and gives rows 3, 4, 5; seed 20001
        // gives rows 6, 0, 1. An empty table gives three zeros. Equal seeds give equal orders, so
        // a roll discarded by a refused call comes out the same next time.
        auto draw = [&orderIds](std::int64_t seed) {
            json::array ids;
            const std::size_t n = orderIds.size();
            for (std::size_t k = 0; k < 3; ++k) ids.push_back(n ? orderIds[static_cast<std::size_t>(seed * 3 + static_cast<std::int64_t>(k)) % n] : 0);
            return ids;
        };
        // Works on a copy of the old supply, which carries the stocks, the exchange log and the
        // last refresh time over to the new day.
        json::object supply = day.contains("supply") ? day.at("supply").as_object() : json::object{};
        // Announced orders are promoted only from the day directly before. If the stored day is
        // 100, day 101 takes them over, but day 102 draws its own.
        const bool yesterday = StoredInt(day, "day", -1) == today - 1 && supply.contains("nextDayOrderIds");
        // Must run before the next line overwrites nextDayOrderIds. The chosen list is copied into
        // a value of its own, so inserting "orderIds" cannot disturb it.
        DailyAt(supply, "orderIds") = yesterday ? supply.at("nextDayOrderIds") : json::value(draw(today));
        DailyAt(supply, "nextDayOrderIds") = draw(today + 1);
        // The epoch stands for "not refreshed yet", so the waiting time of the first refresh has
        // long passed.
        if (!supply.contains("lastRefreshTime")) DailyAt(supply, "lastRefreshTime") = IsoText(std::chrono::system_clock::time_point{});
        // Slots and submitters are emptied together on each new day; submitOrder fills both at the
        // same index.
        DailyAt(supply, "trophySubmitteds") = DailyFalseSlots();
        DailyAt(supply, "trophySubmitterIds") = DailyEmptySubmitters();
        // A new regiment starts with nothing in stock, so limited goods can be exchanged only
        // after a first purchase. Later days keep what is left.
        if (!supply.contains("stocks")) DailyAt(supply, "stocks") = json::array(goods.size(), 0);
        DailyAt(supply, "purchased") = false;
        if (!supply.contains("exchangeRecords")) DailyAt(supply, "exchangeRecords") = json::array{};
        DailyAt(day, "supply") = std::move(supply);
        json::array monsters;
        const json::array& all = pool.as_array();
        // The window moves on by one monster a day: with a pool of 5, day 20000 shows entries 0,
        // 1, 2 and day 20001 shows 1, 2, 3. The entries are copied into the day, and lineRewards
        // reads that copy.
        for (std::size_t k = 0; k < 3; ++k) monsters.push_back(all[static_cast<std::size_t>(today + static_cast<std::int64_t>(k)) % all.size()]);
        DailyAt(day, "monsters") = std::move(monsters);
        DailyAt(day, "day") = today;
        // Counts today's refreshes of the next day's orders; refreshNextOrder uses it to shift the
        // draw.
        DailyAt(day, "refreshes") = 0;
        return day;
    };
    // The caller's regiment key and role; none when their state names no regiment that lists them.
    auto membership = [this](const CallContext& c, const json::object& state) -> std::optional<std::pair<std::string, std::int64_t>> {
        const json::value* data = state.if_contains("regimentData");
        const std::string id = data && data->is_object() ? DailyText(data->as_object(), "regimentId") : std::string();
        if (id.empty()) return std::nullopt;
        // Read anew for each call, so a change of role or a removal counts from the next call on.
        // The state and the document have to agree: a regiment id in the state is not enough if
        // the document does not list the player.
        const json::value all = json::parse(m_Server.AllDocuments(c.envId, "regiment"));
        if (!all.is_array()) return std::nullopt;
        const std::optional<std::int64_t> role = DailyRoleIn(all.as_array(), id, c.uid);
        if (!role) return std::nullopt;
        // The environment is part of the key, which keeps equal regiment ids in two environments
        // apart.
        return std::make_pair(c.envId + "/" + id, *role);
    };
    // The player's attempts of today, reset on a new day.
    auto attempts = [this](json::object& state) -> json::object& {
        // Every insertion into `state` comes before the reference into it is taken.
        const std::int64_t today = DailyDay(Now());
        // A state that never met the battle line keeps what it holds, as today's.
        const bool stale = state.contains(DAILY_LINE_DAY_KEY) && StoredInt(state, DAILY_LINE_DAY_KEY, -1) != today;
        // Set only after `stale` has been worked out from the old value.
        DailyAt(state, DAILY_LINE_DAY_KEY) = today;
        // Besides the default, this makes sure the key exists before `data` is taken. `charge`
        // later writes the badges while it still holds `data`, and with the key present that write
        // inserts nothing.
        if (!state.contains("snowFoxBadge")) state["snowFoxBadge"] = 0;
        json::object& data = ObjectMember(state, "regimentData");
        if (stale) {
            DailyAt(data, "battlelineChallengeCount") = 0;
            DailyAt(data, "battlelineWaveRecords") = json::object{};
        }
        if (!data.contains("battlelineChallengeCount")) data["battlelineChallengeCount"] = 0;
        // A record list of another type is replaced, because callers go on to use it as an object
        // without a test.
        if (!data.contains("battlelineWaveRecords") || !data.at("battlelineWaveRecords").is_object())
            DailyAt(data, "battlelineWaveRecords") = json::object{};
        return data;
    };
    // Rewards of monster `index` for `wave`: each row's count times the wave (at least 1).
    auto lineRewards = [](const json::object& day, std::int64_t index, std::int64_t wave) {
        std::vector<RewardRow> rows;
        // Callers limit the index to 0 to 2, and dayOf always stores three monsters.
        const json::object& monster = day.at("monsters").as_array().at(static_cast<std::size_t>(index)).as_object();
        if (const json::value* list = monster.if_contains("rewards"))
            for (const json::value& r : list->as_array()) {
                RewardRow row = DailyRow(r, "regiment/battleline.json");
                // A row of 30 pays 120 at wave 4. Wave 0 is lifted to 1 and still pays 30.
                row.count *= std::max<std::int64_t>(wave, 1);
                rows.push_back(row);
            }
        return rows;
    };
    auto granted = [](const std::vector<RewardRow>& rows, json::object& state) {
        // Changes the state at once and returns the item entries for the reply. Call it only after
        // the price or the attempt has been charged.
        json::array items = CreditRewards(rows, state);
        json::array list;
        for (const RewardRow& r : rows) list.push_back(DailyReward(r));
        return json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(items)}};
    };
    // Runs `body` on the caller's state and regiment day under the lock; only a success is stored.
    using Body = std::function<std::string(const std::string& uid, const json::object& params, json::object& state, json::object& day, std::int64_t role)>;
    // `keys` is the largest number of parameters allowed: three common ones plus the operation's
    // own, such as 3 + 2 for finishChallenge. The body works on parsed copies, so it may change
    // them freely before refusing.
    auto serve = [this, dayOf, membership](const char* operation, std::size_t keys, Body body) {
        ServeOperation("data", "regiment", operation, [this, dayOf, membership, keys, body](const CallContext& c) {
            const std::optional<json::object> params = ParamsOf(c);
            if (!params) return Refuse(BAD_PARAMETER);
            // Only the number of keys is checked; the bodies check the ones they read.
            if (params->size() > keys) return BadParameter("action");
            std::lock_guard lock(m_Mutex);
            std::string& stored = GameDataOf(c.uid);
            json::value state = json::parse(stored);
            if (!state.is_object()) return Refuse(DAILY_NOT_JOINED);
            const auto member = membership(c, state.as_object());
            if (!member) return Refuse(DAILY_NOT_JOINED);
            // The lookup creates an empty text for a regiment seen for the first time, which the
            // next line turns into an empty day. After a refusal the entry stays empty.
            std::string& daily = m_RegimentDaily[member->first];
            json::value dayValue = daily.empty() ? json::value(json::object{}) : json::parse(daily);
            json::object& day = dayOf(dayValue);
            std::string reply = body(c.uid, *params, state.as_object(), day, member->second);
            // State and day are written together or not at all. A refused call loses its day roll
            // and attempt reset too, and the next call repeats them.
            if (Succeeded(reply)) {
                stored = json::serialize(state);
                daily = json::serialize(dayValue);
            }
            return reply;
        });
    };

    // ---- battle line
    serve("battleline/fetchInfo", 3, [](const std::string&, const json::object&, json::object&, json::object& day, std::int64_t) {
        return Ok(day.at("monsters"));
    });
    serve("battleline/startChallenge", 3, [attempts](const std::string&, const json::object&, json::object& state, json::object&, std::int64_t) {
        // Counts and charges nothing: the attempt is used up by finishChallenge. Still, the reset
        // that `attempts` makes on a new day is stored with the success.
        if (StoredInt(attempts(state), "battlelineChallengeCount", 0) >= DAILY_ATTEMPTS) return Refuse(DAILY_NO_ATTEMPTS);
        return Ok(json::value("ok"));
    });
    // Charges the attempt's badges (none for the first), counts it; false with the reason when refused.
    auto charge = [](json::object& state, json::object& data, std::string& error) {
        // Both refusals come before the first write, so on false neither the count nor the badges
        // have changed.
        const std::int64_t count = StoredInt(data, "battlelineChallengeCount", 0);
        if (count >= DAILY_ATTEMPTS) {
            error = DAILY_NO_ATTEMPTS;
            return false;
        }
        // Priced by the attempts already made: count 0 is free, 1 costs 50 and 2 costs 100.
        const std::int64_t cost = count < 1 ? 0 : count * DAILY_ATTEMPT_COST;
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < cost) {
            error = DAILY_NO_BADGES;
            return false;
        }
        DailyAt(data, "battlelineChallengeCount") = count + 1;
        if (cost > 0) DailyAt(state, "snowFoxBadge") = badges - cost;
        return true;
    };
    serve("battleline/finishChallenge", 5, [attempts, charge, lineRewards, granted, maxWave](const std::string&, const json::object& params, json::object& state,
                                                                                             json::object& day, std::int64_t) {
        const std::optional<std::int64_t> index = IntIn(params, "monsterIndex", 0, 2);
        if (!index) return BadParameter("monsterIndex");
        const std::optional<std::int64_t> wave = IntIn(params, "wave", 0, maxWave);
        if (!wave) return BadParameter("wave");
        // Has to precede `charge`, since it resets yesterday's count. Otherwise a player who used
        // three attempts yesterday would be refused today.
        json::object& data = attempts(state);
        std::string error;
        if (!charge(state, data, error)) return Refuse(error);
        // Holds the latest wave for this monster, not the best: 7 followed by 3 leaves 3, and a
        // clear raid then pays for 3.
        DailyAt(data, "battlelineWaveRecords").as_object()[std::to_string(*index)] = *wave;
        return Ok(granted(lineRewards(day, *index, *wave), state));
    });
    serve("battleline/clearRaid", 4, [attempts, charge, lineRewards, granted](const std::string&, const json::object& params, json::object& state,
                                                                             json::object& day, std::int64_t) {
        const std::optional<std::int64_t> index = IntIn(params, "monsterIndex", 0, 2);
        if (!index) return BadParameter("monsterIndex");
        json::object& data = attempts(state);
        const json::value* record = data.at("battlelineWaveRecords").as_object().if_contains(std::to_string(*index));
        // Tested before the record so that a player with no attempts left gets that answer even
        // for a monster without a record. `charge` repeats the test on its own account.
        if (StoredInt(data, "battlelineChallengeCount", 0) >= DAILY_ATTEMPTS) return Refuse(DAILY_NO_ATTEMPTS);
        if (!record) return Refuse(DAILY_NO_RECORD);
        // Copied out before `charge` changes `data`. A record that is no integer counts as wave 0
        // and so pays the single amount.
        const std::int64_t wave = record->is_int64() ? record->as_int64() : 0;
        std::string error;
        if (!charge(state, data, error)) return Refuse(error);
        return Ok(granted(lineRewards(day, *index, wave), state));
    });

    // ---- supply
    auto supplyOf = [](json::object& day) -> json::object& { return day.at("supply").as_object(); };
    // A refusal that carries the regiment's supply as it stands.
    auto refuseWith = [](const std::string& msg, const json::object& supply) {
        // Code 0 marks the refusal while "data" still brings the current supply, so the client can
        // replace an outdated view without a second call.
        return json::serialize(json::object{{"code", 0}, {"msg", msg}, {"data", supply}});
    };
    // Returns the list only with the exact length and integers throughout; otherwise none, which
    // callers answer as a bad parameter.
    auto intList = [](const json::object& params, const char* key, std::size_t size) -> std::optional<std::vector<std::int64_t>> {
        const json::value* v = params.if_contains(key);
        if (!v || !v->is_array() || v->as_array().size() != size) return std::nullopt;
        std::vector<std::int64_t> out;
        for (const json::value& e : v->as_array()) {
            if (!e.is_int64()) return std::nullopt;
            out.push_back(e.as_int64());
        }
        return out;
    };
    auto heldIds = [](const json::object& supply, const char* key) {
        std::vector<std::int64_t> out;
        for (const json::value& e : supply.at(key).as_array()) out.push_back(e.as_int64());
        return out;
    };
    serve("supply/fetchInfo", 3, [supplyOf](const std::string&, const json::object&, json::object&, json::object& day, std::int64_t) {
        return Ok(supplyOf(day));
    });
    serve("supply/submitOrder", 5, [supplyOf, refuseWith, intList, heldIds, orderIds, orderTrophies](
                                       const std::string& uid, const json::object& params, json::object& state, json::object& day, std::int64_t) {
        json::object& supply = supplyOf(day);
        const std::optional<std::vector<std::int64_t>> ids = intList(params, "orderIds", 3);
        if (!ids) return BadParameter("orderIds");
        const json::value* slots = params.if_contains("trophySubmitteds");
        if (!slots || !slots->is_array() || slots->as_array().size() != 9) return BadParameter("trophySubmitteds");
        for (const json::value& s : slots->as_array())
            if (!s.is_bool()) return BadParameter("trophySubmitteds");
        // The caller must name the orders it saw, in the same sequence. This stops a submission
        // meant for yesterday's orders from filling today's slots.
        if (*ids != heldIds(supply, "orderIds")) return refuseWith(DAILY_ORDERS_CHANGED, supply);
        std::map<int, std::int64_t> needed;
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < 9; ++i) {
            if (!slots->as_array()[i].as_bool()) continue;
            // The caller marks just the slots it wants to fill now. Marking one that is already
            // filled refuses the whole call, which also stops two members from paying for the same
            // slot.
            if (supply.at("trophySubmitteds").as_array()[i].as_bool()) return refuseWith(DAILY_SLOT_TAKEN, supply);
            // Slot 7 belongs to order 7 / 3 = 2 and to its trophy 7 % 3 = 1. The search may fail
            // when the stored day holds an id the present table lacks.
            const auto row = std::find(orderIds.begin(), orderIds.end(), static_cast<int>((*ids)[i / 3]));
            if (row == orderIds.end()) return refuseWith(DAILY_NO_TABLE, supply);
            // Summed by trophy id, so slots 0 and 4 wanting the same trophy are checked and taken
            // as 40, not as 20 twice.
            needed[orderTrophies[static_cast<std::size_t>(row - orderIds.begin())][i % 3]] += DAILY_TROPHY_COUNT;
            chosen.push_back(i);
        }
        if (chosen.empty()) return BadParameter("trophySubmitteds");
        // The whole need is checked before anything is taken.
        for (const auto& [id, count] : needed)
            if (HeldCount(state, id) < count) return refuseWith(DAILY_NO_TROPHY, supply);
        for (const auto& [id, count] : needed) TakeItems(state, id, count);
        // Pays by slot rather than by finished order: four slots give 4 * 50 = 200 coins.
        StackItem(state, DAILY_COIN_ID, static_cast<std::int64_t>(chosen.size()) * DAILY_COINS_PER_SLOT, "MaterialData");
        for (std::size_t i : chosen) {
            DailyAt(supply, "trophySubmitteds").as_array()[i] = true;
            DailyAt(supply, "trophySubmitterIds").as_array()[i] = uid;
        }
        return Ok(supply);
    });
    serve("supply/refreshNextOrder", 4, [this, supplyOf, refuseWith, intList, heldIds, orderIds](
                                            const std::string&, const json::object& params, json::object& state, json::object& day, std::int64_t role) {
        json::object& supply = supplyOf(day);
        const std::optional<std::vector<std::int64_t>> ids = intList(params, "nextDayOrderIds", 3);
        if (!ids) return BadParameter("nextDayOrderIds");
        // Deputies (1) and the chief (2) may go on. The price below still comes from the caller's
        // own badges.
        if (role == 0) return Refuse(DAILY_NO_RIGHT);
        // When two commanders refresh from the same view, the second one's ids no longer match.
        // They get the new supply and are not charged.
        if (*ids != heldIds(supply, "nextDayOrderIds")) return refuseWith(DAILY_REFRESHED, supply);
        // A time that cannot be read gives none here and imposes no wait.
        const std::optional<std::chrono::sys_seconds> last = ParseIso(supply.if_contains("lastRefreshTime"));
        if (last && Now() < *last + std::chrono::seconds(DAILY_REFRESH_SECONDS)) return refuseWith(DAILY_REFRESHED, supply);
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < DAILY_REFRESH_COST) return Refuse(DAILY_NO_BADGES);
        DailyAt(state, "snowFoxBadge") = badges - DAILY_REFRESH_COST;
        const std::int64_t refreshes = StoredInt(day, "refreshes", 0) + 1;
        // The key exists since dayOf ran, so nothing is inserted and `supply`, which points into
        // `day`, stays valid.
        DailyAt(day, "refreshes") = refreshes;
        json::array next;
        const std::size_t n = orderIds.size();
        // The plain draw for tomorrow starts at (day + 1) * 3, and each refresh moves the start on
        // by one. With 7 orders on day 20000 it goes from 60003 % 7 = 6 to 60004 % 7 = 0, so rows
        // 6, 0, 1 become 0, 1, 2.
        const std::int64_t base = (StoredInt(day, "day", 0) + 1) * 3 + refreshes;
        for (std::size_t k = 0; k < 3; ++k) next.push_back(n ? orderIds[static_cast<std::size_t>(base + static_cast<std::int64_t>(k)) % n] : 0);
        DailyAt(supply, "nextDayOrderIds") = std::move(next);
        DailyAt(supply, "lastRefreshTime") = IsoText(Now());
        return Ok(supply);
    });
    serve("supply/purchase", 3, [supplyOf, goods](const std::string&, const json::object&, json::object&, json::object& day, std::int64_t role) {
        json::object& supply = supplyOf(day);
        if (role == 0) return Refuse(DAILY_NO_RIGHT);
        // Once a day for the whole regiment, whichever commander calls; dayOf clears the mark.
        if (supply.at("purchased").as_bool()) return Refuse(DAILY_PURCHASED);
        json::array stocks = supply.at("stocks").as_array();
        // The stored list may come from a table of another length, so it is cut or filled with
        // zeros to match before it is indexed.
        stocks.resize(goods.size(), 0);
        for (std::size_t i = 0; i < goods.size(); ++i)
            if (goods[i].limited) stocks[i] = DAILY_RESTOCK;
        DailyAt(supply, "stocks") = std::move(stocks);
        DailyAt(supply, "purchased") = true;
        return Ok(supply);
    });
    serve("supply/exchange", 4, [this, supplyOf, goods, granted](const std::string&, const json::object& params, json::object& state, json::object& day,
                                                                 std::int64_t) {
        json::object& supply = supplyOf(day);
        const std::optional<std::int64_t> index = IntIn(params, "index", 0, static_cast<std::int64_t>(goods.size()) - 1);
        if (!index) return BadParameter("index");
        const Goods& row = goods[static_cast<std::size_t>(*index)];
        json::array& stocks = DailyAt(supply, "stocks").as_array();
        // The position in the table serves both `goods` and `stocks`; the row's own `index`
        // appears only in the log entry.
        const std::size_t at = static_cast<std::size_t>(*index);
        // A row beyond the stored list counts as empty. The value is wrapped in an object so that
        // StoredInt can read it with its default.
        const std::int64_t stock = at < stocks.size() ? StoredInt(json::object{{"s", stocks[at]}}, "s", 0) : 0;
        // Stock limits only limited rows, so an unlimited row's number may fall below zero.
        if (row.limited && stock < 1) return Refuse(DAILY_NO_STOCK);
        if (HeldCount(state, DAILY_COIN_ID) < row.price) return Refuse(DAILY_NO_COINS);
        TakeItems(state, DAILY_COIN_ID, row.price);
        // Unlimited rows count down too, as the client's cells do.
        if (at < stocks.size()) stocks[at] = stock - 1;
        json::array& records = DailyAt(supply, "exchangeRecords").as_array();
        std::string name = DailyText(ObjectMember(state, "userInfo"), "username");
        records.push_back(json::object{{"date", IsoText(Now())}, {"commanderName", std::move(name)}, {"supplyIndex", row.index}});
        // One entry is added per call, so dropping the oldest one is enough to stay at 50.
        if (records.size() > DAILY_MAX_RECORDS) records.erase(records.begin());
        return Ok(granted({row.goods}, state));
    });
    serve("supply/fetchExchangeRecords", 3, [supplyOf](const std::string&, const json::object&, json::object&, json::object& day, std::int64_t) {
        return Ok(supplyOf(day).at("exchangeRecords"));
    });
}

}  // namespace backend
