// The start-up pop-ups of the progression features, each with the test that makes it pop up.
#pragma once

#include "engine/async/Task.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleRewardRetrievePanel : public UIPanelBase {
public:
    // Battle rewards wait to be received.
    static bool CheckNeedPopup();
};

class OfflineRewardPanel : public UIPanelBase {
public:
    static constexpr int MIN_OFFLINE_SECONDS = 3600;
    // Enough offline time has accrued.
    static bool CheckNeedPopup();
};

}  // namespace game
