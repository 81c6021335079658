#include "game/events/missions/TA03MissionPage.hpp"

namespace game {

// The event's missions come with its page; features only report here.
void TA03MissionPage::ModifyMission(TA03MissionType, int, const std::vector<int>&) {}

}  // namespace game
