// The mall panel; its first tab is the logistics-service page, the other pages come with the shop.
#pragma once

#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class MallPanel : public UIPanelBaseWithExtra {
public:
    void RefreshPackagePage() { Refresh(); }
    void RefreshLogisticsServicePage() { Refresh(); }
    // The pages keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

// The mall's content with its logistics-service page.
void RegisterMallContent();

}  // namespace game
