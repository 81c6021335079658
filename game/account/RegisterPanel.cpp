/*
 * Submits the registration form and, on success, hands the new credentials to LoginPanel and
 * switches to it.
 */
#include "game/account/RegisterPanel.hpp"

#include "game/account/LoginPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void RegisterPanel::OnInit() {
    BindButtons(m_RegisterButton.Get(), [this] { Register().Forget(); });
}

engine::Task<void> RegisterPanel::Register() {
    const std::optional<Form> form = ReadCheckedForm();
    // Without a form nothing is sent.
    if (!form) co_return;
    auto call = Answer(TcbUtil::RegisterAsync(form->mobile, form->captcha, form->password, form->password2));
    const SimpleResponse response = co_await call;
    HintMessagePanel::Info(StringExtensions::Translate(response.msg.value_or("")));
    if (!response.succeed()) co_return;
    // Reached only after a successful reply, so a refused registration leaves the remembered login
    // alone.
    LoginPanel::Remember(form->mobile, form->password);
    ShowLoginPanel();
}

}  // namespace game
