// The invitation to rate the game in the app store, which pays badges once the player comes back.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class RatingPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    void OnConfirmButtonClick();
    // Claims the rating reward.
    engine::Task<void> ReceivedReward();

    bool isConfirm() const { return m_IsConfirm; }

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Ref<engine::Button> m_ConfirmButton;
    bool m_IsConfirm = false;  // confirm pressed since the panel was last shown
    engine::Subscription m_ConfirmListener;
    engine::Subscription m_CloseListener;
    engine::Subscription m_ResumeListener;  // from the first confirm on, also while hidden
};

// Registers the panel's object tree under its class name.
void RegisterRatingPanelContent();

}  // namespace game
