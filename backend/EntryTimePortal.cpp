// The time portal, the research reset and the offline rewards of the entry service: "data" "travel",
// "resetSTI" and "reachRecordTime", "battle" "fetchOfflineRewards" and "receiveOfflineRewards", over
// the stored game state and the client's tables (TimePortalConfig and the two research tables).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/SpaceTimeResearch.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;
using research::Bonus;
using research::LevelOf;
using research::Price;

namespace {

constexpr int LEVELS_PER_CHAPTER = 20;
constexpr int RESET_ITEM_ID = 409017;
constexpr std::int64_t RESET_BADGES = 500;
constexpr std::size_t MAX_RECORD_KEY = 64;
// Researches the travel reads.
constexpr int ENGINE = 12, POCKET = 13, POSITIONING = 14, PURIFICATION = 15, RECORDER = 16;

struct Tables : research::ResearchTables {
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> levels;  // level: exp, rate
};

Tables ReadTables(const std::string& dir) {
    Tables t;
    for (const json::value& row : ReadTable(dir, "TimePortalConfig"))
        if (row.is_object())
            t.levels.emplace(StoredInt(row.as_object(), "level", 0),
                             std::pair{StoredInt(row.as_object(), "exp", 0), StoredInt(row.as_object(), "rate", 0)});
    // Assigns the inherited part alone, so the levels read above stay in place.
    static_cast<research::ResearchTables&>(t) = research::ReadResearchTables(dir);
    return t;
}

// The recorder's extra of one kind: (9 x B + round(0.01 x 9 x B x rate)) x H, B the rounded power
// of the position, all in single precision as the client reckons.
std::uint64_t Extra(float perChapter, float perLevel, float exponent, float scale, std::int64_t chapter,
                    std::int64_t level, std::int64_t rate, std::int64_t recorder) {
    // Gold at chapter 2, level 5, for example: x = 5.4 + 0.6 = 6, and its power 4.19 x 6 rounds to
    // 25. At rate 20 the bonus is 0.01 x 9 x 25 x 20 = 45, so a recorder of 2 gives (225 + 45) x 2
    // = 540.
    const float x = perChapter * static_cast<float>(chapter) + perLevel * static_cast<float>(level);
    const auto base = static_cast<std::int64_t>(std::nearbyint(std::pow(x, exponent) * scale));
    const auto bonus = static_cast<std::int64_t>(
        std::nearbyint(0.01f * 9.0f * static_cast<float>(base) * static_cast<float>(rate)));
    // The floor of 0 comes before the cast, since a negative sum would wrap to a huge unsigned
    // amount.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, (9 * base + bonus) * recorder));
}

// `percent` of a decimal counter, truncated.
std::string PercentOf(const std::string& digits, std::int64_t percent) {
    // Cutting the last two digits of the product is the division by 100: 30 percent of 12345 is
    // 370350, so 3703. The clamp keeps the counter from growing and a negative percent from
    // wrapping in the unsigned cast.
    const std::string product = MultiplyDecimal(digits, static_cast<std::uint32_t>(std::clamp<std::int64_t>(percent, 0, 100)));
    return product.size() > 2 ? product.substr(0, product.size() - 2) : "0";
}

// Changes no state: fetching shows the amounts and receiving reckons them again from the same
// fields, so both have to share this method to agree.
json::object OfflineRewards(const json::object& state, json::array& rewards) {
    const std::int64_t seconds = std::max<std::int64_t>(0, StoredInt(state, "offlineSeconds", 0));
    // Chapter 3, level 5 is index 2 x 20 + 4 = 44, which pays 50 + 440 = 490 gold and 5 + 44 = 49
    // books a minute.
    const std::int64_t index = (StoredInt(state, "currentChapter", 1) - 1) * LEVELS_PER_CHAPTER +
                               StoredInt(state, "currentLevel", 1) - 1;
    const std::int64_t goldPerMinute = 50 + 10 * std::max<std::int64_t>(0, index);
    const std::int64_t booksPerMinute = 5 + std::max<std::int64_t>(0, index);
    // Only full minutes pay: 150 seconds count as 2, and below 60 the reward list stays empty,
    // which the callers take as nothing due.
    const std::int64_t minutes = seconds / 60;
    for (auto [type, perMinute] : {std::pair{0, goldPerMinute}, std::pair{1, booksPerMinute}})
        if (minutes > 0)
            rewards.push_back(json::object{{"rewardType", type}, {"count", perMinute * minutes}, {"itemId", 0}, {"rarity", 0}});
    return json::object{{"offlineSeconds", seconds}, {"goldPerMinutes", goldPerMinute}, {"expBookPerMinutes", booksPerMinute}};
}

}  // namespace

void EntryService::RegisterTimePortal(const std::string& configDir) {
    const Tables tables = ReadTables(configDir);

    RegisterEdit("data", "travel", [tables](const json::object&, json::object& state) -> std::string {
        const std::int64_t unpurified = StoredInt(state, "unpurifiedSpaceTimeCrystal", 0);
        if (unpurified < 1) return Refuse("没有未净化的时空结晶，无法穿越");
        const auto bonus = [&](int research) { return Bonus(tables, research, LevelOf(state, research)); };
        // The extra is floored: 200 crystals with a bonus of 15 give 200 + 30 = 230. This sum
        // feeds both the experience and the crystal balance.
        const std::int64_t crystals =
            unpurified + static_cast<std::int64_t>(std::floor(0.01f * static_cast<float>(unpurified) *
                                                              static_cast<float>(bonus(PURIFICATION))));
        std::int64_t level = StoredInt(state, "spaceTimeLevel", 0);
        const auto rateOf = [&](std::int64_t l) { return l >= 1 && tables.levels.contains(l) ? tables.levels.at(l).second : 0; };
        // Taken before the level rises, so levels won by this travel do not count toward its own
        // gold and books.
        const std::int64_t rate = rateOf(level);
        std::int64_t exp = StoredInt(state, "spaceTimeExp", 0) + crystals;
        // A row holds the experience for reaching its level. With 260 in hand and rows of 100 and
        // 150 next, two levels are gained and 10 is left. Where the table ends, the surplus stays
        // stored.
        for (auto next = tables.levels.find(level + 1); next != tables.levels.end() && exp >= next->second.first;
             next = tables.levels.find(level + 1))
            exp -= next->second.first, ++level;
        state["spaceTimeLevel"] = level;
        state["spaceTimeExp"] = exp;
        state["spaceTimeCrystal"] = StoredInt(state, "spaceTimeCrystal", 0) + crystals;
        state["unpurifiedSpaceTimeCrystal"] = 0;
        state["speedEngineRemainTime"] = 120 + bonus(ENGINE);
        // The position must be read before it is reset below, because the recorder pays for where
        // the travel began.
        const std::int64_t chapter = StoredInt(state, "currentChapter", 1), at = StoredInt(state, "currentLevel", 1);
        state["gold"] = AddDecimal(PercentOf(CounterText(state, "gold"), bonus(POCKET)),
                                   Extra(2.7f, 0.12f, 0.8f, 6.0f, chapter, at, rate, bonus(RECORDER)));
        state["expBook"] = AddDecimal(PercentOf(CounterText(state, "expBook"), bonus(POCKET)),
                                      Extra(3.0f, 0.14f, 0.82f, 7.5f, chapter, at, rate, bonus(RECORDER)));
        const std::int64_t start = bonus(POSITIONING);
        // A start of 45 becomes chapter 44 / 20 + 1 = 3 and level 44 % 20 + 1 = 5. Subtracting 1
        // first keeps 20 in chapter 1 as its level 20.
        state["currentChapter"] = start <= 0 ? 1 : (start - 1) / LEVELS_PER_CHAPTER + 1;
        state["currentLevel"] = start <= 0 ? 1 : (start - 1) % LEVELS_PER_CHAPTER + 1;
        ObjectMember(state, "propulsionData")["usedBoostFuel"] = json::array();
        state["travelCount"] = StoredInt(state, "travelCount", 0) + 1;
        // The shared level and the members' own levels drop together. The synchro slots are not
        // touched, so the next shared level-up raises their members again.
        state["synchroLevel"] = 1;
        if (json::value* members = state.if_contains("characterDatas"); members && members->is_array())
            for (json::value& m : members->as_array())
                if (m.is_object()) m.as_object()["level"] = 1;
        return Ok("");
    });

    RegisterEdit("data", "resetSTI", [tables](const json::object&, json::object& state) -> std::string {
        std::int64_t refund = 0;
        if (const json::value* dict = state.if_contains("spaceTimeIncreaseLevelDict"); dict && dict->is_object())
            for (const auto& [key, value] : dict->as_object()) {
                // The key is copied because atoi needs a terminated string; a key that is no
                // number reads as research 0.
                const int research = std::atoi(std::string(key).c_str());
                // A research at level 3 gives back the prices of steps 0, 1 and 2. A level that is
                // not a stored integer returns nothing.
                for (std::int64_t l = 0; l < (value.is_int64() ? value.as_int64() : 0); ++l)
                    refund += Price(tables, research, l);
            }
        if (refund < 1) return Refuse("当前已是初始状态");
        json::object* item = nullptr;
        for (json::value& v : ItemList(state, RESET_ITEM_ID / 100000))
            if (v.is_object() && StoredInt(v.as_object(), "id", 0) == RESET_ITEM_ID && StoredInt(v.as_object(), "count", 0) > 0)
                item = &v.as_object();
        // A held item is spent first; badges are charged only when there is none.
        if (item) {
            TakeItems(state, RESET_ITEM_ID, 1);
        } else {
            const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
            if (badges < RESET_BADGES) return Refuse(BADGES_SHORT);
            state["snowFoxBadge"] = badges - RESET_BADGES;
        }
        state["spaceTimeCrystal"] = StoredInt(state, "spaceTimeCrystal", 0) + refund;
        // Clearing the levels belongs with the refund: if they stayed, the same crystals could be
        // claimed again.
        state["spaceTimeIncreaseLevelDict"] = json::object();
        return Ok(refund);
    });

    RegisterEdit("data", "reachRecordTime", [](const json::object& p, json::object& state) -> std::string {
        const json::value* key = p.if_contains("recordKey");
        if (!key || !key->is_string() || key->as_string().empty() || key->as_string().size() > MAX_RECORD_KEY)
            return BadParameter("recordKey");
        // The time is the service's own; the request names only the key. A second call with the
        // same key overwrites the first time.
        const std::string now = IsoText(std::chrono::system_clock::now());
        ObjectMember(ObjectMember(state, "statData"), "recordReachingTimeDict")[key->as_string()] = now;
        return Ok(json::string(now));
    });

    RegisterEdit("battle", "fetchOfflineRewards", [](const json::object&, json::object& state) -> std::string {
        json::array rewards;
        json::object data = OfflineRewards(state, rewards);
        if (!rewards.empty()) data["rewards"] = std::move(rewards);
        return Ok(data);
    });

    RegisterEdit("battle", "receiveOfflineRewards", [](const json::object& p, json::object& state) -> std::string {
        const json::value* isDouble = p.if_contains("isDouble");
        if (!isDouble || !isDouble->is_bool()) return BadParameter("isDouble");
        json::array rewards;
        OfflineRewards(state, rewards);
        // This refusal leaves offlineSeconds as it is, so a short absence is not lost.
        if (rewards.empty()) return Refuse("暂无离线奖励");
        for (json::value& r : rewards) {
            json::object& row = r.as_object();
            const std::int64_t count = row.at("count").as_int64() * (isDouble->as_bool() ? 2 : 1);
            row["count"] = count;
            const char* counter = row.at("rewardType").as_int64() == 0 ? "gold" : "expBook";
            state[counter] = AddDecimal(CounterText(state, counter), static_cast<std::uint64_t>(count));
        }
        // Keeps the same absence from being paid twice. Seconds beyond the last full minute go
        // too: of 150, 30 are dropped.
        state["offlineSeconds"] = 0;
        return Ok(json::object{{"rewards", std::move(rewards)}, {"itemDatas", json::array()}});
    });
}

}  // namespace backend
