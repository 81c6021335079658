// The server-opening leaderboard of a server mission type.
#pragma once

#include "game/events/soa/SOAServerMissionType.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class SOALeaderboardPanel : public UISubPanelBase {
public:
    // The leaderboard's dot of a type; its rule comes with the board.
    static bool CheckRedDot(SOAServerMissionType missionType) {
        (void)missionType;
        return false;
    }
    // The mission type the board shows.
    void SetMissionType(int missionType) { m_MissionType = missionType; }
    int missionType() const { return m_MissionType; }

private:
    int m_MissionType = 0;
};

}  // namespace game
