// The travel platform of event TA03; here the map chosen and the maps' time limits the drive reads.
#pragma once

#include <memory>
#include <vector>

#include "game/events/travel/TA03TravelRewardConfig.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class TA03TravelPlatformPanel : public UIPanelBase {
public:
    // The 1-based travel map chosen by the player.
    static inline int currentMapId = 1;
    // Seconds per map, by 0-based index; the platform's table fills it.
    static inline std::vector<float> mapLimitedSeconds{180, 180, 180};
    // The map's time limit; 0 for an index outside the table.
    static float GetMapLimitedSeconds(int mapIndex) {
        return mapIndex >= 0 && mapIndex < static_cast<int>(mapLimitedSeconds.size())
                   ? mapLimitedSeconds[static_cast<std::size_t>(mapIndex)]
                   : 0.0f;
    }
    // The travel maps' treasure box rows; the platform's table fills it.
    static inline std::vector<std::shared_ptr<TA03TravelRewardConfig>> rewardConfigs;
    // The row of box `index` on travel map `mapId`; null when there is none.
    static std::shared_ptr<TA03TravelRewardConfig> GetRewardConfig(int mapId, int index) {
        for (const auto& row : rewardConfigs)
            if (row && row->eventId == mapId && row->index == index) return row;
        return nullptr;
    }
};

}  // namespace game
