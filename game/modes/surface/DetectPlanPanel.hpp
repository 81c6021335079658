// The detect plan's panel: difficulties, runs and mop-ups; and the claim of a drive's reward rows.
#pragma once

#include "engine/async/Task.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class DetectPlanPanel : public UISubPanelBase {
public:
    // Claims the next reward row of the running drive, with the reward panel when asked.
    static engine::Task<void> ReceiveRewardsAsync(bool showRewardPanel);
};

}  // namespace game
