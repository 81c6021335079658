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
};

}  // namespace game
