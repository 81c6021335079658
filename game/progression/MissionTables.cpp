// The mission tables' loaders, compiled once.
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/AchievementConfig.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"

namespace game {

// The declarations in MissionManager.cpp refer to tables defined here; keep each table in one
// source file, or its definition would be duplicated.
GAME_CONFIG_TABLE(MainMissionConfig)
GAME_CONFIG_TABLE(DailyMissionConfig)
GAME_CONFIG_TABLE(WeeklyMissionConfig)
GAME_CONFIG_TABLE(AchievementConfig)

}  // namespace game
