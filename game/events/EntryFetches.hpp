// The event pages whose data the game entry fetches.
#pragma once

#include "engine/async/Task.hpp"
#include "game/ui/UIPageBase.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class SOAServerRewardPage : public UIPageBase {
public:
    // The server-opening activity's top progress.
    static engine::Task<void> FetchTopProgressAsync();
};

class ActivityCenterPanel : public UIPanelBase {
public:
    // The activity centre's game type and store indexes.
    static engine::Task<void> FetchGameTypeAsync();
};

}  // namespace game
