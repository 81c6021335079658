// The main view, hub of the main scene; its content comes with the main scene.
#pragma once

#include <string>

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MainViewPanel : public UIPanelBase {
public:
    // Recomputes every red dot of the main view.
    void RefreshRedDot() { Refresh(); }
    // Refreshes the member-promotion red dot of the main map when the main view exists.
    static void RefreshMemberPromotionRedDot();
    // Opens a panel of the main view by class name through the panel manager, without waiting;
    // nothing when no main view exists or the name is empty.
    static void SwitchToPage(const std::string& attachedPanelName);
};

}  // namespace game
