// A mission cell of event TA04; here only the event its claims raise.
#pragma once

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class TA04MissionItem {
public:
    // Raised after an accepted claim of a mission cell.
    static inline engine::Event<TA04MissionType> OnMissionStatusChanged;
};

}  // namespace game
