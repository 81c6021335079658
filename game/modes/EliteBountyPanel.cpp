#include "game/modes/EliteBountyPanel.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"EliteBountyPanel", &EliteBountyPanel::Reset};
}  // namespace

// The bounty record is held empty until the bounty feature reads it.
engine::Task<void> EliteBountyPanel::FetchDataAsync() { co_return; }

void EliteBountyPanel::Reset() {
    attributeOverrideData.reset();
    trackedElites.reset();
    trackedBossSpawnConfig.reset();
}

}  // namespace game
