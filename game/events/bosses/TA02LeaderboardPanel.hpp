// The leaderboard sub-panel of timed activity 02; here only its reward test and button refresh.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class TA02LeaderboardPanel : public UISubPanelBase {
public:
    // The event has ended, a wave was reached and the ranking reward waits.
    static bool CheckRedDot();
    // The receive button comes with the panel's content.
    void RefreshReceiveButton() {}
};

}  // namespace game
