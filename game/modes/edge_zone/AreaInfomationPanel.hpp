// The edge-zone page's sub-panels: the rewards of one area, the challenge detail a record item
// opens, and that record item.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RewardItem;

class AreaInfomationPanel : public UISubPanelBase {
public:
    static constexpr const char* REWARD_ROOT = "Window/Rewards";
    // The rewards of the area in `currentZoneType`, one reward cell each, in order.
    AreaInfomationPanel* SetData(const ColdAreaCellData& data);
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

private:
    std::vector<RewardItem*> m_RewardItems;
};

class AreaChallengeDetailPanel : public UISubPanelBase {};

class AreaRecordItem : public engine::Component {
protected:
    void Awake() override;

private:
    engine::Subscription m_Click;
};

}  // namespace game
