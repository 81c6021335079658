// Creates an account for a mobile number confirmed by an SMS captcha, then offers it to LoginPanel.
#pragma once

#include "game/account/CaptchaFormPanel.hpp"

namespace game {

class RegisterPanel : public CaptchaFormPanel {
public:
    engine::Task<void> Register();

    engine::Ref<engine::Button> m_RegisterButton;  // content

protected:
    void OnInit() override;
};

}  // namespace game
