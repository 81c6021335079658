// The battle screen's result panel of the challenge modes: a result text and its rewards.
#pragma once

#include <string>
#include <vector>

#include "game/data/reward/Reward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ChallengeResultPanel : public UISubPanelBase {
public:
    // No rewards clears the reward cells.
    void SetResult(const std::string& content, const std::vector<Reward>& rewards) {
        m_Content = content;
        m_Rewards = rewards;
    }
    const std::string& content() const { return m_Content; }
    const std::vector<Reward>& rewards() const { return m_Rewards; }

private:
    std::string m_Content;
    std::vector<Reward> m_Rewards;
};

}  // namespace game
