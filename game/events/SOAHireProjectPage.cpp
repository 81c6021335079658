/*
 * Takes a mission report and does nothing with it.
 */
#include "game/events/SOAHireProjectPage.hpp"

namespace game {

void SOAHireProjectPage::ModifyMission(SOAHireMissionType, int) {}

}  // namespace game
