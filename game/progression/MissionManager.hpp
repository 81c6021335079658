// The main, daily and weekly missions: features report their progress here.
#pragma once

#include <vector>

#include "game/progression/MissionType.hpp"

namespace game {

class MissionManager {
public:
    // Fire and forget; the progress upload comes with the mission feature.
    static void ModifyMission(MissionType type, const std::vector<int>& values);
};

}  // namespace game
