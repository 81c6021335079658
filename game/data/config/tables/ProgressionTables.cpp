// The shared tables of progression: member level-up and growth, promotion, the commander and its manual.
#include "game/data/config/ConfigLoader.hpp"

#include <algorithm>

#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/LevelGrowth.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/RarityGrowth.hpp"
#include "game/data/config/tables/ConfigTables.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace game {

using namespace config_tables;

// This file's accessors fetch these row types through Shared<T>, except the two growth types,
// which are read only by way of the dictionaries derived from them.
GAME_CONFIG_TABLE(LevelUpConsumeConfig)
GAME_CONFIG_TABLE(LevelGrowth)
GAME_CONFIG_TABLE(RarityGrowth)
GAME_CONFIG_TABLE(CharacterPromotionConfig)
GAME_CONFIG_TABLE(CommanderManualConfig)
GAME_CONFIG_TABLE(CommanderSkillConfig)
GAME_CONFIG_TABLE(CommanderConfig)

const ConfigList<LevelUpConsumeConfig>& ConfigLoader::levelUpConsumeConfig() { return Shared<LevelUpConsumeConfig>(); }

// Hands out the whole table; GetMemberPromotionConfig below picks one row from it by rarity.
const ConfigList<CharacterPromotionConfig>& ConfigLoader::memberPromotionConfigs() {
    return Shared<CharacterPromotionConfig>();
}

const ConfigList<CommanderManualConfig>& ConfigLoader::commanderManualConfigs() {
    return Shared<CommanderManualConfig>();
}

const ConfigList<CommanderSkillConfig>& ConfigLoader::commanderSkillConfigs() { return Shared<CommanderSkillConfig>(); }

const ConfigList<CommanderConfig>& ConfigLoader::commanderConfigs() { return Shared<CommanderConfig>(); }

// Tag types keep the two growth dictionaries apart.
struct LevelGrowthTag : std::unordered_map<int, float> {};

// Both dictionaries are unordered_map<int, float>, so with the bare map type they would share a
// single Derived instantiation and one would stand in for the other.
struct RarityGrowthTag : std::unordered_map<int, float> {};

const std::unordered_map<int, float>& ConfigLoader::levelGrowthDict() {
    // The lambda builds the map from the LevelGrowth rows, keyed by `level`, and passes `complete`
    // through to GrowthDict. The tag is only the storage type; callers receive it as its plain map
    // base.
    return Derived<LevelGrowthTag>::Get(
        [](bool& complete) { return LevelGrowthTag{GrowthDict<LevelGrowth>(complete, &LevelGrowth::level)}; });
}

const std::unordered_map<int, float>& ConfigLoader::rarityGrowthDict() {
    return Derived<RarityGrowthTag>::Get(
        [](bool& complete) { return RarityGrowthTag{GrowthDict<RarityGrowth>(complete, &RarityGrowth::rarity)}; });
}

// Chooses a row by its position in the table, not by a level field: level 1 is the first row, so
// the row order must follow the levels.
std::shared_ptr<LevelUpConsumeConfig> ConfigLoader::GetLevelUpConsumeConfig(int level) {
    const auto& rows = levelUpConsumeConfig();
    // Has to come before the clamp: with no rows the upper bound would be 0, below the lower bound
    // 1, which std::clamp does not allow, and there would be no row to index.
    if (rows.empty()) return nullptr;
    // Levels outside the table take the nearest end. With 50 rows, level 0 gives position 1 and
    // index 0, and level 60 gives position 50 and index 49.
    int position = std::clamp(level, 1, static_cast<int>(rows.size()));
    return rows[static_cast<std::size_t>(position - 1)];
}

// Reads the derived dictionary instead of scanning the rows; what a level without an entry yields
// is up to GrowthOf.
float ConfigLoader::GetLevelGrowth(int level) { return GrowthOf(levelGrowthDict(), level); }

float ConfigLoader::GetRarityGrowth(int rarity) { return GrowthOf(rarityGrowthDict(), rarity); }

// Chapter and page must both match, since a page number alone does not identify a row.
std::shared_ptr<CommanderManualConfig> ConfigLoader::GetCommanderManualConfig(int chapter, int page) {
    return FirstRow(commanderManualConfigs(),
                    [&](const CommanderManualConfig& c) { return c.chapter == chapter && c.page == page; });
}

std::shared_ptr<CharacterPromotionConfig> ConfigLoader::GetMemberPromotionConfig(int rarity) {
    return FirstRow(memberPromotionConfigs(), [&](const CharacterPromotionConfig& c) { return c.rarity == rarity; });
}

std::shared_ptr<CommanderSkillConfig> ConfigLoader::GetCommanderSkillConfig(CommanderSkillType skillType) {
    return FirstRow(commanderSkillConfigs(), [&](const CommanderSkillConfig& c) { return c.skillType == skillType; });
}

}  // namespace game
