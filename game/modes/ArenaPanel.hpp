// The arena panel with its joint-training sub-panel, and the arena level curve.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class ArenaPanel : public UIPanelBase {
public:
    static constexpr int START_LEVEL = 80;

    // Recomputes the joint-training view from the player state.
    void RefreshJointTraining() { Refresh(); }

    // The experience from level - 1 to `level`: one more every five levels past 80.
    static int GetArenaLevelNeedExp(int level);
    // From 80 up, as far as the experience pays; no upper bound.
    static int GetArenaLevel(int arenaExp);
    // Also the need of the next level and the experience left towards it.
    static int GetArenaLevel(int arenaExp, int& currentNeedExp, int& remainExp);
    // The level of DataBridge::arenaExp.
    static int GetSelfArenaLevel();
};

}  // namespace game
