/*
 * Turns the research tables into maps and works out from them what a level yields and what the
 * next one costs. ReadResearchTables builds the maps, and LevelOf takes the stored level from a
 * player's state for the caller to hand to Bonus or Price. Both split the level with RankStep, so
 * gains and costs follow the same ten-step ranks. Nothing here changes the state or the tables.
 */
#include "backend/SpaceTimeResearch.hpp"

#include <cmath>
#include <utility>

#include <boost/json.hpp>

#include "backend/StateEdit.hpp"

namespace backend::research {

namespace json = boost::json;
using state::ReadTable;
using state::StoredInt;

namespace {
constexpr int STEPS_PER_RANK = 10;
constexpr int SPACE_TIME_CAR = 11;

// Rank from 0 and step 1 to 10 of a level of at least 1, capped by the research's ranks.
std::pair<std::size_t, std::int64_t> RankStep(std::int64_t level, std::size_t ranks) {
    // A full ten belongs to the rank it completes: level 10 divides into rank 1, step 0 and
    // becomes rank 0, step 10, while level 11 is rank 1, step 1.
    std::int64_t rank = level / STEPS_PER_RANK, step = level % STEPS_PER_RANK;
    if (rank > 0 && step == 0) --rank, step = STEPS_PER_RANK;
    // With 3 ranks, level 31 would be rank 3 and is held at rank 2, step 10. With 0 ranks there is
    // no cap, so the caller must check the rank before indexing.
    if (ranks > 0 && static_cast<std::size_t>(rank) >= ranks) return {ranks - 1, STEPS_PER_RANK};
    return {static_cast<std::size_t>(rank), step};
}
}  // namespace

std::vector<std::int64_t> Ints(const json::object& row, const char* key) {
    std::vector<std::int64_t> out;
    // An element that is no integer becomes 0 instead of being dropped, because an element's
    // position is its rank.
    if (const json::value* v = row.if_contains(key); v && v->is_array())
        for (const json::value& e : v->as_array()) out.push_back(e.is_int64() ? e.as_int64() : 0);
    return out;
}

ResearchTables ReadResearchTables(const std::string& dir) {
    ResearchTables t;
    for (const json::value& row : ReadTable(dir, "SpaceTimeIncreaseConfig"))
        if (row.is_object()) {
            const json::object& o = row.as_object();
            // emplace keeps the first row when two share a key.
            t.researches.emplace(StoredInt(o, "nameType", -1),
                                 Research{Ints(o, "upgradeIncrementGains"), StoredInt(o, "typeCostIncrease", 0),
                                          StoredInt(o, "unlockLevel", 0), StoredInt(o, "maxUpgradeLevel", 0)});
        }
    for (const json::value& row : ReadTable(dir, "SpaceTimeIncreaseCostConfig"))
        if (row.is_object()) t.stepCosts.emplace(StoredInt(row.as_object(), "level", 0), Ints(row.as_object(), "rankCost"));
    return t;
}

std::int64_t LevelOf(const json::object& state, int research) {
    const json::value* dict = state.if_contains("spaceTimeIncreaseLevelDict");
    if (!dict || !dict->is_object()) return 0;
    return StoredInt(dict->as_object(), std::to_string(research).c_str(), 0);
}

std::int64_t Bonus(const ResearchTables& t, int research, std::int64_t level) {
    auto row = t.researches.find(research);
    if (level <= 0 || row == t.researches.end() || row->second.gains.empty()) return 0;
    const auto [rank, step] = RankStep(level, row->second.gains.size());
    // With gains {5, 8}, level 12 is rank 1, step 2: 2 * 8 for the open rank, then 10 * 5 for the
    // full one, 66 in all.
    std::int64_t bonus = step * row->second.gains[rank];
    for (std::size_t r = 0; r < rank; ++r) bonus += STEPS_PER_RANK * row->second.gains[r];
    return bonus;
}

std::int64_t Price(const ResearchTables& t, int research, std::int64_t level) {
    auto row = t.researches.find(research);
    if (row == t.researches.end()) return 0;
    // The step being bought sets the price, hence level + 1: going from 9 to 10 is rank 0, step
    // 10, and from 10 to 11 is rank 1, step 1.
    const auto [rank, step] = RankStep(level + 1, row->second.gains.size());
    auto cost = t.stepCosts.find(step);
    if (cost == t.stepCosts.end() || rank >= cost->second.size()) return 0;
    const std::int64_t base = cost->second[rank] * row->second.costFactor;
    // For the chariot, a base of 100 at step 3 gives 2^3 * 100 = 800; the doubling starts again at
    // step 1 of the next rank.
    if (research != SPACE_TIME_CAR) return base;
    // The chariot doubles with every step, reckoned in single precision as the client does.
    return static_cast<std::int64_t>(std::exp2(static_cast<float>(step)) * static_cast<float>(base));
}

}  // namespace backend::research
