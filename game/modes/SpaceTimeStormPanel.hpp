// The world-boss panel and the process-wide state of the current storm boss.
#pragma once

#include "game/modes/STSBossInfo.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class SpaceTimeStormPanel : public UIPanelBase {
public:
    // Always present; replaced by each fetch of the boss.
    static STSBossInfo bossInfo;
    // The boss strengthening: grows with the boss's deaths, shrinks with its days alive, never below 0.
    static int GetBossAttributeAddition();
    // Fetches and shows the player's storm ranking and damage.
    void FetchRankingInfo();
};

}  // namespace game
