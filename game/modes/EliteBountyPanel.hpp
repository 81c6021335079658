// The elite bounty panel.
#pragma once

#include "engine/async/Task.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class EliteBountyPanel : public UIPanelBase {
public:
    // Fetches the elite bounty data into the game data.
    static engine::Task<void> FetchDataAsync();
};

}  // namespace game
