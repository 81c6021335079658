#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/PlayerPrefs.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/account/LoginContent.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/account/LoginPanel.hpp"
#include "game/account/RegisterPanel.hpp"
#include "game/account/ResetPasswordPanel.hpp"
#include "game/app/StartupContent.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/Morvane.hpp"
#include "game/net/sdk/SignInWithApple.hpp"
#include "game/net/sdk/WechatUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/AccountBackend.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/FakeSdks.hpp"
#include "tests/support/World.hpp"

namespace {

using game::AuthPanel;
using game::HintLevel;
using game::LoginEntryPanel;
using game::LoginPanel;
using game::RegisterPanel;
using game::ResetPasswordPanel;
using game::StringExtensions;
using game::TcbUtil;
using testsupport::AccountBackend;
using Hint = std::pair<std::string, HintLevel>;

const char* LOGIN_ACCOUNT_ENV = "account-local";
const char* LOGIN_MOBILE = "13812345678";
const char* LOGIN_PASSWORD = "s3cret-Pass!";

std::string LoginTr(const char* key) { return StringExtensions::Translate(key); }
std::string Empty(const char* field) { return StringExtensions::TranslateAppend(field, {"不能为空"}); }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The login screen's frame around the account sub-panels.
void BuildLoginScreen(engine::GameObject* root) {
    engine::GameObject* window = game::MakeWindow(root, {1000, 1200});
    engine::GameObject::CreateUI("MainContent", window);
    engine::GameObject* controller = engine::GameObject::CreateUI("SubPanels", window);
    controller->GetRectTransform()->StretchToParent();
    game::BuildLoginSubPanels(controller);
    controller->AddComponent<game::UISubPanelController>();
}

class LoginPanelsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TcbUtil::Reset();
        server.AddEnvironment(LOGIN_ACCOUNT_ENV);
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        settings.httpServiceHost = "http://" + server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        engine::Application::SetVersion("1.2.3");
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-42");
        accounts.AddAccount(LOGIN_MOBILE, {"u_mobile", LOGIN_PASSWORD, "", "Avatar01"});
        accounts.AddAccount("player01", {"u_name", LOGIN_PASSWORD, "", "Avatar01"});
        phone.emplace();
        wechat.emplace();
        platform.emplace();

        game::RegisterStartupContent();
        game::RegisterPanelContent<AuthPanel>(BuildLoginScreen);
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        auth = Finish(game::UIManager::ShowAsync<AuthPanel>(false));
        ASSERT_TRUE(auth);
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));  // as the start-up does
    }
    void TearDown() override {
        TcbUtil::Reset();
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }

    template <class T>
    T Finish(const engine::Task<T>& task) {
        if (!testsupport::StepUntil([&] { return task.IsDone(); }, 10)) {
            ADD_FAILURE() << "the task did not finish";
            return T{};
        }
        return task.Result();
    }
    void Finish(const engine::Task<void>& task) {
        if (!testsupport::StepUntil([&] { return task.IsDone(); }, 10)) ADD_FAILURE() << "the task did not finish";
    }
    // Steps until `done`, with the loopback backend answering meanwhile.
    void StepUntil(const std::function<bool()>& done) {
        EXPECT_TRUE(testsupport::StepUntil(done, 10)) << "never happened";
    }
    bool HintShown() {
        auto* panel = game::UIManager::FindPanel<game::HintMessagePanel>();
        if (!panel) return false;
        for (const auto& item : panel->MsgItems())
            if (item && item->GetGameObject()->ActiveSelf()) return true;
        return false;
    }

    template <class T>
    T* Show() {
        T* panel = auth->ShowSubPanel<T>();
        Step();
        return panel;
    }
    template <class T>
    bool Shown() {
        T* panel = auth->FindSubPanel<T>();
        return panel && panel->isShow();
    }
    void Tap(const engine::GameObject* go) {
        auto r = engine::Display::Tap(engine::Display::PathOf(go));
        EXPECT_TRUE(r.ok) << r.message;
    }
    void Tap(const std::string& path) { Tap(engine::Display::Resolve(path)); }
    std::string PanelPath(const std::string& panel) const {
        return engine::Display::PathOf(auth->GetGameObject()) + "/Window/SubPanels/" + panel;
    }

    // The toasts on screen, oldest first; clears them for the next look.
    std::vector<Hint> TakeHints() {
        Step(2);
        std::vector<Hint> hints;
        auto* panel = game::UIManager::FindPanel<game::HintMessagePanel>();
        if (!panel) return hints;
        for (const auto& item : panel->MsgItems()) {
            if (!item || !item->GetGameObject()->ActiveSelf()) continue;
            engine::TextBase* label = item->contentLabel.Get();
            HintLevel level = HintLevel::Warning;
            for (HintLevel l : {HintLevel::Info, HintLevel::Error})
                if (label->GetColor() == panel->GetTextColorByHintLevel(l)) level = l;
            hints.emplace_back(label->GetText(), level);
        }
        RunFor(3);
        return hints;
    }
    static bool UpdateBoxShown() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow();
    }
    // Closes the update box; false when it was not shown.
    bool CloseUpdateBox() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        if (!UpdateBoxShown()) return false;
        box->HideSelf();
        Step(30);
        return true;
    }
    void Type(const engine::Ref<engine::InputField>& field, const std::string& text) { field->SetText(text); }

    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    AccountBackend accounts{server, LOGIN_ACCOUNT_ENV};
    std::optional<testsupport::FakePhone> phone;
    std::optional<testsupport::FakeWechatPlugin> wechat;
    std::optional<testsupport::FakeMorvaneSdk> platform;
    AuthPanel* auth = nullptr;
};

// ---- the account login

TEST_F(LoginPanelsTest, AccountLoginTrimsSendsMobileOrNameAndRemembersTheSealedPassword) {
    struct Case {
        const char* typed;
        const char* sent;
        const char* uid;
    };
    for (const Case& c : {Case{"  13812345678 ", R"("mobile":"13812345678","username":null)", "u_mobile"},
                          Case{"\tplayer01  ", R"("mobile":null,"username":"player01")", "u_name"}}) {
        SCOPED_TRACE(c.typed);
        LoginPanel* panel = Show<LoginPanel>();
        ASSERT_TRUE(panel);
        Type(panel->m_AccountInput, c.typed);
        Type(panel->m_PasswordInput, std::string(" ") + LOGIN_PASSWORD + "  ");
        const std::size_t before = accounts.Params("login").size();
        Finish(panel->Login());
        ASSERT_EQ(accounts.Params("login").size(), before + 1);
        EXPECT_EQ(accounts.Params("login").back(),
                  std::string(R"({"command":"login",)") + c.sent + R"(,"password":")" + LOGIN_PASSWORD + "\"}");
        EXPECT_EQ(TcbUtil::userData.uid, c.uid);
        // The login screen takes over and greets the player.
        EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录中"), HintLevel::Info}, {LoginTr("登录成功"), HintLevel::Info}}));
        EXPECT_FALSE(Shown<LoginPanel>()) << "the login screen takes over";
        engine::Clock::Advance(1);  // past the repeat guard of the record load
    }

    EXPECT_EQ(engine::PlayerPrefs::GetString(LoginPanel::ACCOUNT_KEY), "player01");
    EXPECT_EQ(LoginPanel::RememberedPassword(), LOGIN_PASSWORD);
    EXPECT_EQ(engine::PlayerPrefs::GetString(LoginPanel::PASSWORD_KEY).find(LOGIN_PASSWORD), std::string::npos)
        << "never readable as a plain preference";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFile(entry.path()).find(LOGIN_PASSWORD), std::string::npos) << entry.path();
    }
    EXPECT_FALSE(log.Contains(LOGIN_PASSWORD));

    LoginPanel* again = Show<LoginPanel>();
    EXPECT_EQ(again->m_AccountInput->GetText(), "player01");
    EXPECT_EQ(again->m_PasswordInput->GetText(), LOGIN_PASSWORD);
}

TEST_F(LoginPanelsTest, AccountLoginChecksItsFieldsAndARefusalRemembersNothing) {
    LoginPanel* panel = Show<LoginPanel>();
    EXPECT_EQ(panel->m_AccountInput->GetText(), "") << "nothing remembered yet";
    struct Case {
        const char* account;
        const char* password;
        const char* hint;
    };
    for (const Case& c : {Case{"", LOGIN_PASSWORD, "账号不能为空"}, Case{"   ", LOGIN_PASSWORD, "账号不能为空"},
                          Case{"", "", "账号不能为空"}, Case{LOGIN_MOBILE, " \t", "密码不能为空"}}) {
        Type(panel->m_AccountInput, c.account);
        Type(panel->m_PasswordInput, c.password);
        Finish(panel->Login());
        EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr(c.hint), HintLevel::Info}})) << c.account << "/" << c.password;
    }
    EXPECT_EQ(accounts.CallCount(), 0) << "nothing sent";

    LoginPanel::Remember("old-account", "old-password");
    Type(panel->m_AccountInput, LOGIN_MOBILE);
    Type(panel->m_PasswordInput, "wrong-pass-77");
    Finish(panel->Login());
    EXPECT_EQ(TakeHints(),
              (std::vector<Hint>{{LoginTr("登录中"), HintLevel::Info}, {LoginTr("账号或密码错误"), HintLevel::Error}}));
    EXPECT_TRUE(Shown<LoginPanel>());
    EXPECT_EQ(panel->m_AccountInput->GetText(), LOGIN_MOBILE) << "the inputs stay as typed";
    EXPECT_EQ(panel->m_PasswordInput->GetText(), "wrong-pass-77");
    EXPECT_EQ(LoginPanel::RememberedAccount(), "old-account");
    EXPECT_EQ(LoginPanel::RememberedPassword(), "old-password");
    EXPECT_FALSE(log.Contains("wrong-pass-77"));

    panel->Back();
    Step(30);
    EXPECT_FALSE(Shown<LoginPanel>());
    EXPECT_TRUE(Shown<LoginEntryPanel>());
}

TEST_F(LoginPanelsTest, AVersionMismatchShowsNoErrorHintOnAnyWay) {
    auto mismatches = std::make_shared<std::atomic<int>>(0);
    for (const char* command : {"login", "loginWithWechat", "loginWithZirv"})
        server.Register(
            "account", command,
            [mismatches](const backend::CallContext&) {
                ++*mismatches;
                return std::string(R"({"code":0,"msg":"客户端版本不匹配"})");
            },
            backend::Right::Public);
    phone->Install(game::WechatUtil::WECHAT_PACKAGE);
    game::MZirv::Operate::Morvane::Initialize(phone->activity, "key");

    LoginPanel* login = Show<LoginPanel>();
    Type(login->m_AccountInput, LOGIN_MOBILE);
    Type(login->m_PasswordInput, LOGIN_PASSWORD);
    Finish(login->Login());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录中"), HintLevel::Info}})) << "only the update box";
    EXPECT_TRUE(CloseUpdateBox());

    LoginEntryPanel* entry = Show<LoginEntryPanel>();
    entry->LoginWithWechat();
    Step();
    wechat->Answer(true, "code-1");
    StepUntil([&] { return *mismatches == 2 && UpdateBoxShown(); });
    EXPECT_TRUE(CloseUpdateBox());
    entry->LoginWithZirv(false);
    Step();
    platform->AnswerLogin(true, 0, "zirv-1", "state-1");
    StepUntil([&] { return *mismatches == 3 && UpdateBoxShown(); });
    EXPECT_TRUE(CloseUpdateBox());
    EXPECT_TRUE(TakeHints().empty());
}

// ---- the login ways

TEST_F(LoginPanelsTest, TheEntryShowsTheAndroidGroupsAndOpensTheAccountLogin) {
    LoginEntryPanel* entry = Show<LoginEntryPanel>();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->m_IOSButtons->ActiveSelf());
    EXPECT_FALSE(entry->m_GooglePlayButtons->ActiveSelf());
    EXPECT_TRUE(entry->m_NormalButtons->ActiveSelf());
    EXPECT_TRUE(entry->m_AndroidWechatButton->ActiveSelf());

    Tap(PanelPath("LoginEntryPanel/NormalButtons/MobileLoginButton"));
    Step(30);
    EXPECT_FALSE(Shown<LoginEntryPanel>());
    EXPECT_TRUE(Shown<LoginPanel>());

    // The layout's ways to the captcha forms and back.
    Tap(PanelPath("LoginPanel/RegisterButton"));
    Step(30);
    EXPECT_TRUE(Shown<RegisterPanel>());
    EXPECT_FALSE(Shown<LoginPanel>());
    Tap(PanelPath("RegisterPanel/BackButton"));
    Step(30);
    EXPECT_TRUE(Shown<LoginPanel>());
    Tap(PanelPath("LoginPanel/ResetPasswordButton"));
    Step(30);
    EXPECT_TRUE(Shown<ResetPasswordPanel>());
    Tap(PanelPath("ResetPasswordPanel/BackButton"));
    Step(30);
    EXPECT_TRUE(Shown<LoginPanel>());
    Tap(PanelPath("LoginPanel/BackButton"));
    Step(30);
    EXPECT_TRUE(Shown<LoginEntryPanel>());
}

TEST_F(LoginPanelsTest, WechatWayBlocksInputUntilTheAnswerAndSignsInWithTheCode) {
    phone->Install(game::WechatUtil::WECHAT_PACKAGE);
    Show<LoginEntryPanel>();
    Tap(PanelPath("LoginEntryPanel/AndroidWechatButton/WechatLoginButton"));
    Step(120);
    EXPECT_TRUE(game::UIBlocker::IsBlocking()) << "until WeChat answers";
    EXPECT_TRUE(Shown<LoginEntryPanel>());
    wechat->Answer(true, "auth-77");
    Step();
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    StepUntil([] { return TcbUtil::userData.uid == "wx_auth-77"; });
    EXPECT_EQ(accounts.Params("loginWithWechat"),
              (std::vector<std::string>{R"({"command":"loginWithWechat","code":"auth-77"})"}));
    Step(30);
    EXPECT_FALSE(Shown<LoginEntryPanel>()) << "the login screen takes over";
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录成功"), HintLevel::Info}}))
        << "only the login screen's greeting";
}

TEST_F(LoginPanelsTest, WechatFailuresShowTheirTextOrLoginFailedAndTheEntryAgain) {
    LoginEntryPanel* entry = Show<LoginEntryPanel>();
    entry->LoginWithWechat();
    Step(30);
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("微信未安装"), HintLevel::Error}}));
    EXPECT_TRUE(Shown<LoginEntryPanel>());
    EXPECT_EQ(wechat->requests(), 0);

    phone->Install(game::WechatUtil::WECHAT_PACKAGE);
    entry->LoginWithWechat();
    Step();
    wechat->Answer(false, "");
    Step(30);
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录失败"), HintLevel::Error}}));
    EXPECT_TRUE(Shown<LoginEntryPanel>());
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(accounts.Params("loginWithWechat").empty());
}

TEST_F(LoginPanelsTest, AppleWayWaitsForTheComponentAndSendsTheUserRecordAsJson) {
    std::vector<game::SignInWithApple::Callback> pending;
    game::SignInWithApple::SetProvider([&](game::SignInWithApple::Callback cb) { pending.push_back(std::move(cb)); });
    LoginEntryPanel* entry = Show<LoginEntryPanel>();

    entry->SignInWithApple();
    Step(600);
    EXPECT_TRUE(game::UIBlocker::IsBlocking()) << "no time limit";
    ASSERT_EQ(pending.size(), 1u);
    pending[0]({{}, "user cancelled"});
    Step(30);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录失败"), HintLevel::Error}}));
    EXPECT_TRUE(log.Contains("user cancelled")) << "the error goes to the error log";
    EXPECT_TRUE(Shown<LoginEntryPanel>());

    entry->SignInWithApple();
    Step();
    ASSERT_EQ(pending.size(), 2u);
    pending[1]({{"apple-1", "a@b.c", "Ann", "tok", "", game::UserDetectionStatus::Unknown}, ""});
    StepUntil([&] { return HintShown(); });
    EXPECT_EQ(accounts.Params("loginWithApple"),
              (std::vector<std::string>{R"({"command":"loginWithApple","userInfo":"{\"userId\":\"apple-1\",)"
                                        R"(\"email\":\"a@b.c\",\"displayName\":\"Ann\",\"idToken\":\"tok\",)"
                                        R"(\"error\":\"\",\"userDetectionStatus\":1}"})"}));
    // The local backend answers this route without a ticket: a failure the entry reports.
    auto hints = TakeHints();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].second, HintLevel::Error);
    EXPECT_TRUE(Shown<LoginEntryPanel>());
}

// Where the platform's SDK does not run (nobody initialised it), its login way is not offered.
TEST_F(LoginPanelsTest, PlatformButtonsShowOnlyOnceItsSdkIsInitialized) {
    const std::string group = PanelPath("LoginEntryPanel/ZirvButtons");
    auto* entry = Show<LoginEntryPanel>();
    ASSERT_NE(engine::Display::Resolve(group), nullptr);
    EXPECT_FALSE(engine::Display::Resolve(group)->ActiveSelf());
    EXPECT_EQ(engine::Display::Picture().find("平台登录"), std::string::npos) << engine::Display::Picture();
    entry->GetGameObject()->SetActive(false);
    game::MZirv::Operate::Morvane::Initialize(phone->activity, "key");
    Show<LoginEntryPanel>();
    EXPECT_TRUE(engine::Display::Resolve(group)->ActiveSelf());
    EXPECT_NE(engine::Display::Picture().find("平台登录"), std::string::npos) << engine::Display::Picture();
}

TEST_F(LoginPanelsTest, PlatformWayLocksItsButtonsForTwoSecondsAndSignsInWithTheUser) {
    game::MZirv::Operate::Morvane::Initialize(phone->activity, "key");
    Show<LoginEntryPanel>()->GetGameObject()->SetActive(false);  // shown again now that the SDK runs
    Show<LoginEntryPanel>();
    const std::string button = PanelPath("LoginEntryPanel/ZirvButtons/ZirvLoginButton");
    Tap(button);
    Step(30);
    Tap(button);
    EXPECT_EQ(platform->loginRequests(), 1) << "a second press within 2 s starts nothing";
    platform->AnswerLogin(false, 5);
    Step(2);
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录失败") + "：result 5", HintLevel::Error}}));
    EXPECT_TRUE(Shown<LoginEntryPanel>());

    Tap(button);
    EXPECT_EQ(platform->loginRequests(), 2) << "open again after 2 s of game time";
    platform->AnswerLogin(false, 0);
    Step(2);
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录失败"), HintLevel::Error}}));

    Tap(PanelPath("LoginEntryPanel/ZirvButtons/ZirvSwitchButton"));
    EXPECT_EQ(platform->methods().back(), "switchAccount");
    platform->AnswerLogin(true, 0, "zirv-1", "state-1");
    Step(30);
    EXPECT_FALSE(Shown<LoginEntryPanel>()) << "hidden once the platform has answered";
    StepUntil([] { return TcbUtil::userData.uid == "zirv_zirv-1"; });
    EXPECT_EQ(accounts.Params("loginWithZirv"),
              (std::vector<std::string>{R"({"command":"loginWithZirv","uid":"zirv-1","state":"state-1"})"}));
}

TEST_F(LoginPanelsTest, PlatformWayWithoutAStartedSdkReportsLoginFailed) {
    LoginEntryPanel* entry = Show<LoginEntryPanel>();
    entry->LoginWithZirv(false);
    Step(2);
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("登录失败"), HintLevel::Error}}));
    EXPECT_TRUE(Shown<LoginEntryPanel>());
}

// ---- registration and password reset

TEST_F(LoginPanelsTest, TheCaptchaCountdownIsSharedByBothPanels) {
    RegisterPanel* reg = Show<RegisterPanel>();
    Finish(reg->RequestCaptcha());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{Empty("手机号"), HintLevel::Info}}));
    Type(reg->m_MobileInput, "12012345678");
    Finish(reg->RequestCaptcha());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("手机号码格式错误"), HintLevel::Info}}));
    accounts.RefuseSms("13900000000");
    Type(reg->m_MobileInput, "13900000000");
    Finish(reg->RequestCaptcha());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("短信发送失败"), HintLevel::Info}}));
    EXPECT_EQ(TcbUtil::captchaTimer().Value(), 0) << "no countdown after a failure";
    EXPECT_TRUE(reg->m_RequestCaptchaButton->Interactable());
    EXPECT_TRUE(reg->m_RequestLabel->ActiveSelf());
    EXPECT_FALSE(reg->m_TimerLabel->GetGameObject()->ActiveSelf());

    Type(reg->m_MobileInput, LOGIN_MOBILE);
    Finish(reg->RequestCaptcha());
    EXPECT_EQ(accounts.Params("requestSmsCaptcha").back(), R"({"command":"requestSmsCaptcha","mobile":"13812345678"})");
    EXPECT_FALSE(reg->m_RequestCaptchaButton->Interactable());
    EXPECT_FALSE(reg->m_RequestLabel->ActiveSelf());
    EXPECT_TRUE(reg->m_TimerLabel->GetGameObject()->ActiveSelf());
    const int start = TcbUtil::captchaTimer().Value();
    EXPECT_EQ(start, 30);
    EXPECT_EQ(reg->m_TimerLabel->GetText(), "30秒");
    EXPECT_NE(reg->m_TimerLabel->GetText().find("30"), std::string::npos) << reg->m_TimerLabel->GetText();
    RunFor(10);
    EXPECT_EQ(reg->m_TimerLabel->GetText(), "20秒");
    EXPECT_EQ(TcbUtil::captchaTimer().Value(), 20);

    reg->Hide();
    RunFor(5);
    ResetPasswordPanel* reset = Show<ResetPasswordPanel>();
    EXPECT_EQ(reset->m_TimerLabel->GetText(), "15秒") << "the countdown ran on while the other panel was hidden";
    EXPECT_FALSE(reset->m_RequestCaptchaButton->Interactable());
    RunFor(15.1);
    EXPECT_EQ(TcbUtil::captchaTimer().Value(), 0);
    EXPECT_TRUE(reset->m_RequestCaptchaButton->Interactable());
    EXPECT_TRUE(reset->m_RequestLabel->ActiveSelf());
    EXPECT_FALSE(reset->m_TimerLabel->GetGameObject()->ActiveSelf());
    EXPECT_EQ(reg->m_TimerLabel->GetText(), "20秒") << "a hidden panel holds no subscription";
}

TEST_F(LoginPanelsTest, BothFormsCheckTheirFieldsInOrderBeforeSending) {
    struct Case {
        const char *mobile, *captcha, *password, *password2;
        std::string hint;
    };
    const Case cases[] = {
        {"", "", "", "", Empty("手机号")},      {LOGIN_MOBILE, "", "", "", Empty("验证码")},
        {LOGIN_MOBILE, "1", "", "", Empty("密码")},   {LOGIN_MOBILE, "1", "pw", "", Empty("密码")},
        {LOGIN_MOBILE, "1", "", "pw", Empty("密码")}, {LOGIN_MOBILE, "1", "pw", "pw2", LoginTr("两次输入的密码不一致")},
    };
    RegisterPanel* reg = Show<RegisterPanel>();
    ResetPasswordPanel* reset = Show<ResetPasswordPanel>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        for (game::CaptchaFormPanel* form :
             {static_cast<game::CaptchaFormPanel*>(reg), static_cast<game::CaptchaFormPanel*>(reset)}) {
            Type(form->m_MobileInput, c.mobile);
            Type(form->m_CaptchaInput, c.captcha);
            Type(form->m_PasswordInput, c.password);
            Type(form->m_Password2Input, c.password2);
        }
        Finish(reg->Register());
        Finish(reset->ResetPassword());
        EXPECT_EQ(TakeHints(), (std::vector<Hint>{{c.hint, HintLevel::Info}, {c.hint, HintLevel::Info}}));
    }
    EXPECT_EQ(accounts.CallCount(), 0);
}

TEST_F(LoginPanelsTest, RegistrationSendsTheInputsAsTypedAndOffersThemToTheLogin) {
    RegisterPanel* reg = Show<RegisterPanel>();
    Type(reg->m_MobileInput, LOGIN_MOBILE);
    Type(reg->m_CaptchaInput, "000000");
    Type(reg->m_PasswordInput, " new pass ");
    Type(reg->m_Password2Input, " new pass ");
    Finish(reg->Register());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("验证码错误"), HintLevel::Info}}));
    EXPECT_TRUE(Shown<RegisterPanel>());
    EXPECT_EQ(LoginPanel::RememberedAccount(), "") << "nothing remembered";

    Type(reg->m_CaptchaInput, AccountBackend::CAPTCHA);
    Finish(reg->Register());
    EXPECT_EQ(accounts.Params("register").back(),
              std::string(R"({"command":"register","mobile":"13812345678","captcha":")") + AccountBackend::CAPTCHA +
                  R"(","password":" new pass ","password2":" new pass "})");
    Step(30);
    EXPECT_FALSE(Shown<RegisterPanel>());
    ASSERT_TRUE(Shown<LoginPanel>());
    LoginPanel* login = auth->FindSubPanel<LoginPanel>();
    EXPECT_EQ(login->m_AccountInput->GetText(), LOGIN_MOBILE);
    EXPECT_EQ(login->m_PasswordInput->GetText(), " new pass ");
    EXPECT_EQ(engine::PlayerPrefs::GetString(LoginPanel::PASSWORD_KEY).find("new pass"), std::string::npos);
    EXPECT_FALSE(log.Contains(" new pass "));

    Type(reg->m_MobileInput, " 13812345678");  // the service checks the number as typed
    Show<RegisterPanel>();
    Type(reg->m_MobileInput, " 13812345678");
    Finish(reg->Register());
    EXPECT_EQ(TakeHints().back(), (Hint{LoginTr("手机号码格式错误"), HintLevel::Info}));
}

TEST_F(LoginPanelsTest, PasswordResetSendsNoOldPasswordAndRemembersNothing) {
    ResetPasswordPanel* reset = Show<ResetPasswordPanel>();
    Type(reset->m_MobileInput, " 13812345678 ");
    Type(reset->m_CaptchaInput, "000000");
    Type(reset->m_PasswordInput, "fresh-pw");
    Type(reset->m_Password2Input, "fresh-pw");
    Finish(reset->ResetPassword());
    EXPECT_EQ(TakeHints(), (std::vector<Hint>{{LoginTr("验证码错误"), HintLevel::Error}}));
    EXPECT_TRUE(Shown<ResetPasswordPanel>());

    Type(reset->m_CaptchaInput, AccountBackend::CAPTCHA);
    Finish(reset->ResetPassword());
    EXPECT_EQ(accounts.Params("modifyPassword").back(),
              std::string(R"({"command":"modifyPassword","mobile":" 13812345678 ","captcha":")") +
                  AccountBackend::CAPTCHA + R"(","oldPassword":null,"newPassword":"fresh-pw"})");
    Step(30);
    EXPECT_FALSE(Shown<ResetPasswordPanel>());
    EXPECT_TRUE(Shown<LoginPanel>());
    EXPECT_EQ(LoginPanel::RememberedAccount(), "");
    EXPECT_EQ(LoginPanel::RememberedPassword(), "");
}

}  // namespace
