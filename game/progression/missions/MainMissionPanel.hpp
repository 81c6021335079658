// The current main mission with its progress and rewards; its button leads to the mission's feature
// or claims the finished mission. With the chain ended it hides.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class ItemSpawner;
class RewardItem;

class MainMissionPanel : public UIPanelBase {
public:
    static constexpr const char* DESCRIPTION_LABEL = "Window/DescriptionLabel";
    static constexpr const char* PROGRESS_LABEL = "Window/ProgressLabel";
    static constexpr const char* STATE_BUTTON = "Window/StateBtn";
    static constexpr const char* REWARDS = "Window/Rewards";
    static constexpr const char* GOTO_SPRITE = "MainMission_Goto";
    static constexpr const char* CLAIM_SPRITE = "MainMission_Claim";

    engine::Task<void> OnStateButtonAsync();

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    engine::Ref<engine::Text> m_DescriptionLabel;
    engine::Ref<engine::Text> m_ProgressLabel;
    engine::Ref<engine::Button> m_StateBtn;
    engine::Ref<engine::Image> m_StateBtnImg;
    engine::Ref<engine::Text> m_StateBtnLabel;
    engine::Ref<ItemSpawner> m_RewardItemSpawner;
    std::vector<RewardItem*> m_RewardItems;
    engine::Subscription m_Click;
};

}  // namespace game
