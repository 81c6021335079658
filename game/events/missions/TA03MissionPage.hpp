// The missions of event TA03; here only the event their changes raise.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class TA03MissionPage {
public:
    // Fire and forget; the report comes with the event's mission page.
    static void ModifyMission(TA03MissionType type, int value, const std::vector<int>& args);
    // Raised after an accepted change of a mission.
    static inline engine::Event<TA03MissionType> OnMissionStatusChanged;
};

}  // namespace game
