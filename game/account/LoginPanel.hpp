// The account login of the login screen: a mobile number or account name and a password, both
// remembered after a successful login (the password only in the protected credential store).
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class LoginPanel : public UISubPanelLimitedBase<AuthPanel> {
public:
    engine::Task<void> Login();
    // Hides this panel and shows LoginEntryPanel.
    void Back();

    // The remembered account name (a plain preference) and password (sealed).
    static std::string RememberedAccount();
    static std::string RememberedPassword();
    static void Remember(const std::string& account, const std::string& password);

    static constexpr const char* ACCOUNT_KEY = "account";
    static constexpr const char* PASSWORD_KEY = "password";

    // Content, set from the layout.
    engine::Ref<engine::InputField> m_AccountInput;
    engine::Ref<engine::InputField> m_PasswordInput;
    engine::Ref<engine::Button> m_LoginButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Subscription m_LoginListener;
};

}  // namespace game
