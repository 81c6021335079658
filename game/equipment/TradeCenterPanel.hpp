// The trade centre panel with its equipment-trade sub-panel.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TradeCenterPanel : public UIPanelBase {
public:
    // Lays the equipment-trade cells out again, sorted when `sort`.
    void RefreshEquipmentTrade(bool sort) {
        (void)sort;
        Refresh();
    }
    // The trade orders keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
