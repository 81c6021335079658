// The rewards of a box not claimable now, marked received when it was.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ItemSpawner;
class RewardItem;

class ActivityRewardPanel : public UISubPanelBase {
public:
    static constexpr const char* REWARDS = "Window/Rewards";

    void SetRewards(const std::vector<Reward>& rewards, bool hasGot);
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

protected:
    void OnInit() override;

private:
    engine::Ref<ItemSpawner> m_RewardItemSpawner;
    std::vector<RewardItem*> m_RewardItems;
};

}  // namespace game
