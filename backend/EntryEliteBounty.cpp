// "battle" "eliteBounty" of the entry service: the week's bounties dealt from a fixture into the
// stored state, tracking one (the fixture names its entrance point), the paid re-deal and the win.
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

namespace {

constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 20;
constexpr int ENERGY = 9, ITEM = 4;
constexpr int REWARD_ITEMS[] = {501001, 502001};
// The inclusive upper bound of `entrancePosition` in a pool row.
constexpr std::int64_t LAST_CHAPTER_POINT = 19;
constexpr const char* DEAL_COUNT = "eliteBountyDeals";  // deals so far, for the next one
constexpr const char* WEEK = "eliteBountyWeek";         // the week the count belongs to

constexpr const char* NOTHING_TRACKED = "追踪的悬赏目标不存在";
constexpr const char* ALREADY_TRACKED = "已存在追踪的悬赏目标";
constexpr const char* BOUNTY_DONE = "悬赏目标已完成";
constexpr const char* NOT_DEALT = "悬赏目标不存在";

// One row of the fixture's pool. Only the spawn index and boss id are copied into the stored deal;
// entrance and difficulty are looked up through BountyAt when a bounty is tracked or won.
struct Bounty {
    int eliteSpawnIndex = 0;
    int bossId = 0;
    int difficulty = 1;
    int entrancePosition = 0;
};

// ReadRules overwrites each of these defaults and throws when a field is absent, so they never
// stand in for a missing one.
struct Rules {
    std::size_t dealSize = 3;
    int weeklyRewardLimit = 3;
    int refreshCost = 200;
    std::vector<Bounty> pool;
};

// Throws instead of falling back, so a bad fixture stops the registration. The largest bound
// passed in is 1,000,000,000, so the narrowing to int loses nothing.
int FixtureInt(const json::object& o, const char* key, std::int64_t low, std::int64_t high) {
    const auto v = IntIn(o, key, low, high);
    if (!v) throw std::runtime_error(std::string("elite bounty fixture: ") + key + " is missing or out of range");
    return static_cast<int>(*v);
}

Rules ReadRules(const std::string& fixtureDir) {
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/eliteBounty/bounties.json", MAX_FIXTURE_BYTES);
    // A failed read without an error text is reported as a missing file.
    if (!file) throw std::runtime_error("fixture eliteBounty/bounties.json: " + (file.error.empty() ? "missing" : file.error));
    const json::value doc = json::parse(file.text);
    if (!doc.is_object()) throw std::runtime_error("elite bounty fixture: no record");
    const json::object& o = doc.as_object();
    Rules rules;
    rules.dealSize = static_cast<std::size_t>(FixtureInt(o, "dealSize", 1, 10));
    rules.weeklyRewardLimit = FixtureInt(o, "weeklyRewardLimit", 0, 100);
    rules.refreshCost = FixtureInt(o, "refreshCost", 0, 1'000'000);
    const json::value* pool = o.if_contains("pool");
    // An empty pool has to be refused here, because Deal and BountyAt take their index modulo the
    // pool size.
    if (!pool || !pool->is_array() || pool->as_array().empty()) throw std::runtime_error("elite bounty fixture: no pool");
    for (const json::value& row : pool->as_array()) {
        if (!row.is_object()) throw std::runtime_error("elite bounty fixture: a pool row is no record");
        const json::object& r = row.as_object();
        rules.pool.push_back({FixtureInt(r, "eliteSpawnIndex", 0, 1'000'000), FixtureInt(r, "bossId", 1, 1'000'000'000),
                              FixtureInt(r, "difficulty", 1, 4), FixtureInt(r, "entrancePosition", 0, LAST_CHAPTER_POINT)});
    }
    return rules;
}

// A missing key or a value that is no array gives an empty list, and elements that are no int64
// are skipped. The handler takes the size of such a list as the number of dealt bounties.
std::vector<std::int64_t> IntList(const json::object& o, const char* key) {
    std::vector<std::int64_t> out;
    if (const json::value* v = o.if_contains(key); v && v->is_array())
        for (const json::value& x : v->as_array())
            if (x.is_int64()) out.push_back(x.as_int64());
    return out;
}

// Monday-based weeks at UTC+8: 1970-01-01 was a Thursday.
std::int64_t WeekOf(std::chrono::system_clock::time_point now) {
    // The shift comes before the floor, so days change at midnight UTC+8. Sunday 1970-01-04 at
    // 16:00 UTC becomes day 4 and (4 + 3) / 7 = week 1; a second earlier it is day 3 and week 0.
    const auto local = std::chrono::floor<std::chrono::days>(now + std::chrono::hours(8));
    return (local.time_since_epoch().count() + 3) / 7;
}

// The bounty `deal` of the pool, with every bounty open and nothing tracked.
json::object Deal(const Rules& rules, std::int64_t deal, int weeklyRewardCount) {
    // Deals walk the pool in order and wrap around. With five rows and a deal size of 3, deal 0
    // takes rows 0, 1, 2 and deal 1 takes rows 3, 4, 0.
    json::array spawns, bosses;
    for (std::size_t j = 0; j < rules.dealSize; ++j) {
        const Bounty& b = rules.pool[(static_cast<std::size_t>(deal) * rules.dealSize + j) % rules.pool.size()];
        spawns.push_back(b.eliteSpawnIndex);
        bosses.push_back(b.bossId);
    }
    return json::object{{"eliteSpawnIndexs", std::move(spawns)}, {"bossIds", std::move(bosses)},
                        {"trackedIndex", -1},                   {"entrancePosition", -1},
                        {"completedIndexs", json::array{}},     {"weeklyRewardCount", weeklyRewardCount}};
}

// Takes the stored deal count, which is one above the index Deal was given, and must be at least
// 1. A count of 2 with position 1, size 3 and five rows gives (1 * 3 + 1) % 5 = row 4. The index
// formula has to stay the same as in Deal, or the entrance and difficulty would belong to another
// bounty.
const Bounty& BountyAt(const Rules& rules, std::int64_t deal, std::int64_t position) {
    const auto dealt = static_cast<std::size_t>(deal - 1);  // the deal the stored bounties came from
    return rules.pool[(dealt * rules.dealSize + static_cast<std::size_t>(position)) % rules.pool.size()];
}

}  // namespace

void EntryService::RegisterEliteBounty(const std::string& fixtureDir) {
    // Read once at registration; the handler keeps its own copy, since this local ends with the
    // function.
    const Rules rules = ReadRules(fixtureDir);
    RegisterEdit("battle", "eliteBounty", [this, rules](const json::object& p, json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        if (operation != "fetchData" && operation != "refreshBounty" && operation != "trackBounty" &&
            operation != "cancelTrack" && operation != "finishBattle")
            return BadParameter("operation");

        // The first call deals; a new week starts the rewarded count again.
        std::int64_t deals = StoredInt(state, DEAL_COUNT, 0);
        const std::int64_t week = WeekOf(Now());
        json::value* stored = state.if_contains("eliteBountyData");
        // A missing or malformed record restarts the sequence at deal 0 with no rewarded wins,
        // even if a count was stored.
        if (deals < 1 || !stored || !stored->is_object()) {
            state["eliteBountyData"] = Deal(rules, 0, 0);
            state[DEAL_COUNT] = deals = 1;
            state[WEEK] = week;
            // The assignments above may add members and so move the values of `state`, which makes
            // a fresh lookup necessary.
            stored = state.if_contains("eliteBountyData");
        }
        json::object& data = stored->as_object();
        // An absent week reads as the current one and changes nothing. The assignment below
        // therefore only overwrites an existing member, and `data` stays valid.
        if (StoredInt(state, WEEK, week) != week) {
            // Only the count starts again; the dealt bounties, the tracked one and the completed
            // ones carry over into the new week.
            data["weeklyRewardCount"] = 0;
            state[WEEK] = week;
        }
        const std::int64_t tracked = StoredInt(data, "trackedIndex", -1);
        const std::vector<std::int64_t> completed = IntList(data, "completedIndexs");
        const std::size_t dealt = IntList(data, "eliteSpawnIndexs").size();
        const auto isDone = [&completed](std::int64_t i) {
            return std::find(completed.begin(), completed.end(), i) != completed.end();
        };

        // Answered after the deal and the week check, so the reply already shows both.
        if (operation == "fetchData") return Ok(data);
        if (operation == "refreshBounty") {
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            if (badges < rules.refreshCost) return Refuse(BADGES_SHORT);
            // Read before the record is replaced, so a paid deal does not give the week's rewards
            // back.
            const int weekly = static_cast<int>(StoredInt(data, "weeklyRewardCount", 0));
            state["snowFoxBadge"] = badges - rules.refreshCost;
            // The count of deals so far is also the index of the next one: with 1 stored, deal 1
            // is dealt and 2 is stored. The new record drops the tracked bounty and the completed
            // list.
            state["eliteBountyData"] = Deal(rules, deals, weekly);
            state[DEAL_COUNT] = deals + 1;
            return Ok(state["eliteBountyData"]);
        }
        if (operation == "trackBounty") {
            // Positions index the dealt list, so a deal of three accepts 0 to 2.
            const auto position = IntIn(p, "trackedIndex", 0, static_cast<std::int64_t>(dealt) - 1);
            if (!position) return BadParameter("trackedIndex");
            if (tracked != -1) return Refuse(ALREADY_TRACKED);
            if (isDone(*position)) return Refuse(BOUNTY_DONE);
            const int entrance = BountyAt(rules, deals, *position).entrancePosition;
            data["trackedIndex"] = *position;
            data["entrancePosition"] = entrance;
            return Ok(entrance);
        }
        // From here on only cancelTrack and finishBattle remain, and both need a tracked bounty.
        if (tracked == -1) return Refuse(NOTHING_TRACKED);
        // The stored index is checked before BountyAt casts it to an unsigned type.
        if (tracked < 0 || static_cast<std::size_t>(tracked) >= dealt) return Refuse(NOT_DEALT);
        if (operation == "cancelTrack") {
            data["trackedIndex"] = -1;
            data["entrancePosition"] = -1;
            return Ok("");
        }
        // finishBattle
        if (isDone(tracked)) return Refuse(BOUNTY_DONE);
        const int weekly = static_cast<int>(StoredInt(data, "weeklyRewardCount", 0));
        std::vector<RewardRow> rewards;
        // With a limit of 3, wins made at a count of 0, 1 and 2 are rewarded. A later win in the
        // week still completes the bounty, with an empty reward list.
        if (weekly < rules.weeklyRewardLimit) {
            const int difficulty = BountyAt(rules, deals, tracked).difficulty;
            rewards.push_back({ENERGY, 0, 1});
            // The item count is the bounty's difficulty, so difficulty 3 grants three of each
            // item, while the energy row stays at 1.
            for (int item : REWARD_ITEMS) rewards.push_back({ITEM, item, difficulty});
        }
        // Crediting may add members to the state, so the record is looked up again after it.
        json::array granted = CreditRewards(rewards, state);
        json::array list;
        for (const RewardRow& r : rewards)
            list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
        json::object& after = state["eliteBountyData"].as_object();
        // `completed` and `weekly` are copies taken before the crediting, so they can be written
        // back whatever it did to the record.
        json::array done;
        for (std::int64_t i : completed) done.push_back(i);
        done.push_back(tracked);
        after["completedIndexs"] = std::move(done);
        after["weeklyRewardCount"] = weekly + 1;
        after["trackedIndex"] = -1;
        after["entrancePosition"] = -1;
        return Ok(json::object{{"rewards", std::move(list)}, {"itemDatas", std::move(granted)}});
    });
}

}  // namespace backend
