#include "game/events/soa/SOAHireProjectPage.hpp"

namespace game {

void SOAHireProjectPage::ModifyMission(SOAHireMissionType, int) {}

}  // namespace game
