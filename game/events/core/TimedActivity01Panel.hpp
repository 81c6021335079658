// The panel of timed activity 01; a battle of the activity switches it off while it is shown.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TimedActivity01Panel : public UIPanelBase {
public:
    static constexpr int HELP_POINT = 409018;  // the activity's currency
    static constexpr int FLORAL_LEAF_BADGE = 409019;
    // The red dot of the whole event; its sign-in and mission pages bring their tests with their tables.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
