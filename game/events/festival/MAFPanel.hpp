// The mid-autumn festival panel: the moon-cake items battles count and the festival's red dot.
#pragma once

#include <algorithm>
#include <array>

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MAFPanel : public UIPanelBase {
public:
    static constexpr std::array<int, 5> MOON_CAKE_IDS{409031, 409032, 409033, 409034, 409035};
    static bool IsMoonCake(int itemId) {
        return std::find(MOON_CAKE_IDS.begin(), MOON_CAKE_IDS.end(), itemId) != MOON_CAKE_IDS.end();
    }
    // The festival runs and a shared moon cake waits.
    static bool CheckRedDot();
    // The share tab's dot; the tab comes with the share panel's content.
    void RefreshRedDot() {}
};

}  // namespace game
