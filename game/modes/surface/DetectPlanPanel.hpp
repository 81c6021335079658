// The detect plan's sub-panel of the surface-detection panel: one entry per difficulty with its run
// and mop-up, the detector count; and the claim of a drive's reward rows.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/modes/surface/DetectPlanConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class DetectPlanItem;
class RewardItem;

class DetectPlanPanel : public UISubPanelBase {
public:
    static constexpr const char* DETECTOR_COUNT_LABEL = "DetectorCountLabel";
    static constexpr const char* ITEMS = "Items";

    // The three tables, each loaded on first use and kept.
    static const ConfigList<DetectPlanConfig>& detectPlanConfigs();
    static const ConfigList<DetectPlanRewardConfig>& detectPlanRewardConfigs();
    static const ConfigList<DetectPlanMopUpRewardConfig>& detectPlanMopUpRewardConfigs();

    // Claims the next reward row of the running drive, with the reward panel when asked; a refused
    // claim changes nothing.
    static engine::Task<void> ReceiveRewardsAsync(bool showRewardPanel);
    // Shows one reward cell per reward under `root`, the earlier cells going.
    static void FillRewardCells(engine::GameObject* root, const std::vector<Reward>& rewards,
                                std::vector<engine::Ref<RewardItem>>& cells);

    // The detector count and every entry.
    void Refresh();
    const std::vector<engine::Ref<DetectPlanItem>>& items() const { return m_DetectPlanItems; }

    engine::Ref<engine::Text> m_DetectorCountLabel;
    engine::Ref<engine::GameObject> m_ItemSpawner;  // the entries' parent

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<engine::Ref<DetectPlanItem>> m_DetectPlanItems;
};

}  // namespace game
