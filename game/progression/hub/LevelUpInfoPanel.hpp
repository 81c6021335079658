// The pop-up of what the commander's next level brings, opened from the commander's profile. At the
// level cap, or when the table holds no row for the next level, it says "已达最大等级" and closes.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class RewardItem;

class LevelUpInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    // The cells of the next level's rewards, in order (empty until the cell template has loaded).
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

    engine::Ref<PrefabSpawner> m_RewardItemSpawner;  // the content's "Window/RewardItems"

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Task<void> LoadCellTemplateAsync();
    // One cell per reward of the next level's row.
    void FillRewards();

    std::vector<RewardItem*> m_RewardItems;
    int m_NextLevel = 0;  // the level whose rewards are shown
    bool m_TemplateLoaded = false;
};

// Registers the pop-up's tree.
void RegisterLevelUpInfoContent();

}  // namespace game
