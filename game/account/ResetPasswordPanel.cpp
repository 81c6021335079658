/*
 * Submits the reset form as a password change without the old password, and returns to the login
 * screen on success.
 */
#include "game/account/ResetPasswordPanel.hpp"

#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void ResetPasswordPanel::OnInit() {
    BindButtons(m_ResetButton.Get(), [this] { ResetPassword().Forget(); });
}

engine::Task<void> ResetPasswordPanel::ResetPassword() {
    const std::optional<Form> form = ReadCheckedForm();
    if (!form) co_return;
    // The reset screen knows no old password.
    auto call = Answer(TcbUtil::ModifyPassword(form->mobile, form->captcha, std::nullopt, form->password));
    const SimpleResponse response = co_await call;
    const std::string message = StringExtensions::Translate(response.msg.value_or(""));
    if (!response.succeed()) {
        // A failure ends before ShowLoginPanel, which leaves the player on this form to correct it
        // and send again.
        HintMessagePanel::Error(message);
        co_return;
    }
    HintMessagePanel::Info(message);
    ShowLoginPanel();
}

}  // namespace game
