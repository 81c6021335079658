// The daily and weekly mission panel; its pages come with the missions.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class ActivityMissionPanel : public UIPanelBase {
public:
    void RefreshDailyPage() { Refresh(); }
    void RefreshWeeklyPage() { Refresh(); }
    // The mission pages keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
