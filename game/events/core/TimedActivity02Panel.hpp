// The panel of timed activity 02; a battle of the activity switches it off while it is shown.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TimedActivity02Panel : public UIPanelBase {
public:
    static constexpr int ROSE_ID = 409020;
    static constexpr int ICE_BLOCK_ID = 409021;  // the activity's currency
    static constexpr int WOOD_ID = 409022;       // the bonfire's fuel
    // The red dot of the whole event: so far the bonfire page's; the sign-in and mission pages bring
    // theirs with their tables.
    static bool CheckRedDot();
};

}  // namespace game
