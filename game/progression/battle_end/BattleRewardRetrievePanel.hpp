// The login-time pop-up of the battle rewards the server still holds: shown when the loaded game
// data lists some, it claims them however it is closed.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleRewardItem;

class BattleRewardRetrievePanel : public UIPanelBase {
public:
    // Battle rewards wait to be received.
    static bool CheckNeedPopup();
    const std::vector<BattleRewardItem*>& rewardItems() const { return m_RewardItems; }
    // The claim of the latest hiding, for a caller that waits for it.
    engine::Task<void>& claimTask() { return m_Claim; }

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> ClaimAsync();

    std::vector<BattleRewardItem*> m_RewardItems;
    engine::Subscription m_ReceiveClick;
    engine::Task<void> m_Claim;
};

}  // namespace game
