#include "game/modes/SpaceTimeStormPanel.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_SpaceTimeStormPanelReset{"SpaceTimeStormPanel", [] { SpaceTimeStormPanel::bossInfo = {}; }};
}  // namespace

STSBossInfo SpaceTimeStormPanel::bossInfo;

// The ranking view comes with the storm panel's content; the panel redraws what it holds.
void SpaceTimeStormPanel::FetchRankingInfo() { Refresh(); }

int SpaceTimeStormPanel::GetBossAttributeAddition() {
    const int dead = bossInfo.deadCount;
    int value = 10 * dead;
    if (dead > 600) value += 2 * (dead - 600);
    if (dead > 900) value += 10 * (dead - 900);
    if (bossInfo.aliveDays > 0) value = std::max(0, value - 10 * bossInfo.aliveDays);
    return value;
}

}  // namespace game
