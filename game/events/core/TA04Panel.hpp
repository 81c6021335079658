// The panel of event TA04.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TA04Panel : public UIPanelBase {
public:
    static constexpr int DIMENSION_CRISTAL = 409039;  // the event's currency
    static constexpr int CHARACTER_ID = 11001;        // the featured member
    // The red dot of the whole event; its sign-in and mission pages bring their tests with their tables.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
