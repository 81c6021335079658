// The main view, hub of the main scene; its content comes with the main scene.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MainViewPanel : public UIPanelBase {
public:
    // Recomputes every red dot of the main view.
    void RefreshRedDot() { Refresh(); }
    // Refreshes the member-promotion red dot of the main map when the main view exists.
    static void RefreshMemberPromotionRedDot();
};

}  // namespace game
