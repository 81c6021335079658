// The missions of event TA03; here only the event their changes raise.
#pragma once

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class TA03MissionPage {
public:
    // Raised after an accepted change of a mission.
    static inline engine::Event<TA03MissionType> OnMissionStatusChanged;
};

}  // namespace game
