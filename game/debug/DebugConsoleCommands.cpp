#include "game/debug/DebugConsoleCommands.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_DebugConsoleCommandsReset{"DebugConsoleCommands", &DebugConsoleCommands::Reset};
}  // namespace

void DebugConsoleCommands::Reset() {
    isBlueTeamConfigured = false;
    allies = {};
    enemies = {};
}

}  // namespace game
