// The event bosses in the entry service's "activity": the TA01 boss challenge ("timedActivity01"
// "startChallenge" with the chosen terms, "finishChallenge" paying their points once a game day) and
// the TA02 bonfire ("timedActivity02" "addFuel", "receiveBonfireReward", "startChallenge",
// "finishChallenge" and "killMonster"). The game day turns at midnight UTC (08:00 at UTC+8); the fire
// is settled at 15:00 UTC (23:00 at UTC+8), caught up at the player's next bonfire call.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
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

using BossClock = std::chrono::system_clock;

constexpr const char* BOSS_NOT_RUNNING = "活动不在进行中";
constexpr const char* TA01_DONE = "今日Boss挑战已完成";
constexpr const char* TA01_NOT_STARTED = "没有进行中的Boss挑战";
constexpr const char* TA02_FIRE_FULL = "篝火燃料已满";
constexpr const char* TA02_WOOD_SHORT = "燃料不足";
constexpr const char* TA02_NO_STAGE = "没有可领取的奖励";
constexpr const char* TA02_NO_BOSS = "Boss尚未出现";
constexpr const char* TA02_NOT_STARTED = "没有进行中的Boss挑战";
constexpr const char* TA02_NO_MONSTER = "没有入侵的怪物";

// Bookkeeping of the backend's own beside the client's records.
constexpr const char* TA01_DAY_KEY = "ta01BossDay";          // the game day of bossChallengeCompleted
// Absence is read as -1, which TA01Finish takes as no open challenge, so a started challenge worth
// 0 points still counts as open.
constexpr const char* TA01_PENDING_KEY = "ta01BossPending";  // the points of the started challenge
constexpr const char* TA02_DAY_KEY = "ta02BossDay";          // the game day of the daily fields
// Unix seconds of the settlement's own moment, not of the call that caught it up. TA02Record
// replaces it only with a later one.
constexpr const char* TA02_SETTLED_KEY = "ta02FireSettled";  // the last settlement paid into the record
// "count" is fixed when the challenge starts and "paidWave" is the last won wave reported, so the
// wave order and the reward limit hold even when a challenge runs past midnight.
constexpr const char* TA02_PENDING_KEY = "ta02BossPending";  // {"count", "paidWave"} of the started challenge
constexpr const char* TA02_BURNT_KEY = "ta02WoodSinceBoss";  // woods burnt since the boss last left

constexpr int TA01_POINT_ID = 409018;
constexpr int TA02_ICE_BLOCK_ID = 409021;
constexpr int TA02_WOOD_ID = 409022;
constexpr int TA02_WOOD_SECONDS = 600;
constexpr double TA02_FULL_SECONDS = 86400;
// Full minus one wood: 86400 - 600. Below this limit at least one wood fits, so an accepted
// addFuel call burns at least one.
constexpr double TA02_STOP_ADD_SECONDS = 85800;
constexpr int TA02_WOODS_PER_BOSS = 10;        // the boss comes with every tenth wood
constexpr int TA02_WAVE_REWARD = 10;           // ice blocks of a rewarded wave
constexpr int TA02_REWARDED_WAVES = 10;
// Starts one to three of a day can pay ice blocks. TA02Start stops counting at 4, which is enough
// to mark a start as unpaid.
constexpr int TA02_REWARDED_CHALLENGES = 3;
constexpr int TA02_MONSTER_REWARD = 5;         // ice blocks of a beaten invader
constexpr std::int64_t TA02_MAX_WAVE = 1000000;
constexpr std::chrono::hours TA02_SETTLE_HOUR{15};

// Filled once by ReadBossRules and then only read, shared by the handlers that need it.
struct BossRules {
    std::map<std::int64_t, std::int64_t> difficultyPoints;                           // by difficulty
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> additionPoints;    // by (type, value)
    std::vector<std::vector<EntryService::RewardRow>> stageRewards;                  // row k: stage k + 1
};

// The upper bound also keeps the sums in TA01Start far from overflow, since they add one
// difficulty and at most five additions, each within 32 bits.
std::int64_t TableNumber(const json::object& row, const char* key, const char* table) {
    const std::optional<std::int64_t> v = IntIn(row, key, 0, 2147483647);
    if (!v) throw std::runtime_error(std::string("table ") + table + ": " + key + " is missing or out of range");
    return *v;
}

// Any malformed row throws, so the service fails while it registers its handlers and not in the
// middle of a player's claim.
BossRules ReadBossRules(const std::string& configDir) {
    BossRules rules;
    for (const json::value& v : ReadTable(configDir, "TA01BossDifficultyConfig")) {
        if (!v.is_object()) throw std::runtime_error("table TA01BossDifficultyConfig: a row is no object");
        const json::object& row = v.as_object();
        // emplace keeps the first row of a repeated difficulty; a later duplicate is ignored. The
        // additions below follow the same rule.
        rules.difficultyPoints.emplace(TableNumber(row, "difficulty", "TA01BossDifficultyConfig"),
                                       TableNumber(row, "point", "TA01BossDifficultyConfig"));
    }
    for (const json::value& v : ReadTable(configDir, "TA01BossAdditionConfig")) {
        if (!v.is_object()) throw std::runtime_error("table TA01BossAdditionConfig: a row is no object");
        const json::object& row = v.as_object();
        rules.additionPoints.emplace(std::make_pair(TableNumber(row, "additionType", "TA01BossAdditionConfig"),
                                                    TableNumber(row, "additionValue", "TA01BossAdditionConfig")),
                                     TableNumber(row, "point", "TA01BossAdditionConfig"));
    }
    // The table's row order carries meaning: a row's position gives its stage, so reordering rows
    // changes what each stage pays.
    for (const json::value& v : ReadTable(configDir, "TA02BossFireRewardConfig")) {
        if (!v.is_object()) throw std::runtime_error("table TA02BossFireRewardConfig: a row is no object");
        const json::value* reward = v.as_object().if_contains("reward");
        if (!reward || !reward->is_object()) throw std::runtime_error("table TA02BossFireRewardConfig: a row has no reward");
        // A row holds a single reward object, while TableRewards is handed an object with a
        // "rewards" list, hence the one-element array around it.
        rules.stageRewards.push_back(TableRewards(json::object{{"rewards", json::array{*reward}}}, "TA02BossFireRewardConfig"));
    }
    return rules;
}

// Whole days since 1970 in UTC, rounded down: 1970-01-02 23:59 gives 1 and 1970-01-03 00:00 gives
// 2. Callers only compare the numbers for equality.
std::int64_t BossGameDay(BossClock::time_point t) {
    return std::chrono::floor<std::chrono::days>(t).time_since_epoch().count();
}

// A missing field or one that is no boolean reads as false, so a fresh record needs no defaults.
bool BossFlag(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_bool() && v->as_bool();
}

// A whole number as a number or as decimal digit text within [low, high].
std::optional<std::int64_t> IntOrDigits(const json::object& p, const char* key, std::int64_t low, std::int64_t high) {
    if (std::optional<std::int64_t> v = IntIn(p, key, low, high)) return v;
    const json::value* v = p.if_contains(key);
    if (!v || !v->is_string()) return std::nullopt;
    const json::string& text = v->as_string();
    // Nine digits at most keep stoll from overflowing. Signs, blanks and decimal points are
    // refused, while leading zeros pass: "007" is read as 7.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::int64_t n = std::stoll(std::string(text));
    if (n < low || n > high) return std::nullopt;
    return n;
}

// TA01's daily field starts again on a new game day. (The state's own keys are written first: a
// reference into the state does not outlive an insertion into it.)
json::object& TA01Record(json::object& state, BossClock::time_point now) {
    // A state without a stored day yields -1, which differs from any present day, so the very
    // first call also runs the reset and creates the field.
    const bool newDay = StoredInt(state, TA01_DAY_KEY, -1) != BossGameDay(now);
    if (newDay) state[TA01_DAY_KEY] = BossGameDay(now);
    json::object& record = ObjectMember(state, "TA01Data");
    // Only the completion flag is reset. Pending points stay, so a challenge started before
    // midnight can be finished after it and then uses up the new day's completion.
    if (newDay) record["bossChallengeCompleted"] = false;
    return record;
}

// The seconds the fire still burns at `at`; far below zero when it never burnt.
double FireLeft(const json::object& record, BossClock::time_point at) {
    const std::optional<std::chrono::sys_seconds> finish = ParseIso(record.if_contains("fireFinishTime"));
    // Without a readable finish time the fire counts as long out: FireStage gives 0 for it and
    // TA02AddFuel clamps the value to zero.
    if (!finish) return -TA02_FULL_SECONDS;
    return std::chrono::duration<double>(*finish - at).count();
}

// The bounds are inclusive and count seconds left at the settlement: 54000 gives stage 2, 53999
// gives stage 1, and anything below 30000, negative values included, gives 0.
int FireStage(double left) {
    if (left >= 78000) return 3;
    if (left >= 54000) return 2;
    if (left >= 30000) return 1;
    return 0;
}

// TA02's record with the day's fields started again on a new game day and the latest nightly
// settlement paid into it.
json::object& TA02Record(json::object& state, BossClock::time_point now) {
    // Every TA02 operation passes through here before it reads the record, so each one sees the
    // day's reset and the latest settlement already applied.
    const bool newDay = StoredInt(state, TA02_DAY_KEY, -1) != BossGameDay(now);
    if (newDay) state[TA02_DAY_KEY] = BossGameDay(now);
    const auto today = std::chrono::floor<std::chrono::days>(now);
    // The latest settlement that is not in the future: at 16:00 UTC it is today's 15:00, at 14:00
    // UTC it is yesterday's.
    const BossClock::time_point settlement = now >= today + TA02_SETTLE_HOUR ? today + TA02_SETTLE_HOUR
                                                                             : today - std::chrono::days(1) + TA02_SETTLE_HOUR;
    const std::int64_t at = std::chrono::floor<std::chrono::seconds>(settlement).time_since_epoch().count();
    // The old mark is kept in a local because the next line overwrites it, and the decision to
    // settle below still depends on it.
    const std::int64_t settled = StoredInt(state, TA02_SETTLED_KEY, -1);
    if (settled < at) state[TA02_SETTLED_KEY] = at;
    json::object& record = ObjectMember(state, "TA02Data");
    if (newDay) {
        record["challengeRewardCount"] = 0;
        record["fireRewardCanReceive"] = false;
        record["lastFireRewardStage"] = 0;
    }
    // With no earlier mark there is nothing to settle, so the first call only sets the mark. This
    // block must stay after the daily reset, because a settlement caught up next morning has to
    // replace the fields just zeroed. Several missed nights are settled as one, the latest.
    if (settled != -1 && settled < at) {
        record["lastFireRewardStage"] = StoredInt(record, "fireRewardStage", 0);
        // Measured at the settlement and not at the call. A fire that ends at 09:00 had 18 hours,
        // or 64800 seconds, left at 15:00 the day before and earns stage 2, even if the player
        // returns after it went out. Fuel added later cannot change this, as TA02AddFuel settles
        // first.
        record["fireRewardStage"] = FireStage(FireLeft(record, settlement));
        // True only when the settlement just applied is today's; one caught up before 15:00 UTC
        // belongs to yesterday and leaves the flag false.
        record["fireRewardCanReceive"] = now >= today + TA02_SETTLE_HOUR;
    }
    return record;
}

// Sums the points of the chosen terms and stores them for TA01Finish, which then needs no
// parameters. All terms are checked before the state is touched, so a bad one leaves no
// half-written record.
std::string TA01Start(const BossRules& rules, const json::object& p, json::object& state, BossClock::time_point now) {
    const std::optional<std::int64_t> difficulty = IntIn(p, "bossDifficulty", 0, 3);
    if (!difficulty) return BadParameter("bossDifficulty");
    const json::value* dict = p.if_contains("bossAdditionDict");
    if (!dict || !dict->is_object()) return BadParameter("bossAdditionDict");
    std::int64_t points = 0;
    // A valid difficulty without a table row simply adds no points, unlike an unknown addition
    // below, which refuses the whole call.
    if (auto row = rules.difficultyPoints.find(*difficulty); row != rules.difficultyPoints.end()) points += row->second;
    json::object additions;
    for (const auto& [key, value] : dict->as_object()) {
        const std::string type(key);
        // Keys are the addition types as one digit, "0" to "4". Object keys are unique, so each
        // type counts at most once.
        if (type.size() != 1 || type[0] < '0' || type[0] > '4' || !value.is_int64()) return BadParameter("bossAdditionDict");
        const auto row = rules.additionPoints.find({type[0] - '0', value.as_int64()});
        if (row == rules.additionPoints.end()) return BadParameter("bossAdditionDict");
        points += row->second;
        additions[type] = value.as_int64();
    }
    if (BossFlag(TA01Record(state, now), "bossChallengeCompleted")) return Refuse(TA01_DONE);
    // Starting again before finishing replaces the earlier points, so only the last chosen terms
    // are paid.
    state[TA01_PENDING_KEY] = points;
    json::object& record = ObjectMember(state, "TA01Data");
    record["bossDifficulty"] = *difficulty;
    record["bossAdditionDict"] = std::move(additions);
    return Ok(json::string(""));
}

std::string TA01Finish(json::object& state, BossClock::time_point now) {
    if (BossFlag(TA01Record(state, now), "bossChallengeCompleted")) return Refuse(TA01_DONE);
    const std::int64_t points = StoredInt(state, TA01_PENDING_KEY, -1);
    if (points < 0) return Refuse(TA01_NOT_STARTED);
    // Erased before paying, so one start can be paid only once.
    state.erase(TA01_PENDING_KEY);
    const json::array granted = Credit({{4, TA01_POINT_ID, points}}, state);
    // Looked up afresh because Credit has worked on the state in between. The flag closes both
    // start and finish until the next game day.
    ObjectMember(state, "TA01Data")["bossChallengeCompleted"] = true;
    return Ok(granted);
}

std::string TA02AddFuel(const json::object& p, json::object& state, BossClock::time_point now) {
    const std::optional<std::int64_t> count = IntIn(p, "addCount", 1, 2147483647);
    if (!count) return BadParameter("addCount");
    // Kept as a plain number, since the record reference must not be used after the state is
    // written to below.
    const double left = FireLeft(TA02Record(state, now), now);
    // The whole requested count must be held, even when less of it would fit: asking for 8 with 5
    // in stock is refused although only 2 might burn.
    if (HeldCount(state, TA02_WOOD_ID) < *count) return Refuse(TA02_WOOD_SHORT);
    if (left >= TA02_STOP_ADD_SECONDS) return Refuse(TA02_FIRE_FULL);
    // Only whole woods that fit under the full mark are taken. With 85000 seconds left, 1400 / 600
    // gives 2, so a request for 5 burns 2 and the player keeps the other 3.
    const std::int64_t fits = static_cast<std::int64_t>(std::floor((TA02_FULL_SECONDS - std::max(left, 0.0)) / TA02_WOOD_SECONDS));
    const std::int64_t accepted = std::min(*count, fits);
    TakeItems(state, TA02_WOOD_ID, accepted);
    // A burning fire is extended from its remaining time and a dead one starts from now: 1200
    // seconds left plus 2 woods ends 2400 seconds from now.
    const auto base = std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(static_cast<std::int64_t>(std::max(left, 0.0)));
    const std::int64_t burnt = StoredInt(state, TA02_BURNT_KEY, 0) + accepted;
    // The count runs across calls: 7 stored and 3 accepted make 10, and the boss comes.
    const bool came = burnt >= TA02_WOODS_PER_BOSS;
    state[TA02_BURNT_KEY] = came ? 0 : burnt;
    json::object& record = ObjectMember(state, "TA02Data");
    record["fireFinishTime"] = IsoText(base + std::chrono::seconds(accepted * TA02_WOOD_SECONDS));
    // Each accepted wood also brings one invader, which TA02Kill later takes off this count.
    record["monsterInvadedCount"] = StoredInt(record, "monsterInvadedCount", 0) + accepted;
    // A boss already there stays until TA02Start clears the flag, so adding fuel cannot drive it
    // away.
    const bool appeared = came || BossFlag(record, "bossAppeared");
    record["bossAppeared"] = appeared;
    return Ok(json::object{{"bossAppeared", appeared}, {"addCount", accepted}});
}

// Pays the stage that TA02Record settled, then zeroes it, so a second call is refused until
// another settlement sets a stage.
std::string TA02ReceiveStage(const BossRules& rules, json::object& state, BossClock::time_point now) {
    const std::int64_t stage = StoredInt(TA02Record(state, now), "fireRewardStage", 0);
    if (stage <= 0) return Refuse(TA02_NO_STAGE);
    json::array granted;
    // A stage past the table pays nothing.
    if (stage <= static_cast<std::int64_t>(rules.stageRewards.size()))
        granted = Credit(rules.stageRewards[static_cast<std::size_t>(stage - 1)], state);
    json::object& record = ObjectMember(state, "TA02Data");
    record["lastFireRewardStage"] = stage;
    record["fireRewardStage"] = 0;
    record["fireRewardCanReceive"] = false;
    return Ok(granted);
}

std::string TA02Start(json::object& state, BossClock::time_point now) {
    const json::object& current = TA02Record(state, now);
    if (!BossFlag(current, "bossAppeared")) return Refuse(TA02_NO_BOSS);
    // The start is what counts, not the result, so a lost challenge uses up one of the day's
    // rewarded ones. The cap makes the values run 1, 2, 3, 4, 4.
    const std::int64_t count = std::min<std::int64_t>(StoredInt(current, "challengeRewardCount", 0) + 1, 4);
    // Replaces any challenge still open, whose wave progress is lost. It is written before the
    // record is looked up again, as "current" may no longer be valid after it.
    state[TA02_PENDING_KEY] = json::object{{"count", count}, {"paidWave", 0}};
    json::object& record = ObjectMember(state, "TA02Data");
    record["bossAppeared"] = false;
    record["challengeRewardCount"] = count;
    return Ok(json::string(""));
}

std::string TA02Finish(const json::object& p, json::object& state, BossClock::time_point now) {
    const json::value* win = p.if_contains("isWin");
    if (!win || !win->is_bool()) return BadParameter("isWin");
    // The wave must be valid for a loss too, although its value is then not used.
    const std::optional<std::int64_t> wave = IntOrDigits(p, "wave", 1, TA02_MAX_WAVE);
    if (!wave) return BadParameter("wave");
    json::object& record = TA02Record(state, now);
    // Looked up after TA02Record, which can insert into the state and would leave an earlier
    // pointer dangling.
    json::value* pending = state.if_contains(TA02_PENDING_KEY);
    if (!pending || !pending->is_object()) return Refuse(TA02_NOT_STARTED);
    const std::int64_t count = StoredInt(pending->as_object(), "count", 4);
    const std::int64_t paid = StoredInt(pending->as_object(), "paidWave", 0);
    // A loss ends the challenge; ice blocks of waves already won stay with the player. A win
    // leaves it open for the next wave.
    if (!win->as_bool()) {
        state.erase(TA02_PENDING_KEY);
        return Ok(json::array{});
    }
    // The cleared waves are told in order, each once.
    if (*wave != paid + 1) return BadParameter("wave");
    pending->as_object()["paidWave"] = *wave;
    record["maxWave"] = std::max(StoredInt(record, "maxWave", 0), *wave);
    // Later waves and starts past the third still move paidWave and maxWave, but answer with an
    // empty list.
    if (*wave > TA02_REWARDED_WAVES || count > TA02_REWARDED_CHALLENGES) return Ok(json::array{});
    return Ok(Credit({{4, TA02_ICE_BLOCK_ID, TA02_WAVE_REWARD}}, state));
}

std::string TA02Kill(json::object& state, BossClock::time_point now) {
    json::object& record = TA02Record(state, now);
    const std::int64_t owed = StoredInt(record, "monsterInvadedCount", 0);
    if (owed < 1) return Refuse(TA02_NO_MONSTER);
    // Both counts are written before Credit, while the record reference is still good. The alive
    // count stops at 0 because TA02AddFuel raises only the invaded one.
    record["monsterInvadedCount"] = owed - 1;
    record["monsterAliveCount"] = std::max<std::int64_t>(StoredInt(record, "monsterAliveCount", 0) - 1, 0);
    const json::array items = Credit({{4, TA02_ICE_BLOCK_ID, TA02_MONSTER_REWARD}}, state);
    // The answer carries the reward as a fixed description beside the items Credit returned, so
    // its count has to match the amount credited above.
    json::array rewards{json::object{{"rewardType", 4}, {"itemId", TA02_ICE_BLOCK_ID}, {"rarity", 0}, {"count", TA02_MONSTER_REWARD}}};
    return Ok(json::object{{"rewards", std::move(rewards)}, {"itemDatas", items}});
}

}  // namespace

void EntryService::RegisterEventBosses(const std::string& configDir, const std::string& fixtureDir) {
    (void)fixtureDir;
    // Shared ownership keeps the tables alive for as long as a handler that captured them exists.
    const auto rules = std::make_shared<const BossRules>(ReadBossRules(configDir));
    // An operation of `command` over the stored state while the event runs; m_Mutex is held by the edit.
    auto running = [this](const char* command, auto op) {
        return EditHandler([this, command, op](const json::object& p, json::object& state) -> std::string {
            // Asked for on each call, so the handler holds no copy of the event's times.
            const auto [start, end] = DurationOf(command);
            const std::optional<std::chrono::sys_seconds> from = ParseOffsetTime(start), to = ParseOffsetTime(end);
            const BossClock::time_point now = Now();
            // A time that cannot be parsed closes the event. Both ends belong to it, and "now"
            // keeps its fractions, so half a second past the end is already refused.
            if (!from || !to || now < *from || now > *to) return Refuse(BOSS_NOT_RUNNING);
            return op(p, state, now);
        });
    };
    ServeActivity("timedActivity01", "startChallenge",
                  running("timedActivity01", [rules](const json::object& p, json::object& s, BossClock::time_point now) {
                      return TA01Start(*rules, p, s, now);
                  }));
    ServeActivity("timedActivity01", "finishChallenge",
                  running("timedActivity01", [](const json::object&, json::object& s, BossClock::time_point now) {
                      return TA01Finish(s, now);
                  }));
    ServeActivity("timedActivity02", "addFuel",
                  running("timedActivity02", [](const json::object& p, json::object& s, BossClock::time_point now) {
                      return TA02AddFuel(p, s, now);
                  }));
    ServeActivity("timedActivity02", "receiveBonfireReward",
                  running("timedActivity02", [rules](const json::object&, json::object& s, BossClock::time_point now) {
                      return TA02ReceiveStage(*rules, s, now);
                  }));
    ServeActivity("timedActivity02", "startChallenge",
                  running("timedActivity02", [](const json::object&, json::object& s, BossClock::time_point now) {
                      return TA02Start(s, now);
                  }));
    ServeActivity("timedActivity02", "finishChallenge",
                  running("timedActivity02", [](const json::object& p, json::object& s, BossClock::time_point now) {
                      return TA02Finish(p, s, now);
                  }));
    ServeActivity("timedActivity02", "killMonster",
                  running("timedActivity02", [](const json::object&, json::object& s, BossClock::time_point now) {
                      return TA02Kill(s, now);
                  }));
}

}  // namespace backend
