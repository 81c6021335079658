// The battle screen's transmigration panel, shown when a timeline is passed or restarted.
#pragma once

#include <string>
#include <vector>

#include "game/progression/BattleReward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class TransmigrationPanel : public UISubPanelBase {
public:
    // "轮回" for a failure title, else "胜利".
    void SetTitle(bool failureTitle) { m_Title = failureTitle ? "轮回" : "胜利"; }
    void SetBattleRewards(const std::vector<BattleReward>& rewards, bool firstPass) {
        m_BattleRewards = rewards;
        m_IsFirstPass = firstPass;
    }
    const std::string& title() const { return m_Title; }
    const std::vector<BattleReward>& battleRewards() const { return m_BattleRewards; }
    bool isFirstPass() const { return m_IsFirstPass; }

private:
    std::string m_Title;
    std::vector<BattleReward> m_BattleRewards;
    bool m_IsFirstPass = false;
};

}  // namespace game
