// The elite bounty panel.
#pragma once

#include <optional>

#include "engine/async/Task.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class EliteBountyPanel : public UIPanelBase {
public:
    // Fetches the elite bounty data into the game data.
    static engine::Task<void> FetchDataAsync();
    // Reports a won bounty battle ("battle" / "eliteBounty" / "finishBattle"): the rewards on
    // success; none after showing the reply's error.
    static engine::Task<std::optional<RewardResponse>> FinishBattle();
};

}  // namespace game
