// The server-opening activity's server missions: the whole server's top progress.
#pragma once

#include "engine/async/Task.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class SOAServerRewardPage : public UIPageBase {
public:
    // The server-opening activity's top progress.
    static engine::Task<void> FetchTopProgressAsync();
    // The tab's dot; its rule comes with the page's missions.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
