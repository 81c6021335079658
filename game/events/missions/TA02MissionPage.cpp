#include "game/events/missions/TA02MissionPage.hpp"

namespace game {

// The activity's missions come with its page; battles only report here.
void TA02MissionPage::ModifyMission(TA02MissionType, const std::vector<int>&) {}

}  // namespace game
