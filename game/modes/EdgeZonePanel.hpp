// The edge-zone panel: the zone the player entered last, read by the battle screen's wave bar, and the
// zone list a battle refreshes when it hands the screen back.
#pragma once

#include "game/modes/EdgeZoneType.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class EdgeZonePanel : public UIPanelBase {
public:
    static inline EdgeZoneType currentZoneType = EdgeZoneType::极寒区域;
    // Lists the levels of the current zone.
    void RefreshZoneList() { Refresh(); }
    // Makes `zoneType` the current zone and lists its levels.
    void EnterZone(EdgeZoneType zoneType) {
        currentZoneType = zoneType;
        RefreshZoneList();
    }
};

}  // namespace game
