// The driving HUD's quit dialog of the detect plan and travel drives: the run's rewards so far; the
// game stands still while it shows. Quitting claims only the crystals not yet claimed.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RewardItem;

class DetectPlanQuitPanel : public UISubPanelBase {
public:
    static constexpr const char* QUIT_BUTTON = "Window/QuitBattleButton";
    static constexpr const char* REWARDS = "Window/Rewards";

    engine::Task<void> QuitAsync();
    const std::vector<engine::Ref<RewardItem>>& rewardItems() const { return m_RewardItems; }

    engine::Ref<engine::GameObject> m_RewardItemSpawner;
    engine::Ref<engine::Button> m_QuitBattleButton;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    std::vector<engine::Ref<RewardItem>> m_RewardItems;
    engine::Subscription m_QuitListener;
    engine::Task<void> m_Quitting;
    bool m_Paused = false;  // paired pause, so a hide without a show leaves the counter alone
};

}  // namespace game
