// The battle screen's win panel: the wave's battle rewards (and first-pass rewards) or a plain list.
#pragma once

#include <vector>

#include "game/data/reward/Reward.hpp"
#include "game/progression/BattleReward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class WinPanel : public UISubPanelBase {
public:
    void SetBattleRewards(const std::vector<BattleReward>& rewards, bool firstPass) {
        m_BattleRewards = rewards;
        m_IsFirstPass = firstPass;
        m_Rewards.clear();
    }
    // Shows only the plain reward block; the first-pass and battle-reward blocks are hidden.
    void SetRewards(const std::vector<Reward>& rewards) {
        m_Rewards = rewards;
        m_BattleRewards.clear();
        m_IsFirstPass = false;
    }
    const std::vector<BattleReward>& battleRewards() const { return m_BattleRewards; }
    const std::vector<Reward>& rewards() const { return m_Rewards; }
    bool isFirstPass() const { return m_IsFirstPass; }

private:
    std::vector<BattleReward> m_BattleRewards;
    std::vector<Reward> m_Rewards;
    bool m_IsFirstPass = false;
};

}  // namespace game
