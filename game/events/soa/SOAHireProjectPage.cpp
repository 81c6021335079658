#include "game/events/soa/SOAHireProjectPage.hpp"

namespace game {

engine::Event<SOAHireMissionType, int> SOAHireProjectPage::onMissionModified;

void SOAHireProjectPage::ModifyMission(SOAHireMissionType missionType, int value) {
    onMissionModified.Invoke(missionType, value);
}

}  // namespace game
