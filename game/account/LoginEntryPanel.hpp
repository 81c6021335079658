// The login ways of the login screen: account and password (it opens LoginPanel), WeChat, Apple and
// the edition platform's account. Each way ends in AuthPanel's login success, its update box on a
// version mismatch, or an error hint with this panel shown again.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/net/sdk/SignInWithApple.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class LoginEntryPanel : public UISubPanelLimitedBase<AuthPanel> {
public:
    // Shows LoginPanel and hides this panel.
    void LoginWithMobile();
    // The login ways run detached from the button that starts them.
    void LoginWithWechat();
    void SignInWithApple();
    void LoginWithZirv(bool switchAccount);
    // No behaviour in this edition.
    void SignInWithGoogle() {}
    void SignInAsVisitor() {}
    void LoginWithQuick() {}
    // The Apple component's callback.
    void OnAppleLogin(const game::SignInWithApple::CallbackArgs& args);

    static constexpr const char* LOGGING_IN_HINT = "登录中";
    static constexpr const char* LOGIN_FAILED_HINT = "登录失败";
    static constexpr float BLOCKER_ALPHA = 0.5f;
    static constexpr float BLOCKER_TIMEOUT = 1.0f;
    static constexpr float ZIRV_BUTTONS_LOCK_SECONDS = 2.0f;  // scaled time

    // Content, set from the layout.
    engine::Ref<engine::GameObject> m_IOSButtons;           // hidden at initialisation
    engine::Ref<engine::GameObject> m_NormalButtons;        // the account-and-password way; shown
    engine::Ref<engine::GameObject> m_IOSWechatButton;      // left as laid out
    engine::Ref<engine::GameObject> m_ZirvButtons;          // paused during a platform login
    engine::Ref<engine::GameObject> m_AndroidWechatButton;  // shown at initialisation
    engine::Ref<engine::GameObject> m_GooglePlayButtons;    // hidden at initialisation
    engine::Ref<engine::GameObject> m_BTServerButtons;      // left as laid out
    engine::Ref<game::SignInWithApple> m_SignInWithApple;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> LoginWithWechatAsync();
    engine::Task<void> SignInWithAppleAsync();
    engine::Task<void> LoginWithZirvAsync(bool switchAccount);
    // What every way does once the account service answered.
    void FinishLogin(const SimpleResponse& response);
    // A non-empty error as an error hint, then this panel again.
    void ShowLoginError(const std::string& error);
    void SetZirvButtonsInput(bool on);

    bool m_AppleLoginCompleted = false;  // the only hand-over between the callback and the waiting login
    std::string m_AppleLoginError;
    AppleUserInfo m_UserInfo;  // of the last successful Apple sign-in
    engine::Disposable m_ZirvButtonsUnlock;
};

}  // namespace game
