// The console's test battle: the teams of both sides of the test field.
#pragma once

#include "game/data/CharacterTeam.hpp"

namespace game {

class DebugConsoleCommands {
public:
    // The blue side comes from `allies` instead of the saved team.
    static inline bool isBlueTeamConfigured = false;
    static inline CharacterTeam allies{};
    static inline CharacterTeam enemies{};
    static void Reset();
};

}  // namespace game
