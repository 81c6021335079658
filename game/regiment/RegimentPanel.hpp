// The regiment panel.
#pragma once

#include "engine/async/Task.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class RegimentPanel : public UIPanelBase {
public:
    // Fetches the player's regiment and its members.
    static engine::Task<void> FetchRegimentInfoAsync(bool forceFetch);
};

}  // namespace game
