// The space-time institute of the entry service: "data" "spaceTimeIncreaseLevelUp" (one research
// raised for its price in space-time crystals) and "spaceTimeSurvey" (one or ten surveys for
// space-time energy and crystals, the types drawn by a seeded random source), over the stored game
// state and the client's research and survey tables. A refusal changes nothing.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/SpaceTimeResearch.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr const char* CRYSTALS_SHORT = "时空水晶余额不足";
constexpr const char* ENERGY_SHORT = "时空能量余额不足";
constexpr const char* RESEARCH_LOCKED = "时空等级不足，该研究未解锁";
constexpr const char* RESEARCH_MAXED = "该研究已达到最高等级";
constexpr const char* NO_SURVEY_TYPES = "没有可调查的类型";
// Upper bound of the client's nameType. The range check comes before the table lookup, so the
// later cast to int cannot lose digits.
constexpr std::int64_t LAST_RESEARCH = 16;
constexpr std::int64_t CRYSTALS_PER_SURVEY = 500000;
// Paid into "unpurifiedSpaceTimeCrystal", a separate counter from the "spaceTimeCrystal" that pays
// for surveys and research, so decomposed finds do not directly fund another survey.
constexpr std::int64_t DECOMPOSED_CRYSTALS = 300000;

struct SurveyTables {
    std::vector<std::int64_t> types;  // the survey table's types, in row order
    std::int64_t maxExp = 0;          // the experience that reaches the last level row
};

SurveyTables ReadSurveyTables(const std::string& dir) {
    SurveyTables t;
    // One entry is kept per table row, so a type listed in two rows would be drawn twice as often.
    for (const json::value& row : ReadTable(dir, "SpaceTimeSurveyConfig"))
        if (row.is_object()) t.types.push_back(StoredInt(row.as_object(), "name", -1));
    const json::array levels = ReadTable(dir, "SpaceTimeSurveyLevelupConfig");
    // The last row's own "level" tells how many leading rows are summed. With needExp 10, 20, 30,
    // 40 and a last level of 3, maxExp is 10 + 20 + 30 = 60. An empty table leaves it at 0, and
    // then each find is decomposed.
    const std::int64_t last = levels.empty() || !levels.back().is_object() ? 0 : StoredInt(levels.back().as_object(), "level", 0);
    for (std::size_t i = 0; i < levels.size() && static_cast<std::int64_t>(i) < last; ++i)
        if (levels[i].is_object()) t.maxExp += StoredInt(levels[i].as_object(), "needExp", 0);
    return t;
}

}  // namespace

void EntryService::RegisterSpaceTime(const std::string& configDir) {
    // The handlers outlive this call, so they share ownership of the tables. The random source is
    // seeded once here and advances from one survey request to the next.
    const auto researches = std::make_shared<const research::ResearchTables>(research::ReadResearchTables(configDir));
    const auto survey = std::make_shared<const SurveyTables>(ReadSurveyTables(configDir));
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    RegisterEdit("data", "spaceTimeIncreaseLevelUp", [researches](const json::object& p, json::object& state) -> std::string {
        const auto nameType = IntIn(p, "nameType", 0, LAST_RESEARCH);
        if (!nameType) return BadParameter("nameType");
        // A number inside the range but absent from the table is answered like one outside it.
        auto row = researches->researches.find(*nameType);
        if (row == researches->researches.end()) return BadParameter("nameType");
        const int research = static_cast<int>(*nameType);
        if (StoredInt(state, "spaceTimeLevel", 0) < row->second.unlockLevel) return Refuse(RESEARCH_LOCKED);
        const std::int64_t level = research::LevelOf(state, research);
        if (level >= row->second.maxLevel) return Refuse(RESEARCH_MAXED);
        const std::int64_t price = research::Price(*researches, research, level);
        const std::int64_t crystals = StoredInt(state, "spaceTimeCrystal", 0);
        if (crystals < price) return Refuse(CRYSTALS_SHORT);
        // First write of the handler: the refusals are all above it. Crystals equal to the price
        // are enough and leave 0.
        state["spaceTimeCrystal"] = crystals - price;
        ObjectMember(state, "spaceTimeIncreaseLevelDict")[std::to_string(research)] = level + 1;
        return Ok("");
    });

    RegisterEdit("data", "spaceTimeSurvey", [survey, random](const json::object& p, json::object& state) -> std::string {
        const auto count = IntIn(p, "count", 1, 10);
        if (!count || (*count != 1 && *count != 10)) return BadParameter("count");
        // Must precede the distribution below, because size() - 1 on an empty list would wrap
        // around to the largest size_t.
        if (survey->types.empty()) return Refuse(NO_SURVEY_TYPES);
        const std::int64_t energy = StoredInt(state, "spaceTimeEnergy", 0);
        if (energy < *count) return Refuse(ENERGY_SHORT);
        const std::int64_t crystals = StoredInt(state, "spaceTimeCrystal", 0);
        // The whole batch is checked up front, so ten surveys need 5,000,000 crystals and are not
        // cut short at fewer.
        if (crystals < *count * CRYSTALS_PER_SURVEY) return Refuse(CRYSTALS_SHORT);
        state["spaceTimeEnergy"] = energy - *count;
        state["spaceTimeCrystal"] = crystals - *count * CRYSTALS_PER_SURVEY;
        // Each find adds one experience to its type below the maximum, else it is decomposed.
        json::object& exps = ObjectMember(state, "spaceTimeSurveyDict");
        std::int64_t decomposed = 0;
        json::array drawn;
        std::uniform_int_distribution<std::size_t> pick(0, survey->types.size() - 1);
        for (std::int64_t i = 0; i < *count; ++i) {
            const std::int64_t type = survey->types[pick(*random)];
            drawn.push_back(type);
            const std::string key = std::to_string(type);
            // Read afresh for each draw, so a repeat within one batch sees the earlier raise. With
            // a maximum of 60 and a stored 59, the first find stores 60 and the second is
            // decomposed for 300000.
            const std::int64_t exp = StoredInt(exps, key.c_str(), 0);
            if (exp < survey->maxExp) exps[key] = exp + 1;
            else decomposed += DECOMPOSED_CRYSTALS;
        }
        // Written after the loop because adding a key to state may move its members, which would
        // leave exps dangling.
        if (decomposed > 0)
            state["unpurifiedSpaceTimeCrystal"] = StoredInt(state, "unpurifiedSpaceTimeCrystal", 0) + decomposed;
        // Lists the drawn types in draw order, decomposed ones included and not marked.
        return Ok(drawn);
    });
}

}  // namespace backend
