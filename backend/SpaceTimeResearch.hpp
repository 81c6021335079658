// The space-time researches as the entry service reckons them from the client's two research
// tables: the bonus of a level and the price of the next, as the client computes them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace backend::research {

struct Research {
    std::vector<std::int64_t> gains;  // per level, by rank of ten levels
    std::int64_t costFactor = 0;
    std::int64_t unlockLevel = 0;  // the space-time level it needs
    std::int64_t maxLevel = 0;
};

struct ResearchTables {
    std::map<std::int64_t, Research> researches;                  // by research
    std::map<std::int64_t, std::vector<std::int64_t>> stepCosts;  // step: cost by rank
};

// SpaceTimeIncreaseConfig and SpaceTimeIncreaseCostConfig of `dir`; missing tables hold nothing.
ResearchTables ReadResearchTables(const std::string& dir);
// The integers of a row's array member; none when it is missing.
std::vector<std::int64_t> Ints(const boost::json::object& row, const char* key);
// The stored level of a research, 0 without one.
std::int64_t LevelOf(const boost::json::object& state, int research);
// The bonus at a level: ten times the gains of the ranks passed and the step times the rank's.
std::int64_t Bonus(const ResearchTables& t, int research, std::int64_t level);
// The crystals from `level` to the next; 0 without the rows.
std::int64_t Price(const ResearchTables& t, int research, std::int64_t level);

}  // namespace backend::research
