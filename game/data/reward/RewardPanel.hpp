// The reward popup: one cell per reward; the vehicles among them are granted one after another by
// the car information panel once the popup hides.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class RewardPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    // Shows `rewards` and applies them locally, with the received `items`, as the popup starts to
    // hide; at once when the popup cannot show.
    static engine::Task<void> ShowThenApplyAsync(std::vector<Reward> rewards,
                                                 std::vector<std::shared_ptr<ItemDataBase>> items);

    RewardPanel* SetRewards(std::vector<Reward> rewards);
    RewardPanel* SetTitle(const std::string& title);

    // The shown cells, in reward order (empty until the cell template has loaded).
    std::vector<RewardItem*> cells() const;
    const std::vector<Reward>& carRewards() const { return m_CarRewards; }

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> LoadCellTemplateAsync();
    void SpawnCells();

    engine::Ref<PrefabSpawner> m_CellSpawner;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Subscription m_CloseListener;
    std::vector<engine::Ref<RewardItem>> m_Cells;
    std::vector<Reward> m_Rewards;
    std::vector<Reward> m_CarRewards;  // the vehicles of the current content
    bool m_TemplateLoaded = false;
};

// Registers the panel's and its cell's object trees under their class names.
void RegisterRewardPanelContent();

}  // namespace game
