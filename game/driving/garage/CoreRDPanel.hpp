// The garage's core research slots; here the research red dot.
#pragma once

namespace game {

class CoreRDPanel {
public:
    // Some project of the player's slots is finished (its finish time at or before the game clock).
    static bool CheckRedDot();
};

}  // namespace game
