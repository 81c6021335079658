/*
 * Takes a copy of the totals from the battle executer above the panel, or an empty list without
 * one.
 */
#include "game/progression/BattleRewardPanel.hpp"

#include "game/battle/BattleExecuter.hpp"

namespace game {

void BattleRewardPanel::RefreshRewards() {
    const BattleExecuter* executer = GetGameObject()->GetComponentInParent<BattleExecuter>();
    m_Rewards = executer ? executer->totalRewards : std::vector<BattleReward>{};
}

}  // namespace game
