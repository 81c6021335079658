// The mission tables' loaders, compiled once.
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/ActivityMissionConfigBase.hpp"
#include "game/progression/MainMissionConfig.hpp"

namespace game {

GAME_CONFIG_TABLE(MainMissionConfig)
GAME_CONFIG_TABLE(DailyMissionConfig)
GAME_CONFIG_TABLE(WeeklyMissionConfig)

}  // namespace game
