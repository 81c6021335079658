// The confirmation of a career star purchase: the star change and what the next star gives; its
// confirm button runs the buyer's action, then closes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/Career.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class CombatLabPanel;
struct CareerRarityConfig;

class CareerRarityLevelupConfirmPanel : public UISubPanelLimitedBase<CombatLabPanel> {
public:
    // Fills the confirmation for a career and keeps the action to run on confirm.
    void SetPanelData(Career career, std::function<void()> confirmCallback);
    void RefreshPanel();

    // Layout.
    engine::Ref<engine::Image> m_CareerIcon;
    engine::Ref<engine::Text> m_LevelChangeText;
    engine::Ref<engine::Text> m_NewAdditionText;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_CancelButton;

protected:
    void OnInit() override;

private:
    void OnConfirm();

    Career m_CurrentCareer = Career::突击兵;
    std::function<void()> m_ConfirmCallback;
    std::vector<std::shared_ptr<CareerRarityConfig>> m_CareerRarityConfig;  // its own copy, read at init
    engine::Subscription m_ConfirmListener, m_CancelListener;
};

}  // namespace game
