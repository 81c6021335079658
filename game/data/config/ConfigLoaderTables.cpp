// The shared tables of welfare, promotion, events, modes and commanders (see ConfigLoaderItems.cpp).
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/HireTreasureConfig.hpp"
#include "game/data/config/InitWaveConfig.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/events/SpecialEventAmplificationConfig.hpp"
#include "game/events/SpecialEventConfig.hpp"
#include "game/events/SpecialEventMonsterConfig.hpp"
#include "game/events/SpecialEventRewardConfig.hpp"
#include "game/modes/ColdAreaConfig.hpp"
#include "game/modes/TrainingConfig.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace game {

const ConfigList<WelfareOnlineConfig>& ConfigLoader::welfareOnlineConfigs() { return Shared<WelfareOnlineConfig>(); }
const ConfigList<WelfareLevelConfig>& ConfigLoader::welfareLevelConfigs() { return Shared<WelfareLevelConfig>(); }
// The accessor says member while the row type says character; both mean this one table.
const ConfigList<CharacterPromotionConfig>& ConfigLoader::memberPromotionConfigs() {
    return Shared<CharacterPromotionConfig>();
}
const ConfigList<ActivityMissionRewardConfig>& ConfigLoader::activityRewardConfigs() {
    return Shared<ActivityMissionRewardConfig>();
}
const ConfigList<HireTreasureConfig>& ConfigLoader::hireTreasureConfigs() { return Shared<HireTreasureConfig>(); }
const ConfigList<MonsterSpecialConfig>& ConfigLoader::monsterSpecialConfigs() { return Shared<MonsterSpecialConfig>(); }
// Row order matters here: WaveRow finds an area's wave 1 and counts rows from there, and
// GetColdAreaWaveCount follows the wave numbers until they stop rising by one. Sorting or
// filtering this table by anything else would break both.
const ConfigList<ColdAreaConfig>& ConfigLoader::coldAreaConfigs() { return Shared<ColdAreaConfig>(); }
// Read through the same WaveRow as the cold areas, so the waves of each index must also be
// consecutive and start with wave 1.
const ConfigList<TrainingConfig>& ConfigLoader::trainingConfigs() { return Shared<TrainingConfig>(); }
// GetSpecialEventMonsterSpawnConfig looks rows up by eventId and index together; with duplicates
// the first row wins. In repeat mode it copies the row before changing values, so the entries here
// stay as loaded.
const ConfigList<SpecialEventMonsterConfig>& ConfigLoader::specialEventMonsterConfigs() {
    return Shared<SpecialEventMonsterConfig>();
}
const ConfigList<SpecialEventConfig>& ConfigLoader::specialEventConfigs() { return Shared<SpecialEventConfig>(); }
const ConfigList<SpecialEventRewardConfig>& ConfigLoader::specialEventRewardConfigs() {
    return Shared<SpecialEventRewardConfig>();
}
const ConfigList<SpecialEventAmplificationConfig>& ConfigLoader::specialEventAmplificationConfigs() {
    return Shared<SpecialEventAmplificationConfig>();
}
const ConfigList<CommanderSkillConfig>& ConfigLoader::commanderSkillConfigs() { return Shared<CommanderSkillConfig>(); }
const ConfigList<CommanderConfig>& ConfigLoader::commanderConfigs() { return Shared<CommanderConfig>(); }
// The row type carries an export option that names the client as its target.
const ConfigList<InitWaveConfig>& ConfigLoader::initWaveConfigs() { return Shared<InitWaveConfig>(); }
const ConfigList<IntelligenceCollectConfig>& ConfigLoader::intelligenceCollectConfigs() {
    return Shared<IntelligenceCollectConfig>();
}
// GetExclusiveEntryValue uses the first row of an entry type for the value range, so a second row
// for the same type would have no effect there. A type without a row is logged and valued at 0.
const ConfigList<ExclusiveEntryConfig>& ConfigLoader::exclusiveEntryConfigs() { return Shared<ExclusiveEntryConfig>(); }

const ConfigList<CommanderManualConfig>& ConfigLoader::commanderManualConfigs() {
    return Shared<CommanderManualConfig>();
}

}  // namespace game
