#include "game/account/LoginContent.hpp"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Transform.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/account/LoginPanel.hpp"
#include "game/account/RegisterPanel.hpp"
#include "game/account/ResetPasswordPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// The layout's button bindings, ended with the sub-panel that carries them.
class ClickBindings : public engine::Component {
public:
    std::vector<engine::Subscription> listeners;
};

GameObject* MakeGroup(const std::string& name, GameObject* parent, Vector2 position) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetAnchoredPosition(position);
    go->GetRectTransform()->SetSizeDelta({900, 100});
    return go;
}

engine::Button* LoginContentPlace(engine::Button* button, Vector2 position) {
    button->GetRectTransform()->SetAnchoredPosition(position);
    return button;
}

engine::InputField* PlaceInput(const std::string& name, GameObject* parent, float y) {
    engine::InputField* field = MakeInputField(name, parent);
    field->GetRectTransform()->SetAnchoredPosition({0, y});
    return field;
}

// A sub-panel object, inactive, so that the panel wakes only once its content is set.
template <class T>
GameObject* LoginContentMakeSubPanel(GameObject* controller) {
    GameObject* go = GameObject::CreateUI(PanelName<T>(), controller);
    go->GetRectTransform()->StretchToParent();
    go->SetActive(false);
    return go;
}

void Bind(GameObject* panel, engine::Button* button, std::function<void()> action) {
    auto* bindings = panel->GetComponent<ClickBindings>();
    if (!bindings) bindings = panel->AddComponent<ClickBindings>();
    bindings->listeners.push_back(button->onClick.AddListener(std::move(action)));
}

// Hides `from` and shows the login screen's sub-panel T.
template <class T>
void SwitchTo(UISubPanelLimitedBase<AuthPanel>* from) {
    from->Hide();
    if (AuthPanel* auth = from->parentPanel()) auth->ShowSubPanel<T>();
}

void BuildLoginEntryPanel(GameObject* controller) {
    GameObject* go = LoginContentMakeSubPanel<LoginEntryPanel>(controller);
    GameObject* normal = MakeGroup("NormalButtons", go, {0, 150});
    engine::Button* mobile = LoginContentPlace(MakeButton("MobileLoginButton", normal, Tr("账号登录")), {0, 0});
    GameObject* androidWechat = MakeGroup("AndroidWechatButton", go, {0, 50});
    engine::Button* wechat = LoginContentPlace(MakeButton("WechatLoginButton", androidWechat, Tr("微信登录")), {0, 0});
    GameObject* iosWechat = MakeGroup("IOSWechatButton", go, {0, -50});
    iosWechat->SetActive(false);
    engine::Button* iosWechatButton = LoginContentPlace(MakeButton("WechatLoginButton", iosWechat, Tr("微信登录")), {0, 0});
    GameObject* ios = MakeGroup("IOSButtons", go, {0, -150});
    engine::Button* apple = LoginContentPlace(MakeButton("AppleLoginButton", ios, Tr("Apple登录")), {0, 0});
    GameObject* zirv = MakeGroup("ZirvButtons", go, {0, -250});
    engine::Button* zirvLogin = LoginContentPlace(MakeButton("ZirvLoginButton", zirv, Tr("平台登录")), {-150, 0});
    engine::Button* zirvSwitch = LoginContentPlace(MakeButton("ZirvSwitchButton", zirv, Tr("切换账号")), {150, 0});
    GameObject* google = MakeGroup("GooglePlayButtons", go, {0, -350});
    engine::Button* googleButton = LoginContentPlace(MakeButton("GoogleLoginButton", google, Tr("Google登录")), {0, 0});
    GameObject* bt = MakeGroup("BTServerButtons", go, {0, -450});
    bt->SetActive(false);

    auto* panel = go->AddComponent<LoginEntryPanel>();
    panel->m_NormalButtons = normal;
    panel->m_AndroidWechatButton = androidWechat;
    panel->m_IOSWechatButton = iosWechat;
    panel->m_IOSButtons = ios;
    panel->m_ZirvButtons = zirv;
    panel->m_GooglePlayButtons = google;
    panel->m_BTServerButtons = bt;
    panel->m_SignInWithApple = go->AddComponent<SignInWithApple>();
    Bind(go, mobile, [panel] { panel->LoginWithMobile(); });
    Bind(go, wechat, [panel] { panel->LoginWithWechat(); });
    Bind(go, iosWechatButton, [panel] { panel->LoginWithWechat(); });
    Bind(go, apple, [panel] { panel->SignInWithApple(); });
    Bind(go, zirvLogin, [panel] { panel->LoginWithZirv(false); });
    Bind(go, zirvSwitch, [panel] { panel->LoginWithZirv(true); });
    Bind(go, googleButton, [panel] { panel->SignInWithGoogle(); });
}

void BuildLoginPanel(GameObject* controller) {
    GameObject* go = LoginContentMakeSubPanel<LoginPanel>(controller);
    engine::InputField* account = PlaceInput("AccountInput", go, 150);
    engine::InputField* password = PlaceInput("PasswordInput", go, 50);
    password->SetContentType(engine::InputField::ContentType::Password);
    engine::Button* login = LoginContentPlace(MakeButton("LoginButton", go, Tr("登录")), {0, -60});
    engine::Button* back = LoginContentPlace(MakeButton("BackButton", go, Tr("返回")), {-300, -180});
    engine::Button* toRegister = LoginContentPlace(MakeButton("RegisterButton", go, Tr("注册账号")), {0, -180});
    engine::Button* toReset = LoginContentPlace(MakeButton("ResetPasswordButton", go, Tr("忘记密码")), {300, -180});

    auto* panel = go->AddComponent<LoginPanel>();
    panel->m_AccountInput = account;
    panel->m_PasswordInput = password;
    panel->m_LoginButton = login;
    Bind(go, back, [panel] { panel->Back(); });
    // The layout's own ways to the captcha forms; they lead back here.
    Bind(go, toRegister, [panel] { SwitchTo<RegisterPanel>(panel); });
    Bind(go, toReset, [panel] { SwitchTo<ResetPasswordPanel>(panel); });
}

// The four inputs, the captcha button with its two captions, the form button and the way back.
template <class T>
T* BuildCaptchaForm(GameObject* controller, const char* formButtonName, const char* formCaption,
                    engine::Button*& formButton) {
    GameObject* go = LoginContentMakeSubPanel<T>(controller);
    engine::InputField* mobile = PlaceInput("MobileInput", go, 200);
    engine::InputField* captcha = PlaceInput("CaptchaInput", go, 110);
    engine::InputField* password = PlaceInput("PasswordInput", go, 20);
    engine::InputField* password2 = PlaceInput("Password2Input", go, -70);
    password->SetContentType(engine::InputField::ContentType::Password);
    password2->SetContentType(engine::InputField::ContentType::Password);
    engine::Button* request = LoginContentPlace(MakeButton("RequestCaptchaButton", go, Tr("获取验证码")), {320, 110});
    GameObject* requestLabel = request->GetGameObject()->Find("Label");
    engine::Text* timer = MakeLabel("TimerLabel", request->GetGameObject(), "");
    formButton = LoginContentPlace(MakeButton(formButtonName, go, Tr(formCaption)), {0, -180});
    engine::Button* back = LoginContentPlace(MakeButton("BackButton", go, Tr("返回")), {-300, -180});

    auto* panel = go->AddComponent<T>();
    panel->m_MobileInput = mobile;
    panel->m_CaptchaInput = captcha;
    panel->m_PasswordInput = password;
    panel->m_Password2Input = password2;
    panel->m_RequestCaptchaButton = request;
    panel->m_RequestLabel = requestLabel;
    panel->m_TimerLabel = timer;
    Bind(go, back, [panel] { SwitchTo<LoginPanel>(panel); });
    return panel;
}

}  // namespace

void BuildLoginSubPanels(GameObject* controller) {
    BuildLoginEntryPanel(controller);
    BuildLoginPanel(controller);
    engine::Button* button = nullptr;
    BuildCaptchaForm<RegisterPanel>(controller, "RegisterButton", "注册", button)->m_RegisterButton = button;
    BuildCaptchaForm<ResetPasswordPanel>(controller, "ResetButton", "重置密码", button)->m_ResetButton = button;
}

}  // namespace game
