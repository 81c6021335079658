// Checked reads of a skill row: a row shorter than its skill reads fails with an error naming the skill.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "game/battle/skills/SkillType.hpp"

namespace game {

struct SkillConfig;

class SkillRowReader {
public:
    // Throws std::invalid_argument naming the skill type when there is no row, `values` has fewer than
    // `valueCount` entries, or an addition the level reads has fewer than `additionCount`.
    SkillRowReader(SkillType type, std::shared_ptr<SkillConfig> config, int level, std::size_t valueCount,
                   std::size_t additionCount);
    // The skill level of a user's rarity, as SkillBase::RefreshData sets it.
    static int LevelFor(int userRarity);
    int Value(std::size_t index) const;
    // values[index] plus addition1.values[additionIndex] from level 1 and addition2's from level 2.
    int Leveled(std::size_t index, std::size_t additionIndex) const;
    // Leveled(0, 0) of a row read for one value and one addition value; 0, with `error` set to why,
    // for a row that cannot be used (`error` is cleared otherwise).
    static int FirstLeveled(SkillType type, std::shared_ptr<SkillConfig> config, int level, std::string& error);

private:
    std::shared_ptr<SkillConfig> m_Config;
    int m_Level;
};

}  // namespace game
