// The mid-autumn festival panel: the moon-cake items battles count.
#pragma once

#include <algorithm>
#include <array>

namespace game {

class MAFPanel {
public:
    static constexpr std::array<int, 5> MOON_CAKE_IDS{509001, 509002, 509003, 509004, 509005};
    static bool IsMoonCake(int itemId) {
        return std::find(MOON_CAKE_IDS.begin(), MOON_CAKE_IDS.end(), itemId) != MOON_CAKE_IDS.end();
    }
};

}  // namespace game
