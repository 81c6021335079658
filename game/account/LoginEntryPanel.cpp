#include "game/account/LoginEntryPanel.hpp"

#include <exception>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/account/LoginPanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/Morvane.hpp"
#include "game/net/sdk/WechatUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"

namespace game {

namespace {
void LoginEntryPanelSetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void LoginEntryPanel::OnInit() {
    LoginEntryPanelSetActive(m_IOSButtons, false);
    LoginEntryPanelSetActive(m_GooglePlayButtons, false);
    LoginEntryPanelSetActive(m_NormalButtons, true);
    LoginEntryPanelSetActive(m_AndroidWechatButton, true);
}

void LoginEntryPanel::OnShow() {
    if (AuthPanel* auth = parentPanel()) auth->SetMainContentActive(false);
    // The platform's way is offered only where its SDK runs: elsewhere its buttons would fail.
    LoginEntryPanelSetActive(m_ZirvButtons, MZirv::Operate::Morvane::IsInitialized());
}

void LoginEntryPanel::LoginWithMobile() {
    if (AuthPanel* auth = parentPanel()) auth->ShowSubPanel<LoginPanel>();
    Hide();
}

void LoginEntryPanel::LoginWithWechat() { LoginWithWechatAsync().Forget(); }
void LoginEntryPanel::SignInWithApple() { SignInWithAppleAsync().Forget(); }
void LoginEntryPanel::LoginWithZirv(bool switchAccount) { LoginWithZirvAsync(switchAccount).Forget(); }

engine::Task<void> LoginEntryPanel::LoginWithWechatAsync() {
    UIBlocker::Active(StringExtensions::Translate(LOGGING_IN_HINT), BLOCKER_ALPHA, BLOCKER_TIMEOUT);
    auto request = WechatUtil::SendLoginRequestAsync();
    auto [ok, text] = co_await request;
    UIBlocker::Deactive();
    Hide();
    if (!ok) {
        ShowLoginError(StringExtensions::Translate(text.empty() ? LOGIN_FAILED_HINT : text));
        co_return;
    }
    auto login = TcbUtil::LoginWithWechatAsync(text);
    FinishLogin(co_await login);
}

engine::Task<void> LoginEntryPanel::SignInWithAppleAsync() {
    UIBlocker::Active(StringExtensions::Translate(LOGGING_IN_HINT), BLOCKER_ALPHA, BLOCKER_TIMEOUT);
    m_AppleLoginCompleted = false;
    m_AppleLoginError.clear();
    if (game::SignInWithApple* apple = m_SignInWithApple.Get()) {
        // The panel may be gone when the platform answers.
        apple->Login([this, life = Life()](const game::SignInWithApple::CallbackArgs& args) {
            if (!life.Ended()) OnAppleLogin(args);
        });
    } else {
        OnAppleLogin({{}, "no Apple sign-in component"});
    }
    while (!m_AppleLoginCompleted) co_await engine::NextFrameAsync();
    UIBlocker::Deactive();
    Hide();
    if (!m_AppleLoginError.empty()) {
        ShowLoginError(m_AppleLoginError);
        co_return;
    }
    auto login = TcbUtil::LoginWithAppleAsync(engine::json::ToJson(m_UserInfo, JsonDefaults::Settings()));
    FinishLogin(co_await login);
}

void LoginEntryPanel::OnAppleLogin(const game::SignInWithApple::CallbackArgs& args) {
    if (!args.error.empty()) {
        engine::Log::Error("Apple登录失败：" + args.error);
        m_AppleLoginError = StringExtensions::Translate(LOGIN_FAILED_HINT);
    } else {
        m_UserInfo = args.userInfo;
    }
    m_AppleLoginCompleted = true;
}

engine::Task<void> LoginEntryPanel::LoginWithZirvAsync(bool switchAccount) {
    SetZirvButtonsInput(false);
    m_ZirvButtonsUnlock =
        engine::Timer::Once(engine::TimeKind::Scaled, ZIRV_BUTTONS_LOCK_SECONDS, [this] { SetZirvButtonsInput(true); });
    MZirv::Operate::Morvane::LoginResult platform;
    try {
        auto login = MZirv::Operate::Morvane::LoginAsync(switchAccount);
        platform = co_await login;
    } catch (const std::exception& e) {
        // An SDK that is missing or not started answers as a refusal without a code.
        engine::Log::Error(std::string("平台登录失败：") + e.what());
        platform = {};
    }
    if (!platform.ok) {
        std::string error = StringExtensions::Translate(LOGIN_FAILED_HINT);
        if (platform.code != 0) error += "：" + platform.message;
        ShowLoginError(error);
        co_return;
    }
    Hide();
    std::string uid, state;
    try {
        uid = platform.user.uid();
        state = platform.user.state();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("平台账号读取失败：") + e.what());
    }
    // An empty uid is refused by the account service with its own message.
    auto login = TcbUtil::LoginWithZirvAsync(uid, state);
    FinishLogin(co_await login);
}

void LoginEntryPanel::FinishLogin(const SimpleResponse& response) {
    AuthPanel* auth = parentPanel();
    if (response.succeed()) {
        if (auth) auth->OnLoginSucceed();
        return;
    }
    const std::string message = response.msg.value_or("");
    if (message == AuthPanel::VERSION_MISMATCH_HINT) {
        if (auth) auth->ShowUpdateHint();
        return;
    }
    ShowLoginError(message.empty() ? message : StringExtensions::Translate(message));
}

void LoginEntryPanel::ShowLoginError(const std::string& error) {
    if (!error.empty()) HintMessagePanel::Error(error);
    Show();
}

void LoginEntryPanel::SetZirvButtonsInput(bool on) {
    engine::GameObject* buttons = m_ZirvButtons.Get();
    if (!buttons) return;
    auto* group = buttons->GetComponent<engine::CanvasGroup>();
    if (!group) group = buttons->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(on);
}

}  // namespace game
