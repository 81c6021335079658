// The friend panel; its lists come with the friends feature.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class FriendPanel : public UIPanelBase {
public:
    // The friend list and the request page keep no state yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
