// The commander manual; shown on a first start, it runs the first-start mode that leads on from
// the login screen.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class CommanderManualPanel : public UIPanelBase {
public:
    // The novice guide is not skipped and the forced guide has not begun.
    static bool isFirstStartGame();
};

}  // namespace game
