// The missions of event TA04 that battles report to.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class TA04MissionPage {
public:
    // Fire and forget; the report comes with the event's mission page.
    static void ModifyMission(TA04MissionType type, int value, const std::vector<int>& args = {});
    // Raised after an accepted change of a mission.
    static inline engine::Event<TA04MissionType> OnMissionStatusChanged;
};

}  // namespace game
