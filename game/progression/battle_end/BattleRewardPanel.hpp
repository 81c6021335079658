// The battle screen's running-loot sub-panel, opened by its reward button: the owning controller's
// totals as cells, and quit, which leaves the battle and so claims them.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleExecuter;
class BattleRewardItem;

class BattleRewardPanel : public UISubPanelBase {
public:
    // Lists the totals of the controller the panel belongs to; nothing while none was found.
    void RefreshRewards();
    const std::vector<BattleReward>& rewards() const { return m_Rewards; }
    const std::vector<BattleRewardItem*>& rewardItems() const { return m_RewardItems; }

    static BattleRewardPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::Button> m_QuitButton;
    engine::Ref<engine::GameObject> m_RewardRoot;

protected:
    void OnInit() override;
    void OnShow() override { RefreshRewards(); }

private:
    engine::Ref<BattleExecuter> m_BattleExecuter;
    std::vector<BattleReward> m_Rewards;
    std::vector<BattleRewardItem*> m_RewardItems;
    engine::Subscription m_QuitClick;
};

}  // namespace game
