// The shared tables of rewards: welfare, activity missions, hiring treasure and intelligence collection.
#include "game/data/config/ConfigLoader.hpp"

#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/HireTreasureConfig.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/data/config/tables/ConfigTables.hpp"

namespace game {

using namespace config_tables;

// Each of these types has an accessor below that returns its whole table by reference; the two
// functions at the end work on those accessors.
GAME_CONFIG_TABLE(WelfareOnlineConfig)
GAME_CONFIG_TABLE(WelfareLevelConfig)
GAME_CONFIG_TABLE(ActivityMissionRewardConfig)
GAME_CONFIG_TABLE(HireTreasureConfig)
GAME_CONFIG_TABLE(IntelligenceCollectConfig)

const ConfigList<WelfareOnlineConfig>& ConfigLoader::welfareOnlineConfigs() { return Shared<WelfareOnlineConfig>(); }

const ConfigList<WelfareLevelConfig>& ConfigLoader::welfareLevelConfigs() { return Shared<WelfareLevelConfig>(); }

const ConfigList<ActivityMissionRewardConfig>& ConfigLoader::activityRewardConfigs() {
    return Shared<ActivityMissionRewardConfig>();
}

const ConfigList<HireTreasureConfig>& ConfigLoader::hireTreasureConfigs() { return Shared<HireTreasureConfig>(); }

const ConfigList<IntelligenceCollectConfig>& ConfigLoader::intelligenceCollectConfigs() {
    return Shared<IntelligenceCollectConfig>();
}

// Filters the activity rewards down to one race type. The result is a list of its own, returned by
// value, unlike the accessors above, which refer to the shared tables.
ConfigList<ActivityMissionRewardConfig> ConfigLoader::GetActivityRewardConfigs(MissionRaceType raceType) {
    return All(activityRewardConfigs(), [&](const ActivityMissionRewardConfig& c) { return c.raceType == raceType; });
}

// Sums the weights afresh on each call. Rows weighing 10, 30 and 60 give 100; an empty table gives
// 0, which a caller must rule out before dividing by the total.
int ConfigLoader::GetIntelligenceTotalWeight() {
    int total = 0;
    for (const auto& row : intelligenceCollectConfigs()) total += row->weight;
    return total;
}

}  // namespace game
