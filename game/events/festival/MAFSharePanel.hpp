// The moon-cake share sub-panel of the festival panel.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MAFSharePanel : public UIPanelBase {
public:
    // A moon cake shared with the player waits to be looked at.
    static bool CheckRedDot();
    // The receive dot and button; they come with the panel's content.
    void RefreshRedDot() {}
};

}  // namespace game
