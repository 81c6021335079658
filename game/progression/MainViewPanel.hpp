// The main view, hub of the main scene; its content comes with the main scene.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MainViewPanel : public UIPanelBase {
public:
    // Recomputes every red dot of the main view.
    void RefreshRedDot() { Refresh(); }
};

}  // namespace game
