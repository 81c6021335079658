// The missions of timed activity 02 that battles report to.
#pragma once

#include <vector>

#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class TA02MissionPage {
public:
    // Fire and forget; the report comes with the activity's mission page.
    static void ModifyMission(TA02MissionType type, const std::vector<int>& values);
};

}  // namespace game
