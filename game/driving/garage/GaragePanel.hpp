// The garage panel; its pages come with the garage.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class GaragePanel : public UIPanelBase {
public:
    // The refit page keeps no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
