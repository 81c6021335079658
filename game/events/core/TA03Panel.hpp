// The panel of event TA03.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TA03Panel : public UIPanelBase {
public:
    static constexpr int BOTTLE_FOG_ID = 409037;  // the event's currency
    // The red dot of the whole event; its sign-in and mission pages bring their tests with their tables.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
