/*
 * Returns the shared joint-training state to its defaults, with Reset handed to a hook at static
 * initialisation.
 */
#include "game/modes/JointTrainingPanel.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"JointTrainingPanel", &JointTrainingPanel::Reset};
}  // namespace

void JointTrainingPanel::Reset() {
    selfPlayerData = {};
    previousSelfPlayerData = {};
    opponentIndex = 0;
}

}  // namespace game
