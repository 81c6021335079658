// The workshop panel; its manufacture page comes with the equipment.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class WorkshopPanel : public UIPanelBase {
public:
    // The manufacture page keeps no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
