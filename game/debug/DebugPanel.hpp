// The administrator console. It only opens the tools: the backend checks the caller's right on
// every administrator command.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class DebugPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Top; }
    // Opened at the entry, it stays through the change to "Main".
    bool DontDestroyOnClean() const override { return true; }
};

}  // namespace game
