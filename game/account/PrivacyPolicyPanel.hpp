// The privacy-policy sub-panel of the login screen: confirming it marks the policy viewed and agreed.
#pragma once

#include "engine/ui/Selectable.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class PrivacyPolicyPanel : public UISubPanelLimitedBase<AuthPanel> {
public:
    void OnConfirmButtonClick();

    // The sub-panel's object tree under `parent`, inactive, for the login screen's layout.
    static PrivacyPolicyPanel* Create(engine::GameObject* parent);

protected:
    void OnInit() override;

private:
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Subscription m_ConfirmListener;
};

}  // namespace game
