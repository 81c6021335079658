// The recruitment panel; its pages come with the roster.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class HirePanel : public UIPanelBase {
public:
    // Hiring, intelligence and limited hiring keep no state here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
