#include "game/progression/MissionManager.hpp"

namespace game {

// The mission tables and their upload come with the mission feature; battles only report here.
void MissionManager::ModifyMission(MissionType, const std::vector<int>&) {}

}  // namespace game
