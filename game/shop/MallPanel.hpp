// The mall panel; its pages come with the shop.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MallPanel : public UIPanelBase {
public:
    void RefreshPackagePage() { Refresh(); }
    void RefreshLogisticsServicePage() { Refresh(); }
    // The pages keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
