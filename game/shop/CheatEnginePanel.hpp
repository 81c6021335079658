// The privilege hub of the "BT" edition; here only the test of a privilege.
#pragma once

namespace game {

class CheatEnginePanel {
public:
    // Whether the privilege of that type is on; the game data holds no privilege yet, so none is.
    static bool CheckPrerogativeUnlocked(int /*prerogativeType*/) { return false; }
};

}  // namespace game
