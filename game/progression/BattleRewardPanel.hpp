// The battle screen's running-rewards sub-panel, opened by its reward button.
#pragma once

#include <vector>

#include "game/progression/BattleReward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleRewardPanel : public UISubPanelBase {
public:
    // Lists the totals of the executer the panel belongs to as reward cells.
    void RefreshRewards();
    const std::vector<BattleReward>& rewards() const { return m_Rewards; }

private:
    std::vector<BattleReward> m_Rewards;
};

}  // namespace game
