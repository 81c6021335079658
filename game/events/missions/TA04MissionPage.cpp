#include "game/events/missions/TA04MissionPage.hpp"

namespace game {

// The event's missions come with its page; battles only report here.
void TA04MissionPage::ModifyMission(TA04MissionType, int, const std::vector<int>&) {}

}  // namespace game
