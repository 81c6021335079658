// The automatic advance of the entry service: "battle" "propulsion" with the operations start, stop,
// boost, buyFuel and fetchLevelInfo, the run kept in the stored game state and timed by this clock.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;
using namespace std::chrono;

namespace {

// Keeps a run as a start second, an end second, a target and a speed, and works out the position
// from the clock when asked, so nothing has to tick in between. Start fixes the end from the
// distance; boost moves both times back; stop and fetchLevelInfo turn the time left into a level
// and store it as the player's current one. Levels are handled as one running index and split into
// chapter and level only at the edges. Fuel is bought with badges independently of a run, but can
// be spent only during one.
constexpr int LEVELS_PER_CHAPTER = 20;
constexpr double BASE_SPEED = 0.5;  // levels a minute; the research and cars are the client's to add
// How far each fuel moves the run ahead.
const std::map<std::int64_t, minutes> FUEL_BOOST{{409023, minutes(60)}, {409024, minutes(180)}};

// A zero-based count over all chapters: chapter 2, level 5 is 1 * 20 + 4 = 24. PositionAt reverses
// it with / and %.
int LevelIndex(std::int64_t chapter, std::int64_t level) {
    return static_cast<int>((chapter - 1) * LEVELS_PER_CHAPTER + level - 1);
}

// The stored run's times as seconds since 1970; 0 for none.
std::int64_t Stored(const json::object& run, const char* key) { return StoredInt(run, key, 0); }

// Does not look at the clock: a run past its end still counts as running, and blocks a new start,
// until stop sets both times to 0.
bool Running(const json::object& run) { return Stored(run, "startSeconds") > 0 && Stored(run, "endSeconds") > 0; }

// Where the run stands at `now`: the target less the levels still to go, as the client counts.
std::pair<int, int> PositionAt(const json::object& run, std::int64_t now) {
    // The run's own stored speed is used, not BASE_SPEED; without one nothing remains to go and
    // the target is the answer.
    const double speed = run.contains("speed") && run.at("speed").is_number() ? run.at("speed").to_number<double>() : 0;
    const double remainingMinutes = static_cast<double>(Stored(run, "endSeconds") - now) / 60.0;
    // Rounded up, so a level counts as passed only when its full time is over. With target index
    // 24 and 10 minutes left at 0.5, 5 levels remain and index 19 is chapter 1, level 20. Callers
    // hold `now` at the end second at the latest, or the negative remainder would carry the result
    // past the target.
    const int toGo = static_cast<int>(std::ceil(speed * remainingMinutes));
    const int index = std::max(0, LevelIndex(Stored(run, "targetChapter"), Stored(run, "targetLevel")) - toGo);
    return {index / LEVELS_PER_CHAPTER + 1, index % LEVELS_PER_CHAPTER + 1};
}

// The client's record of the run, written beside the seconds this service counts by.
void WriteRun(json::object& run, std::int64_t start, std::int64_t end) {
    // Seconds and texts are written together, so the two forms of a time cannot drift apart; 0
    // stands for no run and gives the 1970 text.
    run["startSeconds"] = start;
    run["endSeconds"] = end;
    run["startTime"] = start > 0 ? IsoText(system_clock::time_point(seconds(start))) : "1970-01-01T00:00:00+00:00";
    run["endTime"] = end > 0 ? IsoText(system_clock::time_point(seconds(end))) : "1970-01-01T00:00:00+00:00";
}

std::string Answer(const json::object& run, int chapter, int level) {
    // Uses at(), which throws when the times are absent, so WriteRun must have filled the record
    // first.
    return Ok(json::object{
        {"startTime", run.at("startTime")}, {"endTime", run.at("endTime")}, {"chapter", chapter}, {"level", level}});
}

// Start measures its distance from these two members, so the next run begins where this one was
// last seen.
void SetPosition(json::object& state, std::pair<int, int> position) {
    state["currentChapter"] = position.first;
    state["currentLevel"] = position.second;
}

json::object* HeldItem(json::object& state, std::int64_t id) {
    // Items are filed by id / 100000, so fuel 409023 is looked for in list 4.
    for (json::value& item : ItemList(state, id / 100000))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == id) return &item.as_object();
    return nullptr;
}

bool Used(const json::object& run, std::int64_t fuelId) {
    const json::value* used = run.if_contains("usedBoostFuel");
    if (!used || !used->is_array()) return false;
    return std::any_of(used->as_array().begin(), used->as_array().end(),
                       [&](const json::value& v) { return v.is_int64() && v.as_int64() == fuelId; });
}

}  // namespace

void EntryService::RegisterPropulsion(const std::string& configDir) {
    // A fuel without a row in the table has no entry here and is treated as price 0, which buyFuel
    // refuses.
    std::map<std::int64_t, std::int64_t> fuelPrices;
    for (const json::value& row : ReadTable(configDir, "MaterialData"))
        if (row.is_object() && FUEL_BOOST.contains(StoredInt(row.as_object(), "id", 0)))
            fuelPrices[StoredInt(row.as_object(), "id", 0)] = StoredInt(row.as_object(), "buyPriceBadge", 0);

    RegisterEdit("battle", "propulsion", [fuelPrices](const json::object& p, json::object& state) -> std::string {
        const json::value* op = p.if_contains("operation");
        // A missing or non-text operation becomes empty, matches no branch and ends as a bad
        // parameter.
        const std::string operation = op && op->is_string() ? std::string(op->as_string()) : "";
        json::object& run = ObjectMember(state, "propulsionData");
        const std::int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        if (operation == "start") {
            const auto chapter = IntIn(p, "targetChapter", 1, 100);
            if (!chapter) return BadParameter("targetChapter");
            const auto level = IntIn(p, "targetLevel", 1, LEVELS_PER_CHAPTER);
            if (!level) return BadParameter("targetLevel");
            if (StoredInt(state, "travelCount", 0) < 1) return Refuse("穿越传送门后开启自动推进");
            if (Running(run)) return Refuse("自动推进进行中");
            const int from = LevelIndex(StoredInt(state, "currentChapter", 1), StoredInt(state, "currentLevel", 1));
            // 0 is allowed, for a target where the player already stands; only a target behind is
            // refused.
            const int levels = LevelIndex(*chapter, *level) - from;
            if (levels < 0) return Refuse("当前队伍已达到推进上限");
            // Long enough to walk from where the player stands to the target.
            const auto length = static_cast<std::int64_t>(std::ceil(levels * 60.0 / BASE_SPEED));
            // At least one second, so the end lies after the start even when the distance is 0.
            WriteRun(run, now, now + std::max<std::int64_t>(length, 1));
            run["speed"] = BASE_SPEED;
            run["targetChapter"] = *chapter;
            run["targetLevel"] = *level;
            // Cleared here and not on stop, which makes the limit of one use per fuel count for
            // each run.
            run["usedBoostFuel"] = json::array();
            return Answer(run, static_cast<int>(StoredInt(state, "currentChapter", 1)),
                          static_cast<int>(StoredInt(state, "currentLevel", 1)));
        }
        if (operation == "stop" || operation == "fetchLevelInfo") {
            if (!Running(run)) return Refuse("没有进行中的自动推进");
            // Must come before the reset below, since it reads the end, speed and target that stop
            // clears.
            const auto position = PositionAt(run, std::min(now, Stored(run, "endSeconds")));
            SetPosition(state, position);
            if (operation == "stop") {
                WriteRun(run, 0, 0);
                run["speed"] = 0;
                run["targetChapter"] = 0;
                run["targetLevel"] = 0;
            }
            return Answer(run, position.first, position.second);
        }
        if (operation == "boost" || operation == "buyFuel") {
            const auto fuel = IntIn(p, "fuelId", 409023, 409024);
            if (!fuel) return BadParameter("fuelId");
            if (operation == "buyFuel") {
                // Price 0 is refused before the balance is compared, or a fuel without a price
                // would pass for free.
                const std::int64_t price = fuelPrices.contains(*fuel) ? fuelPrices.at(*fuel) : 0;
                const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
                if (price <= 0) return Refuse("燃料不可购买");
                if (badges < price) return Refuse("雪狐徽章余额不足");
                state["snowFoxBadge"] = badges - price;
                StackItem(state, static_cast<int>(*fuel), 1, "MaterialData");
                return Ok("");
            }
            if (!Running(run)) return Refuse("没有进行中的自动推进");
            if (Used(run, *fuel)) return Refuse("不可加速提示");
            json::object* held = HeldItem(state, *fuel);
            if (!held || StoredInt(*held, "count", 0) < 1) return Refuse("燃料不足");
            TakeItems(state, static_cast<int>(*fuel), 1);
            const std::int64_t shift = duration_cast<seconds>(FUEL_BOOST.at(*fuel)).count();
            // Both times move back by the same amount, so the run keeps its length and merely
            // looks further along: 60 minutes shift each by 3600 seconds.
            WriteRun(run, Stored(run, "startSeconds") - shift, Stored(run, "endSeconds") - shift);
            json::value& used = run["usedBoostFuel"];
            (used.is_array() ? used.as_array() : used.emplace_array()).push_back(*fuel);
            // The boost can push the end into the past; the smaller of the two times then puts the
            // player exactly on the target.
            const auto position = PositionAt(run, std::min(now, Stored(run, "endSeconds")));
            SetPosition(state, position);
            return Answer(run, position.first, position.second);
        }
        return BadParameter("operation");
    });
}

}  // namespace backend
