// The server-opening activity's server missions: the whole server's top progress.
#pragma once

#include <cstdint>

#include "engine/async/Task.hpp"
#include "game/events/soa/SOAServerMissionType.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class SOAServerRewardPage : public UIPageBase {
public:
    // The server-opening activity's top progress.
    static engine::Task<void> FetchTopProgressAsync();
    // The tab's dot; its rule comes with the page's missions.
    static bool CheckRedDot() { return false; }
    // The player's own progress of a mission type (全力一击: the best storm damage in millions).
    static std::int64_t GetSelfProgress(SOAServerMissionType missionType);
};

}  // namespace game
