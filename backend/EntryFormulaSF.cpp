// "data" "formulaSF" of the entry service: a season placed in days around today from a fixture, its
// race map and the board of the fixture's racers with the player's own best; three tries a season,
// each upload keeping the better time.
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

// Registers one handler for the formulaSF operations, built on a season read once at registration
// and on the try count, best time and racing flag in the player's state. Each call works out the
// season's instants, resets the player's data when the stored season key differs, then picks a
// branch by `operation`. An `enter` must come before `uploadTime`: the first sets the racing flag,
// the second needs it and clears it. Rankings are not stored but found by merging the player's
// best into the fixture's racers on demand.
constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 20;
constexpr std::int64_t MAX_TRIES = 3;
constexpr std::int64_t MAX_LIMIT = 100;
constexpr std::int64_t MAX_RACE_MS = 24LL * 3600 * 1000;  // a race of a day is no race
// The ranking told to a player without a time, the largest signed 32-bit value; the 0 that Board
// gives for none stays inside this code.
constexpr std::int64_t NOT_RANKED = 2147483647;
constexpr const char* SEASON = "formulaSFSeason";  // the season the stored tries belong to

constexpr const char* NOT_RUNNING = "赛季已结束";
constexpr const char* NO_TRIES = "挑战次数已用完";
constexpr const char* NO_RACE = "没有进行中的挑战";

struct Racer {
    json::object userInfo;
    std::int64_t time = 0;
    bool self = false;
};

struct Season {
    std::int64_t startDay = -3;  // from today, at UTC+8
    std::int64_t days = 10;
    std::int64_t mapIndex = 0;
    std::vector<Racer> board;
};

// A missing key takes the fallback, but a key that is present with a bad value throws, so a
// mistake in the fixture does not pass as a default.
std::int64_t FixtureInt(const json::object& o, const char* key, std::int64_t low, std::int64_t high, std::int64_t fallback) {
    if (!o.contains(key)) return fallback;
    const auto v = IntIn(o, key, low, high);
    if (!v) throw std::runtime_error(std::string("fixture formulaSF/season.json: ") + key + " is out of range");
    return *v;
}

std::string FixtureText(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_string() || v->as_string().size() > 64)
        throw std::runtime_error(std::string("fixture formulaSF/season.json: a racer's ") + key + " is no short text");
    return std::string(v->as_string());
}

Season ReadSeason(const json::object& f) {
    Season s;
    s.startDay = FixtureInt(f, "startDay", -3650, 3650, s.startDay);
    s.days = FixtureInt(f, "days", 1, 3650, s.days);
    s.mapIndex = FixtureInt(f, "mapIndex", 0, 99, s.mapIndex);
    if (const json::value* board = f.if_contains("leaderboard")) {
        if (!board->is_array()) throw std::runtime_error("fixture formulaSF/season.json: leaderboard is no list");
        for (const json::value& row : board->as_array()) {
            if (!row.is_object()) throw std::runtime_error("fixture formulaSF/season.json: a racer is no record");
            const json::object& r = row.as_object();
            Racer racer;
            racer.userInfo = {{"uid", FixtureText(r, "uid")}, {"username", FixtureText(r, "username")},
                              {"avatar", FixtureText(r, "avatar")}, {"renameHistory", json::array{}}};
            // The fallback 0 lies outside the allowed 1 to MAX_RACE_MS, so a 0 here can only mean
            // that the key is missing.
            racer.time = FixtureInt(r, "time", 1, MAX_RACE_MS, 0);
            if (racer.time == 0) throw std::runtime_error("fixture formulaSF/season.json: a racer has no time");
            s.board.push_back(std::move(racer));
        }
    }
    return s;
}

using Clock = std::chrono::system_clock;

// The season's first and last instants: from the start day's midnight at UTC+8 for `days` days, the
// days counted from today, so the fixture's season always lies around the day it is played.
std::pair<Clock::time_point, Clock::time_point> Period(const Season& s, Clock::time_point now) {
    // Adding eight hours before the floor makes the day change at UTC+8 midnight, and taking them
    // off again gives the real instant. At 17:00 UTC on day 100, today is day 101; a startDay of
    // -3 gives day 98, which begins at 16:00 UTC on day 97.
    const auto today = std::chrono::floor<std::chrono::days>(now + std::chrono::hours(8));
    const Clock::time_point start = today + std::chrono::days(s.startDay) - std::chrono::hours(8);
    // The end lies inside the season, since the caller tests `now <= end`: ten days from day 98
    // end at 23:59:59 of day 107, UTC+8.
    return {start, start + std::chrono::days(s.days) - std::chrono::seconds(1)};
}

json::object SelfInfo(const json::object& state) {
    json::object info{{"uid", ""}, {"username", ""}, {"avatar", "Avatar01"}, {"renameHistory", json::array{}}};
    if (const json::value* u = state.if_contains("userInfo"); u && u->is_object())
        for (const char* key : {"uid", "username", "avatar"})
            if (const json::value* v = u->as_object().if_contains(key); v && v->is_string()) info[key] = *v;
    return info;
}

// The board with the player's best among the racers, best first, the player ahead of an equal
// time; the player's ranking (0: none).
std::vector<Racer> Board(const Season& s, const json::object& state, std::int64_t own, std::int64_t& ranking) {
    std::vector<Racer> board = s.board;
    if (own > 0) board.push_back({SelfInfo(state), own, true});
    // The `self` test puts the player ahead on a tie, and the stable sort keeps equal racers in
    // fixture order. With racers at 60000 and 61000 and an own time of 61000, the player ranks 2
    // and the second racer falls to 3.
    std::stable_sort(board.begin(), board.end(),
                     [](const Racer& a, const Racer& b) { return a.time != b.time ? a.time < b.time : a.self > b.self; });
    ranking = 0;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i].self) ranking = static_cast<std::int64_t>(i) + 1;
    return board;
}

}  // namespace

// A fixture that is present but malformed throws out of registration, unlike a missing one. The
// handler keeps its own copy of the season.
void EntryService::RegisterFormulaSF(const std::string& fixtureDir) {
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/formulaSF/season.json", MAX_FIXTURE_BYTES);
    if (!file) return;  // no season fixture: formula SF is not served
    const json::value fixture = json::parse(file.text);
    if (!fixture.is_object()) throw std::runtime_error("fixture formulaSF/season.json is no object");
    const Season season = ReadSeason(fixture.as_object());

    RegisterEdit("data", "formulaSF", [this, season](const json::object& p, json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        const Clock::time_point now = Now();
        auto [start, end] = Period(season, now);
        // A test may set the season's instants.
        if (const auto set = m_Durations.find("formulaSF"); set != m_Durations.end()) {
            const auto from = ParseOffsetTime(set->second.first), to = ParseOffsetTime(set->second.second);
            // Both instants must parse; otherwise the fixture's period stays whole rather than
            // being half replaced.
            if (from && to) {
                start = *from;
                end = *to;
            }
        }
        const bool running = start <= now && now <= end;
        // A new season starts the tries and the best afresh.
        const std::int64_t seasonKey = std::chrono::floor<std::chrono::days>(start + std::chrono::hours(8)).time_since_epoch().count();
        json::object& data = ObjectMember(state, "formulaSFData");
        if (StoredInt(state, SEASON, -1) != seasonKey) {
            // The object is replaced whole, so a racing flag from the season before goes too, and
            // an upload then needs a new `enter`.
            data = json::object{{"time", 0}, {"challengeCount", 0}};
            state[SEASON] = seasonKey;
        }
        const std::int64_t best = StoredInt(data, "time", 0);

        if (operation == "fetchDuration") return Ok(json::object{{"startTime", IsoText(start)}, {"endTime", IsoText(end)}});
        if (operation == "fetchMap") return Ok(season.mapIndex);
        if (operation == "fetchLeaderboard") {
            const auto limit = IntIn(p, "limit", 1, MAX_LIMIT);
            if (!limit) return BadParameter("limit");
            std::int64_t ranking = 0;
            const std::vector<Racer> board = Board(season, state, best, ranking);
            json::array rows;
            // The cut comes after the sort, so the player's row may fall beyond the limit;
            // fetchSelfInfo still gives the rank over the full board.
            for (std::size_t i = 0; i < board.size() && static_cast<std::int64_t>(i) < *limit; ++i)
                rows.push_back(json::object{{"userInfo", board[i].userInfo}, {"ranking", static_cast<std::int64_t>(i) + 1},
                                            {"time", board[i].time}});
            return Ok(rows);
        }
        if (operation == "fetchSelfInfo") {
            std::int64_t ranking = 0;
            Board(season, state, best, ranking);
            return Ok(json::object{{"userInfo", SelfInfo(state)}, {"ranking", ranking > 0 ? ranking : NOT_RANKED}, {"time", best}});
        }
        if (operation == "enter") {
            if (!running) return Refuse(NOT_RUNNING);
            const std::int64_t tries = StoredInt(data, "challengeCount", 0);
            if (tries >= MAX_TRIES) return Refuse(NO_TRIES);
            // The try is spent on entering, so a race given up without an upload still counts, as
            // does entering again while racing. Counts 0, 1 and 2 pass; at 3 the player is
            // refused.
            data["challengeCount"] = tries + 1;
            data["racing"] = true;
            return Ok(0);
        }
        if (operation == "uploadTime") {
            const auto time = IntIn(p, "time", 1, MAX_RACE_MS);
            if (!time) return BadParameter("time");
            if (!running) return Refuse(NOT_RUNNING);
            const json::value* racing = data.if_contains("racing");
            if (!racing || !racing->is_bool() || !racing->as_bool()) return Refuse(NO_RACE);
            // One `enter` allows one upload, and the flag goes even when the time is no better.
            // The refusals above come before this, so a bad `time` leaves the race open for
            // another upload.
            data["racing"] = false;
            // The test for 0, which means no time yet, is needed since no upload could be below
            // it. From 0, 65000 is stored, 66000 then changes nothing and 64000 replaces it.
            if (best == 0 || *time < best) data["time"] = *time;
            return Ok(0);
        }
        return BadParameter("operation");
    });
}

}  // namespace backend
