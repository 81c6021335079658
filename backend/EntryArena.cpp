// The arena of the entry service: "battle" "arena" (joint training: fetchDuration, fetchRanking,
// fetchOpponents, enterBattle, finishBattle, fetchChallengeRecord, viewChallengeRecord,
// fetchLeaderboard, saveTeamConfig) and "warehouse" "refreshArenaStore" and "buyArenaStoreItem".
// The guards of "arena/opponents.json" and the players who fought hold each server's points and
// rankings; the day's counts and payments, the opponents and the records live in each player's
// stored state. A refused call changes nothing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// The size limit ReadJson and RegisterArena hand to ReadRegularFile for each fixture, 1 MiB.
constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 20;
// The team size on both sides: saveTeamConfig takes exactly this many entries, and TeamOf answers
// with this many.
constexpr std::size_t SLOTS = 6;
// Used as text, "3", for the key in "battleTeamDict". "uploadBattleTeam" writes the same
// dictionary by field type, so both commands can set this team.
constexpr int JOINT_TRAINING_FIELD = 3;
constexpr int ARENA_COIN_ID = 409013;
constexpr int TICKET_ID = 409014;
// A day's counts 0 to 4 start a challenge for free; from count 5 on, enterBattle asks for a ticket
// or badges. Refreshes by hand work the same way with 3.
constexpr std::int64_t FREE_CHALLENGES = 5, FREE_REFRESHES = 3;
constexpr std::int64_t CHALLENGES = 8, COORDINATED_CHALLENGES = 10;
constexpr std::int64_t CHALLENGE_BADGES = 50, REFRESH_BADGES = 50;
constexpr std::int64_t ARENA_EXP = 2, ARENA_COINS = 100, BADGES = 10;
// With these numbers the paid refreshes of a week cost 400, 600, 800, 1000 and then 1000 each.
constexpr std::int64_t STORE_BASE_COST = 400, STORE_COST_STEP = 200, STORE_MAX_COST = 1000;
constexpr int COORDINATION_SERVICE = 2;
constexpr std::int64_t INITIAL_POINT = 1000;
constexpr std::size_t LEADERBOARD_SIZE = 50;
constexpr std::chrono::hours GAME_OFFSET{8};

constexpr const char* UNKNOWN_OPERATION = "未知的操作";
constexpr const char* UNKNOWN_ARENA = "未知的竞技场类型";
constexpr const char* NO_CHALLENGES = "今日挑战次数已用完";
constexpr const char* NO_TEAM = "出战人数错误";
constexpr const char* NO_BADGES_OR_TICKETS = "雪狐徽章或联合训练券不足";
constexpr const char* NOT_STARTED = "没有进行中的挑战";
constexpr const char* NOT_OWNED = "阵容中有未拥有的队员";
constexpr const char* REPEATED = "阵容中有重复的队员";
constexpr const char* STORE_EMPTY = "竞技场商店没有商品";
constexpr const char* SOLD = "商品已售出";
constexpr const char* COINS_SHORT = "竞技币余额不足";
constexpr const char* DAY_KEY = "arenaDay";              // the game day the day's counts belong to
constexpr const char* WEEK_KEY = "arenaStoreWeek";       // the week the store's counts belong to
constexpr const char* PENDING_KEY = "arenaPending";      // the started challenge
constexpr const char* DEALS_KEY = "arenaOpponentDeals";  // opponent lists dealt so far
constexpr const char* DRAWS_KEY = "arenaStoreDraws";     // store assortments drawn so far

using Clock = std::chrono::system_clock;

// The number of the day at UTC+8, counted from 1970-01-01. The offset goes on before the floor, so
// the day turns at 16:00 UTC: 15:59 UTC on that first date gives 0, 16:00 gives 1.
std::int64_t GameDay(Clock::time_point t) {
    return std::chrono::floor<std::chrono::days>(t + GAME_OFFSET).time_since_epoch().count();
}
// Day 0 was a Thursday, so adding 3 puts the step on Mondays: Sunday, day 3, gives 6 / 7 = 0 and
// Monday, day 4, gives 7 / 7 = 1.
std::int64_t GameWeek(Clock::time_point t) { return (GameDay(t) + 3) / 7; }  // weeks from a Monday

struct Guard {
    // Kept without "point", which ReadRules takes out; the handlers add the current point and
    // ranking to a copy when they answer.
    json::object card;  // userInfo, arenaExp, team
    // The starting value alone. Once the board is seeded, the current points are in Board::points.
    std::int64_t point = INITIAL_POINT;
};

// Filled by ReadRules at registration and read through const references by the handlers, so
// reading it needs no lock.
struct Rules {
    std::size_t opponentCount = 5;
    std::int64_t winPoint = 20, losePoint = 12;
    std::size_t recordLimit = 10;
    std::vector<Guard> guards;
    std::vector<json::array> assortments;
    std::map<int, std::int64_t> badgePrices;  // item id: badge price
    // Without a value, or with one of 0 or less, daysSinceOpening gives 0 and no challenge earns
    // double experience.
    std::optional<std::int64_t> openingMs;
};

// The points of one server, guards and players alike.
struct Board {
    // Guards go in on the first call for an environment. The flag keeps later calls from setting
    // them back to their starting points.
    bool seeded = false;
    // A player enters on the first finished battle, not on the first call. The map's order by uid
    // gives fetchOpponents a stable order to deal from.
    std::map<std::string, std::int64_t> points;  // by uid
};

struct Arena {
    Rules rules;
    // Held in memory and changed under m_Mutex. A player's own points are also written to the
    // stored state, from which finishBattle puts a player back on a board that lacks them.
    std::map<std::string, Board> boards;  // by environment
};

// A missing member and one that is not a string both give the empty string, so callers test for
// absence with empty().
std::string Str(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// An optional file that can't be read gives null, which the callers sort out with is_object().
// Text that isn't valid JSON throws for optional files too.
json::value ReadJson(const std::string& path, bool required) {
    engine::FileText file = engine::ReadRegularFile(path, MAX_FIXTURE_BYTES);
    if (!file) {
        if (!required) return nullptr;
        throw std::runtime_error("fixture " + path + ": " + (file.error.empty() ? "missing" : file.error));
    }
    return json::parse(file.text);
}

Rules ReadRules(const std::string& fixtureDir, const std::string& configDir) {
    Rules rules;
    const json::value doc = ReadJson(fixtureDir + "/arena/opponents.json", true);
    if (!doc.is_object()) throw std::runtime_error("fixture arena/opponents.json: no record");
    const json::object& o = doc.as_object();
    // An absent key takes the fallback, but a present one that IntIn rejects throws, so a mistyped
    // setting stops registration instead of being replaced unnoticed.
    auto count = [&o](const char* key, std::int64_t low, std::int64_t high, std::int64_t fallback) {
        if (!o.contains(key)) return fallback;
        const auto v = IntIn(o, key, low, high);
        if (!v) throw std::runtime_error(std::string("fixture arena/opponents.json: ") + key + " is out of range");
        return *v;
    };
    rules.opponentCount = static_cast<std::size_t>(count("opponentCount", 1, 20, 5));
    rules.winPoint = count("winPoint", 0, 1000, 20);
    rules.losePoint = count("losePoint", 0, 1000, 12);
    rules.recordLimit = static_cast<std::size_t>(count("recordLimit", 1, 100, 10));
    const json::value* guards = o.if_contains("guards");
    if (!guards || !guards->is_array() || guards->as_array().empty())
        throw std::runtime_error("fixture arena/opponents.json: no guards");
    for (const json::value& g : guards->as_array()) {
        // The uid is the guard's key on the board and the way cardOf finds its card, so a guard
        // without one can't be used. A "userInfo" that is no object makes as_object() throw.
        if (!g.is_object() || !g.as_object().contains("userInfo") || Str(g.at("userInfo").as_object(), "uid").empty())
            throw std::runtime_error("fixture arena/opponents.json: a guard without a uid");
        // The point moves out of the card into the Guard, so that a card can't carry an outdated
        // one beside the board's.
        Guard guard{g.as_object(), StoredInt(g.as_object(), "point", INITIAL_POINT)};
        guard.card.erase("point");
        rules.guards.push_back(std::move(guard));
    }
    // The store is optional: without the file the list stays empty and refreshArenaStore refuses.
    // Empty assortments are skipped, so a draw has at least one entry.
    const json::value store = ReadJson(fixtureDir + "/arena/store.json", false);
    if (store.is_object())
        if (const json::value* list = store.as_object().if_contains("assortments"); list && list->is_array())
            for (const json::value& a : list->as_array())
                if (a.is_array() && !a.as_array().empty()) rules.assortments.push_back(a.as_array());
    // Rows without "buyPriceBadge" are left out of the price map instead of being entered with 0.
    for (const json::value& row : ReadTable(configDir, "MaterialData"))
        if (row.is_object())
            if (const auto id = IntIn(row.as_object(), "id", 1, 999'999); id && row.as_object().contains("buyPriceBadge"))
                rules.badgePrices[static_cast<int>(*id)] = StoredInt(row.as_object(), "buyPriceBadge", 0);
    // The opening time is read as {"openingTime": {"$date": milliseconds}}, with an integer under
    // "$date"; other shapes leave it unset.
    const json::value config = ReadJson(fixtureDir + "/server_config/main.json", false);
    if (config.is_object())
        if (const json::value* opening = config.as_object().if_contains("openingTime"); opening && opening->is_object())
            if (const json::value* ms = opening->as_object().if_contains("$date"); ms && ms->is_int64())
                rules.openingMs = ms->as_int64();
    return rules;
}

// Finds or creates the joint training record and gives a new player the initial point. Adding a
// key to `state` can move its members, so a reference from here is good only until the next such
// insertion; handlers call this again after their edits.
json::object& Joint(json::object& state) {
    json::object& data = ObjectMember(state, "jointTrainingData");
    if (!data.contains("point")) data["point"] = INITIAL_POINT;
    return data;
}

// Whatever stands under the key and is no array is replaced by an empty one. The insertion can
// move the other members of `o`, so references to them must be taken afterwards.
json::array& ArrayMember(json::object& o, const char* key) {
    json::value& v = o[key];
    if (!v.is_array()) v = json::array{};
    return v.as_array();
}

// The uid comes from the argument, not from the stored record, and just the name and the avatar
// are copied over the defaults. Other stored members of "userInfo" therefore don't reach other
// players.
json::object UserInfoOf(const std::string& uid, const json::object& state) {
    json::object info{{"uid", uid}, {"username", "player_" + uid}, {"avatar", "Avatar01"}, {"renameHistory", json::array{}}};
    if (const json::value* stored = state.if_contains("userInfo"); stored && stored->is_object()) {
        const json::object& o = stored->as_object();
        if (!Str(o, "username").empty()) info["username"] = Str(o, "username");
        if (!Str(o, "avatar").empty()) info["avatar"] = Str(o, "avatar");
    }
    return info;
}

// The six slots of the stored joint-training team as member records, null where empty or not owned.
json::array TeamOf(const json::object& state) {
    // This constructor makes six nulls, so each early return and each skipped slot already leaves
    // a well-formed team.
    json::array team(SLOTS);
    const json::value* dict = state.if_contains("battleTeamDict");
    const json::value* slots =
        dict && dict->is_object() ? dict->as_object().if_contains(std::to_string(JOINT_TRAINING_FIELD)) : nullptr;
    const json::value* members = state.if_contains("characterDatas");
    if (!slots || !slots->is_array() || !members || !members->is_array()) return team;
    // Both bounds matter: a stored list that is shorter leaves nulls at the end, and a longer one
    // is cut at six. Members keep the position of their slot.
    for (std::size_t i = 0; i < SLOTS && i < slots->as_array().size(); ++i) {
        const json::value& uuid = slots->as_array()[i];
        if (!uuid.is_string()) continue;
        for (const json::value& m : members->as_array())
            if (m.is_object() && m.as_object().if_contains("uuid") && m.as_object().at("uuid") == uuid) team[i] = m;
    }
    return team;
}

// The presence of the key "2" decides; the number of days under it isn't read here. It raises the
// daily limit from 8 to 10.
bool Coordinated(const json::object& state) {
    const json::value* flags = state.if_contains("flags");
    const json::value* dict = flags && flags->is_object() ? flags->as_object().if_contains("logisticsServiceRemainDaysDict") : nullptr;
    return dict && dict->is_object() && dict->as_object().contains(std::to_string(COORDINATION_SERVICE));
}

// One plus the number of entries ahead, where equal points go to the lower uid. With a at 1020 and
// b and c at 1000, c is third. Rankings thus have no ties or gaps, and 0 means the uid isn't on
// the board.
std::int64_t RankingOf(const Board& board, const std::string& uid) {
    auto it = board.points.find(uid);
    if (it == board.points.end()) return 0;
    std::int64_t ranking = 1;
    for (const auto& [other, point] : board.points)
        if (point > it->second || (point == it->second && other < uid)) ++ranking;
    return ranking;
}

}  // namespace

// A fixture that is there but faulty throws out of ReadRules, so registration fails before a
// command is served.
void EntryService::RegisterArena(const std::string& configDir, const std::string& fixtureDir) {
    if (!engine::ReadRegularFile(fixtureDir + "/arena/opponents.json", MAX_FIXTURE_BYTES)) return;  // not served
    // The lambdas below copy this pointer, not the Arena, so all three commands work on the same
    // boards and rules.
    auto arena = std::make_shared<Arena>();
    arena->rules = ReadRules(fixtureDir, configDir);

    // The stored state of `uid` with the day's and the week's counts started again, and the server's
    // board seeded with its guards; m_Mutex held.
    auto open = [this, arena](const CallContext& c, json::value& stateValue) -> json::object& {
        // The edits go to a parsed copy owned by the caller's `stateValue`, which must outlive the
        // returned reference. Until a handler serializes it back, the stored text is unchanged; a
        // refused call drops even the resets below, and the next call makes them again.
        stateValue = json::parse(GameDataOf(c.uid));
        if (!stateValue.is_object()) stateValue.emplace_object();
        json::object& state = stateValue.as_object();
        const Clock::time_point now = Now();
        // The default of -1 matches no present day, so a state without the key is reset as well.
        // Points, opponents and records stay; the counts start at 0.
        if (StoredInt(state, DAY_KEY, -1) != GameDay(now)) {
            json::object& data = Joint(state);
            data["refreshCount"] = 0;
            data["challengeCount"] = 0;
            state[DAY_KEY] = GameDay(now);
            // A challenge started before the day turned can no longer be finished, and its place
            // in the old day's count is gone with it.
            state.erase(PENDING_KEY);
        }
        // Clearing the flag makes the week's first refreshArenaStore free again, and the zero
        // brings the price back to 400. The goods on show stay until that refresh.
        if (StoredInt(state, WEEK_KEY, -1) != GameWeek(now)) {
            json::object& flags = ObjectMember(state, "flags");
            flags["weeklyAutoRefreshArenaStore"] = false;
            flags["weeklyArenaStoreRefreshTimes"] = 0;
            state[WEEK_KEY] = GameWeek(now);
        }
        // The index operator creates the board the first time an environment is seen.
        Board& board = arena->boards[c.envId];
        if (!board.seeded) {
            for (const Guard& g : arena->rules.guards) board.points[Str(g.card.at("userInfo").as_object(), "uid")] = g.point;
            board.seeded = true;
        }
        return state;
    };
    // A card of the board: a guard's from the fixture, a player's from its stored state.
    auto cardOf = [this, arena](const std::string& uid, const json::object* ownState) -> json::object {
        // Guards are looked up first, so a uid in the fixture is shown with its fixture card even
        // if a stored state exists for it.
        for (const Guard& g : arena->rules.guards)
            if (Str(g.card.at("userInfo").as_object(), "uid") == uid) return g.card;
        // The caller's own card is built from the state in hand, which may hold edits that aren't
        // stored yet; other players' states are parsed from the store.
        const json::value other = ownState ? json::value(*ownState) : json::parse(GameDataOf(uid));
        const json::object none;
        // A state that is no object is read as an empty one, which gives the default name and
        // avatar, no experience and six empty slots.
        const json::object& o = other.is_object() ? other.as_object() : none;
        return json::object{{"userInfo", UserInfoOf(uid, o)}, {"arenaExp", StoredInt(o, "arenaExp", 0)}, {"team", TeamOf(o)}};
    };
    auto daysSinceOpening = [arena](Clock::time_point now) -> std::int64_t {
        if (!arena->rules.openingMs || *arena->rules.openingMs <= 0) return 0;
        using namespace std::chrono;
        const sys_time<milliseconds> opening{milliseconds(*arena->rules.openingMs)};
        // Takes off just the whole hours of the UTC time of day and keeps the minutes. An opening
        // at 10:30 UTC counts from 00:30 that day, so the first full day is reached at 00:30 on
        // the next.
        const auto from = opening - floor<hours>(opening - floor<days>(opening));
        return duration_cast<days>(now - from).count();
    };

    Serve("battle", "arena", [this, arena, open, cardOf, daysSinceOpening](const CallContext& c) {
        Note(c);
        const std::optional<json::object> p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        const std::string operation = Str(*p, "operation");
        static const std::set<std::string> operations{"fetchDuration",        "fetchRanking",        "fetchOpponents",
                                                      "enterBattle",          "finishBattle",        "fetchChallengeRecord",
                                                      "viewChallengeRecord",  "fetchLeaderboard",    "saveTeamConfig"};
        // Checked before the state is loaded. The last branch below has no test of its own and
        // relies on this to mean saveTeamConfig.
        if (!operations.count(operation)) return Refuse(UNKNOWN_OPERATION);
        // The range 0 to 0 makes 0 the one accepted type.
        const auto arenaType = IntIn(*p, "arenaType", 0, 0);
        if (!arenaType) return Refuse(UNKNOWN_ARENA);

        // Held until the handler returns, because `open`, the boards and the stored states, the
        // rival's included, are all used without a lock of their own.
        std::lock_guard lock(m_Mutex);
        const Clock::time_point now = Now();
        json::value stateValue;
        json::object& state = open(c, stateValue);
        Board& board = arena->boards[c.envId];
        const Rules& rules = arena->rules;
        json::object& data = Joint(state);
        std::string reply;

        if (operation == "fetchDuration") {
            // The season is the game week, Monday to Sunday at UTC+8.
            const auto wall = std::chrono::floor<std::chrono::seconds>(now + GAME_OFFSET);
            const auto day = std::chrono::floor<std::chrono::days>(wall);
            const std::chrono::weekday weekday(day);
            // c_encoding() counts from Sunday as 0, and this turns it into days since Monday:
            // Wednesday gives (3 + 6) % 7 = 2, Sunday 6.
            const auto monday = day - std::chrono::days((weekday.c_encoding() + 6) % 7);
            // Monday 00:00 at UTC+8 is Sunday 16:00 UTC, so the offset added above comes off
            // again.
            const std::chrono::sys_seconds start = std::chrono::sys_seconds(monday) - GAME_OFFSET;  // the instant
            reply = Ok(json::object{{"startTime", IsoText(start)},
                                    {"endTime", IsoText(start + std::chrono::days(7) - std::chrono::seconds(1))}});
        } else if (operation == "fetchRanking") {
            // A player who hasn't finished a battle isn't on the board yet and gets 0.
            reply = Ok(RankingOf(board, c.uid));
        } else if (operation == "fetchOpponents") {
            const json::value* autoRefresh = p->if_contains("autoRefresh");
            if (!autoRefresh || !autoRefresh->is_bool()) return BadParameter("autoRefresh");
            const std::int64_t refreshes = StoredInt(data, "refreshCount", 0);
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            // Automatic refreshes are free and uncounted. By hand, counts 0 to 2 are free and from
            // 3 on each costs 50 badges.
            const bool paid = !autoRefresh->as_bool() && refreshes >= FREE_REFRESHES;
            if (paid && badges < REFRESH_BADGES) return Refuse(BADGES_SHORT);
            // Everybody on the board but the caller, dealt in turn.
            std::vector<std::string> pool;
            for (const auto& [uid, point] : board.points)
                if (uid != c.uid) pool.push_back(uid);
            const std::int64_t deal = StoredInt(state, DEALS_KEY, 0);
            json::array opponents;
            // The second bound keeps an opponent from appearing twice when the pool is smaller
            // than a deal, and keeps the modulo below from running on an empty pool.
            for (std::size_t i = 0; i < rules.opponentCount && i < pool.size(); ++i) {
                // Each deal goes on where the last one ended and wraps around. With 7 in the pool
                // and 5 a deal, deal 0 shows places 0 to 4 and deal 1 shows 5, 6, 0, 1, 2.
                const std::string& uid = pool[(static_cast<std::size_t>(deal) * rules.opponentCount + i) % pool.size()];
                json::object card = cardOf(uid, nullptr);
                card["point"] = board.points[uid];
                card["ranking"] = RankingOf(board, uid);
                opponents.push_back(std::move(card));
            }
            if (!autoRefresh->as_bool()) {
                // A paid refresh leaves the count alone; it has reached the free limit already and
                // stays there until the day's reset.
                if (paid) state["snowFoxBadge"] = badges - REFRESH_BADGES;
                else data["refreshCount"] = refreshes + 1;
            }
            state[DEALS_KEY] = deal + 1;
            // Fetched anew, since writing the deal count may have added a key to `state` and moved
            // what `data` refers to.
            json::object& after = Joint(state);
            after["opponents"] = opponents;
            reply = Ok(opponents);
        } else if (operation == "enterBattle") {
            const json::array& opponents = ArrayMember(data, "opponents");
            // Without a dealt list the upper bound is -1, so no index fits and the call is
            // refused. The size is made signed before the subtraction for this reason.
            const auto index = IntIn(*p, "opponentIndex", 0, static_cast<std::int64_t>(opponents.size()) - 1);
            if (!index) return BadParameter("opponentIndex");
            const std::int64_t count = StoredInt(data, "challengeCount", 0);
            if (count >= (Coordinated(state) ? COORDINATED_CHALLENGES : CHALLENGES)) return Refuse(NO_CHALLENGES);
            const json::array team = TeamOf(state);
            // TeamOf leaves out members the player doesn't own, so a team made up of those alone
            // counts as empty too.
            if (std::all_of(team.begin(), team.end(), [](const json::value& m) { return m.is_null(); })) return Refuse(NO_TEAM);
            if (count >= FREE_CHALLENGES) {
                // A ticket goes first, and badges are touched when there is none. This comes after
                // the checks of index, limit and team.
                if (HeldCount(state, TICKET_ID) >= 1) TakeItems(state, TICKET_ID, 1);
                else if (StoredInt(state, "snowFoxBadge", 0) >= CHALLENGE_BADGES)
                    state["snowFoxBadge"] = StoredInt(state, "snowFoxBadge", 0) - CHALLENGE_BADGES;
                else return Refuse(NO_BADGES_OR_TICKETS);
            }
            // Double experience while the player's arena experience is short of 2 a challenge since the opening day.
            const std::int64_t days = daysSinceOpening(now);
            const std::int64_t total = Coordinated(state) ? COORDINATED_CHALLENGES : CHALLENGES;
            // Compares the stored experience with 2 for each challenge possible so far, taking
            // today's limit for the past days as well. On day 3 with a limit of 8 and 1 challenge
            // made, that is 2 * (1 + 2 * 8) = 34: a player at 30 gets double, one at 33 doesn't,
            // as 1 / 2 is 0.
            const bool twice = days >= 1 && (2 * (count + (days - 1) * total) - StoredInt(state, "arenaExp", 0)) / 2 >= 1;
            json::object& after = Joint(state);
            after["challengeCount"] = count + 1;
            // Whether the reward is doubled is settled at the start and only read by finishBattle.
            // Entering again replaces the pending challenge, but the count spent on the earlier
            // one remains.
            state[PENDING_KEY] = json::object{{"opponentIndex", *index}, {"double", twice}};
            reply = Ok(0);
        } else if (operation == "finishBattle") {
            const json::value* isWin = p->if_contains("isWin");
            if (!isWin || !isWin->is_bool()) return BadParameter("isWin");
            const json::value* pending = state.if_contains(PENDING_KEY);
            // The pending record is the right to one result: enterBattle writes it and
            // finishBattle erases it, so repeating the call earns nothing more.
            if (!pending || !pending->is_object()) return Refuse(NOT_STARTED);
            const json::array& opponents = ArrayMember(data, "opponents");
            const std::int64_t started = StoredInt(pending->as_object(), "opponentIndex", -1);
            const auto index = IntIn(*p, "opponentIndex", 0, static_cast<std::int64_t>(opponents.size()) - 1);
            if (!index || *index != started) return BadParameter("opponentIndex");
            // Copies: the edits below may move the stored records.
            const json::value opponent = opponents[static_cast<std::size_t>(*index)];
            const json::object info = opponent.is_object() && opponent.as_object().contains("userInfo") &&
                                              opponent.at("userInfo").is_object()
                                          ? opponent.at("userInfo").as_object()
                                          : json::object{};
            const std::string rival = Str(info, "uid");
            const bool win = isWin->as_bool();
            const bool twice = pending->as_object().contains("double") && pending->at("double").is_bool() && pending->at("double").as_bool();
            // From here on the board changes directly, with no copy to drop, so the refusals of
            // this branch must stay above this line.
            if (!board.points.count(c.uid)) board.points[c.uid] = StoredInt(data, "point", INITIAL_POINT);
            const std::int64_t oldPoint = board.points[c.uid];
            // Points stop at 0. With the default rules 1000 becomes 1020 or 988, and a loss at 5
            // points gives 0, not -7.
            const std::int64_t newPoint = std::max<std::int64_t>(0, oldPoint + (win ? rules.winPoint : -rules.losePoint));
            board.points[c.uid] = newPoint;
            // Experience, badges and coins are the same for a win and a loss; the result decides
            // the points alone.
            state["arenaExp"] = StoredInt(state, "arenaExp", 0) + (twice ? 2 * ARENA_EXP : ARENA_EXP);
            state["snowFoxBadge"] = StoredInt(state, "snowFoxBadge", 0) + BADGES;
            StackItem(state, ARENA_COIN_ID, ARENA_COINS, "MaterialData");
            json::object& after = Joint(state);
            after["point"] = newPoint;
            json::array& records = ArrayMember(after, "challengeRecords");
            const std::int64_t rivalExp = opponent.is_object() ? StoredInt(opponent.as_object(), "arenaExp", 0) : 0;
            // The newest record goes to the front, so cutting the array at the limit drops the
            // oldest.
            records.insert(records.begin(), json::object{{"userInfo", info}, {"isWin", win}, {"isChallenged", false},
                                                         {"oldPoint", oldPoint}, {"newPoint", newPoint}, {"arenaExp", rivalExp}});
            if (records.size() > rules.recordLimit) records.resize(rules.recordLimit);
            // A challenged player of this server hears of it in its own records.
            if (!rival.empty() && rival != c.uid && board.points.count(rival) && m_GameData.count(rival)) {
                json::value otherValue = json::parse(GameDataOf(rival));
                if (otherValue.is_object()) {
                    json::object& other = otherValue.as_object();
                    json::object& theirs = Joint(other);
                    const std::int64_t theirOld = board.points[rival];
                    // The mirror image of the caller's result: with the defaults a beaten rival
                    // loses 12 and a winning one gains 20, again not below 0.
                    const std::int64_t theirNew = std::max<std::int64_t>(0, theirOld + (win ? -rules.losePoint : rules.winPoint));
                    board.points[rival] = theirNew;
                    theirs["point"] = theirNew;
                    // Stays set until the rival calls viewChallengeRecord; fetching the records
                    // doesn't clear it.
                    theirs["isChallenged"] = true;
                    json::array& list = ArrayMember(theirs, "challengeRecords");
                    // Seen from the rival's side, so the result is inverted. The caller's
                    // experience shown here already includes this battle's gain.
                    list.insert(list.begin(), json::object{{"userInfo", UserInfoOf(c.uid, state)}, {"isWin", !win},
                                                           {"isChallenged", true}, {"oldPoint", theirOld},
                                                           {"newPoint", theirNew}, {"arenaExp", StoredInt(state, "arenaExp", 0)}});
                    if (list.size() > rules.recordLimit) list.resize(rules.recordLimit);
                    // Written at once, since the common write at the end covers the caller's state
                    // alone.
                    GameDataOf(rival) = json::serialize(other);
                }
            }
            state.erase(PENDING_KEY);
            reply = Ok(json::object{{"ranking", RankingOf(board, c.uid)}, {"point", newPoint}});
        } else if (operation == "fetchChallengeRecord") {
            // Read before ArrayMember, whose insertion may move the object's members.
            const json::value* challenged = data.if_contains("isChallenged");
            const bool isChallenged = challenged && challenged->is_bool() && challenged->as_bool();
            reply = Ok(json::object{{"challengeRecords", ArrayMember(data, "challengeRecords")},
                                    {"isChallenged", isChallenged},
                                    {"point", StoredInt(data, "point", INITIAL_POINT)}});
        } else if (operation == "viewChallengeRecord") {
            data["isChallenged"] = false;
            reply = Ok(0);
        } else if (operation == "fetchLeaderboard") {
            std::vector<std::pair<std::int64_t, std::string>> ranked;
            for (const auto& [uid, point] : board.points) ranked.emplace_back(RankingOf(board, uid), uid);
            // The rankings are all different, so the sort is by ranking and the uid isn't needed
            // to break a tie.
            std::sort(ranked.begin(), ranked.end());
            json::array list;
            for (std::size_t i = 0; i < ranked.size() && i < LEADERBOARD_SIZE; ++i) {
                const std::string& uid = ranked[i].second;
                json::object card = cardOf(uid, uid == c.uid ? &state : nullptr);
                card["point"] = board.points[uid];
                card["ranking"] = ranked[i].first;
                list.push_back(std::move(card));
            }
            reply = Ok(list);
        } else {  // saveTeamConfig
            const json::value* team = p->if_contains("team");
            // Empty places must be sent as null, not left out. Six nulls are accepted and stored;
            // enterBattle is what refuses such a team.
            if (!team || !team->is_array() || team->as_array().size() != SLOTS) return BadParameter("team");
            std::set<std::string> owned, seen;
            if (const json::value* members = state.if_contains("characterDatas"); members && members->is_array())
                for (const json::value& m : members->as_array())
                    if (m.is_object()) owned.insert(Str(m.as_object(), "uuid"));
            for (const json::value& slot : team->as_array()) {
                if (slot.is_null()) continue;
                if (!slot.is_string()) return BadParameter("team");
                const std::string uuid(slot.as_string());
                if (!owned.count(uuid)) return Refuse(NOT_OWNED);
                if (!seen.insert(uuid).second) return Refuse(REPEATED);
            }
            ObjectMember(state, "battleTeamDict")[std::to_string(JOINT_TRAINING_FIELD)] = *team;
            reply = Ok(*team);
        }
        // The one place where the caller's edits are stored. Successful reads write too, which
        // keeps the day's and week's resets made by `open`.
        if (Succeeded(reply)) GameDataOf(c.uid) = json::serialize(state);
        return reply;
    });

    Serve("warehouse", "refreshArenaStore", [this, arena, open](const CallContext& c) {
        Note(c);
        if (!ParamsOf(c)) return Refuse(BAD_PARAMETER);
        const Rules& rules = arena->rules;
        if (rules.assortments.empty()) return Refuse(STORE_EMPTY);
        std::lock_guard lock(m_Mutex);
        json::value stateValue;
        json::object& state = open(c, stateValue);
        json::object& flags = ObjectMember(state, "flags");
        // False after a week's reset, which makes the next refresh free; that refresh sets the
        // flag, and the following ones pay.
        const bool drawn = flags.contains("weeklyAutoRefreshArenaStore") && flags.at("weeklyAutoRefreshArenaStore").is_bool() &&
                           flags.at("weeklyAutoRefreshArenaStore").as_bool();
        if (drawn) {
            // A paid refresh: the price rises a step each time this week, up to its cap.
            const std::int64_t times = StoredInt(flags, "weeklyArenaStoreRefreshTimes", 0);
            const std::int64_t cost = std::min(STORE_MAX_COST, STORE_BASE_COST + times * STORE_COST_STEP);
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            if (badges < cost) return Refuse(BADGES_SHORT);
            // The key exists at this point, since a missing one would have read as 0 and been
            // refused. The assignment therefore adds nothing to `state`, and `flags` stays valid
            // for the next line.
            state["snowFoxBadge"] = badges - cost;
            flags["weeklyArenaStoreRefreshTimes"] = times + 1;
        } else {
            flags["weeklyAutoRefreshArenaStore"] = true;
        }
        const std::int64_t draw = StoredInt(state, DRAWS_KEY, 0);
        // Assortments follow one another in file order, free and paid draws alike: with three of
        // them, draws 0 to 3 show 0, 1, 2 and 0 again. The count isn't reset by the week.
        const json::array items = rules.assortments[static_cast<std::size_t>(draw) % rules.assortments.size()];
        state[DRAWS_KEY] = draw + 1;
        state["arenaStoreItems"] = items;
        GameDataOf(c.uid) = json::serialize(state);
        return Ok(items);
    });

    Serve("warehouse", "buyArenaStoreItem", [this, arena, open](const CallContext& c) {
        Note(c);
        const std::optional<json::object> p = ParamsOf(c);
        if (!p) return Refuse(BAD_PARAMETER);
        std::lock_guard lock(m_Mutex);
        json::value stateValue;
        json::object& state = open(c, stateValue);
        json::array& items = ArrayMember(state, "arenaStoreItems");
        // The index refers to the goods drawn last; before the first draw the range is empty and
        // the call is refused.
        const auto index = IntIn(*p, "index", 0, static_cast<std::int64_t>(items.size()) - 1);
        if (!index) return BadParameter("index");
        json::value& slot = items[static_cast<std::size_t>(*index)];
        if (!slot.is_object() || !slot.as_object().contains("data") || !slot.at("data").is_object()) return BadParameter("index");
        json::object& goods = slot.as_object();
        if (StoredInt(goods, "paymentType", -1) != 3) return BadParameter("index");
        // The mark lasts until a refresh replaces the whole list.
        if (goods.contains("sold") && goods.at("sold").is_bool() && goods.at("sold").as_bool()) return Refuse(SOLD);
        const json::object& item = goods.at("data").as_object();
        const int id = static_cast<int>(StoredInt(item, "id", 0));
        // A missing, zero or negative count is sold as one.
        const std::int64_t count = std::max<std::int64_t>(1, StoredInt(item, "count", 1));
        auto badge = arena->rules.badgePrices.find(id);
        // As the client prices it: single precision, rounded half to even.
        const float f = 1.0f - 0.1f * static_cast<float>(StoredInt(goods, "discount", 0));
        const float exact = f * static_cast<float>(badge == arena->rules.badgePrices.end() ? 0 : badge->second) *
                            static_cast<float>(count) * 10.0f;
        // With discount 2, badge price 5 and count 3 the price is 0.8 * 5 * 3 * 10 = 120 coins.
        // Rounding matters because a float product may land just under the whole number, where a
        // plain cast would take one coin off.
        const auto price = static_cast<std::int64_t>(std::nearbyint(exact));
        if (HeldCount(state, ARENA_COIN_ID) < price) return Refuse(COINS_SHORT);
        TakeItems(state, ARENA_COIN_ID, price);
        StackItem(state, id, count, Str(item, "$type").empty() ? "MaterialData" : Str(item, "$type").c_str());
        // Looked up again rather than through `goods`, since stacking the item may have added a
        // member to `state` and moved the list.
        ArrayMember(state, "arenaStoreItems")[static_cast<std::size_t>(*index)].as_object()["sold"] = true;
        GameDataOf(c.uid) = json::serialize(state);
        return Ok("");
    });
}

}  // namespace backend
