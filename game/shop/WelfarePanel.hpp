// The welfare panel; its pages come with the welfare features.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class WelfarePanel : public UIPanelBase {
public:
    // Refreshes the panel and the page it shows.
    void RefreshCurrentPage() { Refresh(); }
    // The pages keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
