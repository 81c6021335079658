// The panel of the server-opening activity.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class SOAPanel : public UIPanelBase {
public:
    // The red dot of the whole event; the hire project and server mission pages bring their tests
    // with their tables.
    static bool CheckRedDot() { return false; }
    // The tab red dots; the tabs come with their pages.
    void RefreshRedDot() {}
};

}  // namespace game
