// The amplification panel of the special event: the bonuses the player chose for the event's battles.
#pragma once

namespace game {

struct UnitAttribute;

class AmplificationPanel {
public:
    // Adds the bonus of every amplification chosen in the running special event; the choices come
    // with the event's own panel, so until then none is chosen and nothing is added.
    static void ApplySpecialEventAmplification(UnitAttribute& attribute);
};

}  // namespace game
