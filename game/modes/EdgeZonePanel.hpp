// The edge-zone panel: the zone the player entered last, read by the battle screen's wave bar.
#pragma once

#include "game/modes/EdgeZoneType.hpp"

namespace game {

class EdgeZonePanel {
public:
    static inline EdgeZoneType currentZoneType = EdgeZoneType::极寒区域;
};

}  // namespace game
