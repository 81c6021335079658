// The survey page of the space-time research: the current addition of each survey item.
#pragma once

#include "game/progression/SpaceTimeSurveyType.hpp"

namespace game {

class SpaceTimePageSurvey {
public:
    // In percent: the item's addition parameter times its survey level; 0 at level 0.
    static float GetCurrentSurveyAddition(SpaceTimeSurveyType type);
};

}  // namespace game
