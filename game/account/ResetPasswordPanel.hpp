// Sets a new password for a mobile number confirmed by an SMS captcha.
#pragma once

#include "game/account/CaptchaFormPanel.hpp"

namespace game {

class ResetPasswordPanel : public CaptchaFormPanel {
public:
    engine::Task<void> ResetPassword();

    engine::Ref<engine::Button> m_ResetButton;  // content

protected:
    void OnInit() override;
};

}  // namespace game
