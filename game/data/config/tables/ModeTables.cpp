// The shared tables of modes: the cold area, training, monster specials and initial waves.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/config/InitWaveConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/data/config/tables/ConfigTables.hpp"
#include "game/modes/edge_zone/ColdAreaConfig.hpp"
#include "game/modes/edge_zone/TrainingConfig.hpp"

namespace game {

using namespace config_tables;

// Passes on four game mode tables as shared lists and finds monster specials by the stat they
// affect.
GAME_CONFIG_TABLE(ColdAreaConfig)
GAME_CONFIG_TABLE(TrainingConfig)
GAME_CONFIG_TABLE(MonsterSpecialConfig)
GAME_CONFIG_TABLE(InitWaveConfig)

const ConfigList<ColdAreaConfig>& ConfigLoader::coldAreaConfigs() { return Shared<ColdAreaConfig>(); }

const ConfigList<TrainingConfig>& ConfigLoader::trainingConfigs() { return Shared<TrainingConfig>(); }

const ConfigList<MonsterSpecialConfig>& ConfigLoader::monsterSpecialConfigs() { return Shared<MonsterSpecialConfig>(); }

const ConfigList<InitWaveConfig>& ConfigLoader::initWaveConfigs() { return Shared<InitWaveConfig>(); }

// Yields a single row for a stat, so a second row with the same type can be reached only through
// monsterSpecialConfigs(). Check for null before calling ApplySpeicalValue on the result.
std::shared_ptr<MonsterSpecialConfig> ConfigLoader::GetMonsterSpecialConfig(AttributeType type) {
    return FirstRow(monsterSpecialConfigs(), [&](const MonsterSpecialConfig& c) { return c.type == type; });
}

// The index is the numeric value of the stat type, not a row position, so renumbering
// AttributeType changes which row a given index finds.
std::shared_ptr<MonsterSpecialConfig> ConfigLoader::GetMonsterSpecialConfig(int typeIndex) {
    return GetMonsterSpecialConfig(static_cast<AttributeType>(typeIndex));
}

}  // namespace game
