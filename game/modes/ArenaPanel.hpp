// The arena panel with its joint-training sub-panel.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class ArenaPanel : public UIPanelBase {
public:
    // Recomputes the joint-training view from the player state.
    void RefreshJointTraining() { Refresh(); }
};

}  // namespace game
