/*
 * Checks a skill's row once, on construction, against the counts of values the caller means to
 * read, so a short row fails there and not in the middle of a cast. Value and Leveled then read
 * from the checked row, and FirstLeveled runs the whole sequence for callers that want an error
 * text in place of an exception.
 */
#include "game/battle/skills/SkillRowReader.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "game/battle/skills/SkillConfig.hpp"

namespace game {

namespace {
constexpr int LEVEL2_RARITY = 8;  // above it
constexpr int LEVEL1_RARITY = 6;  // above it

[[noreturn]] void Short(SkillType type, const std::string& what) {
    throw std::invalid_argument("skill " + std::string(SkillTypeName(type)) + " (" +
                                std::to_string(static_cast<int>(type)) + "): " + what);
}
}  // namespace

SkillRowReader::SkillRowReader(SkillType type, std::shared_ptr<SkillConfig> config, int level, std::size_t valueCount,
                               std::size_t additionCount)
    : m_Config(std::move(config)), m_Level(level) {
    // This test has to come first, as the size checks below it dereference the row.
    if (!m_Config) Short(type, "the skill table has no row");
    if (m_Config->values.size() < valueCount)
        Short(type, "the row has " + std::to_string(m_Config->values.size()) + " values, " +
                        std::to_string(valueCount) + " needed");
    // An addition is checked only at a level that reads it, so a level 0 skill may have a row with
    // empty additions.
    if (level >= 1 && m_Config->addition1.values.size() < additionCount)
        Short(type, "addition1 has " + std::to_string(m_Config->addition1.values.size()) + " values, " +
                        std::to_string(additionCount) + " needed");
    if (level >= 2 && m_Config->addition2.values.size() < additionCount)
        Short(type, "addition2 has " + std::to_string(m_Config->addition2.values.size()) + " values, " +
                        std::to_string(additionCount) + " needed");
}

int SkillRowReader::LevelFor(int userRarity) {
    // Both limits are exclusive: rarity 9 and up gives 2, 7 and 8 give 1, 6 and below give 0.
    return userRarity > LEVEL2_RARITY ? 2 : userRarity > LEVEL1_RARITY ? 1 : 0;
}

int SkillRowReader::Value(std::size_t index) const { return m_Config->values.at(index); }

int SkillRowReader::Leveled(std::size_t index, std::size_t additionIndex) const {
    // The additions stack: with 120, 20 and 30 in the row, level 0 gives 120, level 1 gives 140
    // and level 2 gives 170.
    int value = Value(index);
    if (m_Level >= 1) value += m_Config->addition1.values.at(additionIndex);
    if (m_Level >= 2) value += m_Config->addition2.values.at(additionIndex);
    return value;
}

int SkillRowReader::FirstLeveled(SkillType type, std::shared_ptr<SkillConfig> config, int level, std::string& error) {
    error.clear();
    // Only the constructor's exception needs catching: the counts of 1 and 1 it checks cover index
    // 0 in every list Leveled reads.
    try {
        return SkillRowReader(type, std::move(config), level, 1, 1).Leveled(0, 0);
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return 0;
    }
}

}  // namespace game
