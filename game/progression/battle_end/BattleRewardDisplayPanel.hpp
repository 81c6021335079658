// A pop-up that lists a granted list of battle rewards.
#pragma once

#include <vector>

#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleRewardItem;

class BattleRewardDisplayPanel : public UIPanelBase {
public:
    // One cell per reward, in order.
    BattleRewardDisplayPanel* SetRewards(const std::vector<BattleReward>& rewards);
    const std::vector<BattleRewardItem*>& rewardItems() const { return m_RewardItems; }

private:
    std::vector<BattleRewardItem*> m_RewardItems;
};

// The display and retrieval pop-ups' trees.
void RegisterBattleRewardPopupContent();

}  // namespace game
