// The game entry from process start to the scene "Main" against the local backend with the
// fixture data of assets/Backend, its variants, and the server picker's selection rules.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/EntryService.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/android/AndroidJava.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "engine/content/RemoteCatalog.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/json/Json.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Input.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/account/LoginPanel.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/account/ServerListPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/app/StartupContent.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/debug/DebugPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/sdk/PushManager.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/RewardPopups.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelQueue.hpp"
#include "tests/support/AccountBackend.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/HostActivity.hpp"
#include "tests/support/World.hpp"

namespace {

using game::AuthPanel;
using game::SceneLoader;
using game::ServerInfo;
using game::ServerStatus;
using game::TcbUtil;

const char* ENTRY_ACCOUNT_ENV = "account-local";
const char* FIXTURES = "assets/Backend";
const char* ENTRY_MOBILE = "13812345678";
const char* ENTRY_PASSWORD = "s3cret-Pass!";
const char* UID = "u_entry";

// Expected texts pass through the same translation as the screen, so the comparisons do not depend
// on the language in use.
std::string EntryTr(const char* key) { return game::StringExtensions::Translate(key); }

// The host activity of the phone: its native splash has ended and its UI thread runs at once.
void DefineHostActivity() {
    const char* activity = "test.EntryActivity";
    engine::AndroidRuntime::DefineClass(activity);
    // Stands in for a method whose call must succeed but whose result is not used.
    auto nothing = [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; };
    engine::AndroidRuntime::DefineMethod(activity, "setSplashSkippable", nothing);
    engine::AndroidRuntime::DefineMethod(
        activity, "isSplashEnded",
        [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{true}; });
    testsupport::DefineUiThreadAndWindow(activity);
    engine::AndroidRuntime::DefineClass(engine::AndroidJavaClass::PLAYER_CLASS);
    // Comes last, since the object made here is an instance of the class defined above.
    engine::AndroidRuntime::SetCurrentActivity(engine::AndroidRuntime::NewObject(activity));
}

// ---- the entry against the local backend

class GameEntryTest : public testsupport::WorldTest {
protected:
    // Builds the environment before anything of the game runs: settings carry the server's
    // endpoint, the account backend comes before the entry service that replaces some of its
    // functions, and the startup content is registered at the end. The game itself starts later,
    // in StartToHome().
    void SetUp() override {
        WorldTest::SetUp();
        TcbUtil::Reset();
        // The base folder is static state, so the old value is kept for TearDown to restore.
        m_BaseFolder = engine::Resources::BaseFolder();
        engine::Resources::SetBaseFolder("assets");
        server.AddEnvironment(ENTRY_ACCOUNT_ENV);
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        settings.httpServiceHost = "http://" + server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        // A fixed identifier, because the tests compare the whole fetchGameData request, which
        // contains it.
        engine::SystemInfo::SetDeviceUniqueIdentifier("device-42");
        // The sign-in ways of the account backend; the entry's functions then take over the
        // account record and the server connection.
        accounts.emplace(server, ENTRY_ACCOUNT_ENV);
        accounts->AddAccount(ENTRY_MOBILE, {UID, ENTRY_PASSWORD, "", "Avatar01"});
        entry.emplace(server, FIXTURES);
        DefineHostActivity();
        engine::RemoteCatalog::ScriptUpToDate();
        game::RegisterStartupContent();
    }
    void TearDown() override {
        TcbUtil::Reset();
        engine::cloud::Settings::SetCurrent({});
        engine::Resources::SetBaseFolder(m_BaseFolder);
        WorldTest::TearDown();
    }

    // Steps frames until `done`, the loopback backend answering meanwhile.
    bool Until(const std::function<bool()>& done, double wallSeconds = 10) {
        return testsupport::StepUntil(done, wallSeconds);
    }
    // Resolves the path first, so that a missing object fails with a picture of the screen, then
    // taps the full path of the object found and steps once to let the click take effect. A failed
    // ASSERT leaves just this helper, not the test that called it.
    void Tap(const std::string& path) {
        engine::GameObject* go = engine::Display::Resolve(path);
        ASSERT_NE(go, nullptr) << path << "\n" << engine::Display::Picture();
        auto r = engine::Display::Tap(engine::Display::PathOf(go));
        ASSERT_TRUE(r.ok) << r.message;
        Step();
    }
    // Needs `auth`, which StartToHome() fills in; before that there is no panel to build the path
    // from.
    std::string Under(const std::string& path) const { return engine::Display::PathOf(auth->GetGameObject()) + path; }
    // An object that is active itself but lies under a hidden parent counts as not shown, and so
    // does a path that resolves to nothing.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = engine::Display::Resolve(Under(path));
        return go && go->ActiveInHierarchy();
    }
    // Compares the full text of the active messages. If the hint panel does not exist yet, the
    // answer is false rather than a failure.
    bool HintShown(const std::string& text) const {
        auto* panel = game::UIManager::FindPanel<game::HintMessagePanel>();
        if (!panel) return false;
        for (const auto& item : panel->MsgItems())
            if (item && item->GetGameObject()->ActiveSelf() && item->contentLabel &&
                item->contentLabel->GetText() == text)
                return true;
        return false;
    }

    // Process start to "Home" with the login screen shown.
    void StartToHome() {
        game::StartGame();
        ASSERT_TRUE(Until(
            [&] {
                // Looked up again on each poll, because the panel appears at some point during the
                // start. The pointer found last is the one the other helpers use.
                auth = game::UIManager::FindPanel<AuthPanel>();
                // The scene name alone is not enough: loading must have ended and the login panel
                // must be showing before taps make sense.
                return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading() && auth &&
                       auth->IsShow();
            },
            30));
        // Nobody is signed in yet: the login entry, without a hint.
        ASSERT_TRUE(Until([&] { return Shown("/Window/SubPanels/LoginEntryPanel"); }));
    }
    // The account login of the login entry; the server picker opens since the account has no server yet.
    void Login() {
        Tap(Under("/Window/SubPanels/LoginEntryPanel/NormalButtons/MobileLoginButton"));
        ASSERT_TRUE(Until([&] { return Shown("/Window/SubPanels/LoginPanel"); }));
        auto* login = auth->FindSubPanel<game::LoginPanel>();
        // The fields are filled directly; the tap on the login button then runs the normal login
        // path.
        login->m_AccountInput->SetText(ENTRY_MOBILE);
        login->m_PasswordInput->SetText(ENTRY_PASSWORD);
        Tap(Under("/Window/SubPanels/LoginPanel/LoginButton"));
        // Waiting for an entry, not just for the panel, means the server list has arrived and been
        // built by the time this returns.
        ASSERT_TRUE(Until([&] { return Shown("/Window/SubPanels/ServerListPanel/ServerList/ServerItem"); }));
        ASSERT_EQ(TcbUtil::userData.uid, UID);
    }
    // Closes the picker on the chosen server, which shows the main content.
    void ClosePicker() {
        Tap(Under("/Window/SubPanels/ServerListPanel/CloseButton"));
        ASSERT_TRUE(Until([&] { return Shown("/Window/MainContent"); }));
    }
    // The minors' check asks a player without a verified identity to verify it first.
    void VerifyIdentity() {
        // This first tap on the start button leads to the identity check instead of the game.
        // Tests therefore call this before StartGameAndWait(), which taps the same button again.
        Tap(Under("/Window/MainContent/StartGameButton"));
        ASSERT_TRUE(Until([] {
            return engine::Display::Resolve(
                       "UIRoot/PanelRoot/Popup/AntiAddictionPanel/Window/"
                       "AAHintPanel/CertificationButton") != nullptr;
        }));
        const std::string hint = "UIRoot/PanelRoot/Popup/AntiAddictionPanel/Window/";
        Tap(hint + "AAHintPanel/CertificationButton");
        ASSERT_TRUE(engine::Display::Type(hint + "AACertificationPanel/NameInput", "张三", false).ok);
        // The number is consistent in itself: the weighted sum of its first 17 digits is 167, and
        // 167 mod 11 is 2, for which the ID standard prescribes the check character X.
        ASSERT_TRUE(engine::Display::Type(hint + "AACertificationPanel/IdCardInput", "11010519491231002X", false).ok);
        Tap(hint + "AACertificationPanel/ConfirmButton");
        ASSERT_TRUE(Until([] { return game::AntiAddictionManager::identified(); }));
    }
    // Expects the main content on screen and the identity verified. The caller's condition says
    // where the start should end: the main scene, the manual or a message box.
    void StartGameAndWait(const std::function<bool()>& done) {
        Tap(Under("/Window/MainContent/StartGameButton"));
        ASSERT_TRUE(Until(done, 20)) << engine::Display::Picture();
    }
    // True once the scene is current, its loading is over and the main view is up; a scene name
    // that changes early would not satisfy it.
    static bool InMain() {
        return SceneLoader::currentSceneName() == SceneLoader::MAIN && !SceneLoader::isLoading() &&
               game::UIManager::IsPanelShow<game::MainViewPanel>();
    }

    // Declared before `accounts` and `entry`, which are built on this server. Members are
    // destroyed in reverse order, so both are gone before it is.
    backend::LocalBackend server{
        {.fixtureDir = FIXTURES, .decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    std::optional<testsupport::AccountBackend> accounts;
    std::optional<backend::EntryService> entry;
    AuthPanel* auth = nullptr;
    std::string m_BaseFolder;
};

TEST_F(GameEntryTest, FromProcessStartThroughLoginAndServerChoiceToMain) {
    // An ASSERT inside a helper returns from that helper alone; this wrapper stops the test as
    // well, so later steps do not run on a half-built state.
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    EXPECT_FALSE(HintShown(EntryTr("登录成功"))) << "no hint before a login";
    ASSERT_NO_FATAL_FAILURE(Login());
    // A first login asks for the privacy consent; confirming it tells the backend.
    ASSERT_TRUE(Shown("/Window/SubPanels/PrivacyPolicyPanel"));
    RunFor(0.5);  // a player reads it: past the repeat guard of the account calls just made
    Tap(Under("/Window/SubPanels/PrivacyPolicyPanel/Window/ConfirmButton"));
    // Params() gives the recorded requests of one function, so a list that is no longer empty
    // means the consent has reached the backend.
    ASSERT_TRUE(Until([&] { return !entry->Params("viewPrivacyPolicy").empty(); }));
    RunFor(0.5);
    EXPECT_FALSE(Shown("/Window/SubPanels/PrivacyPolicyPanel"));
    // No server remembered: the first group and its first server are chosen.
    ASSERT_TRUE(AuthPanel::currentServerInfo);
    EXPECT_EQ(AuthPanel::currentServerInfo->id, 1);
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    EXPECT_EQ(auth->serverNameLabel()->GetText(), EntryTr("雪原一服"));
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());

    ASSERT_NO_FATAL_FAILURE(StartGameAndWait(InMain));
    // The account check carried the chosen server, which the backend now remembers.
    std::vector<std::string> checks = entry->Params("fetchUserData");
    ASSERT_FALSE(checks.empty());
    // The last request counts, since there can be several checks before the one that belongs to
    // this start.
    EXPECT_NE(checks.back().find("\"serverId\":1"), std::string::npos) << checks.back();
    EXPECT_EQ(TcbUtil::userData.serverId, 1);
    // The fixture gives server 1 the environment game-1; the administrator test reaches game-3
    // through server 3 in the same way.
    EXPECT_EQ(TcbUtil::gameApp()->EnvId(), "game-1");
    // The game state came from the game server's environment, push data first.
    std::vector<std::string> fetches = entry->Params("fetchGameData");
    ASSERT_EQ(fetches.size(), 1u);
    // The brand of the phone (Xiaomi when the model names none) and the SDK's registration, none here.
    EXPECT_EQ(game::PushManager::deviceType(), game::PushManager::DeviceType::Xiaomi);
    // Compared as a whole string, so a field added, dropped or moved fails here. A missing
    // registration is sent as null, not left out.
    EXPECT_EQ(fetches[0], R"({"pushDeviceType":1,"regId":null,"deviceId":"device-42","deviceType":0})");
    ASSERT_TRUE(game::GameData::current);
    EXPECT_EQ(game::GameData::current->uid, UID);
    // The configuration document with its database dates.
    ASSERT_TRUE(Until([&] { return log.Contains("服务器配置加载成功"); }));
    // The expected time is built from milliseconds, so reading the stored value as seconds would
    // fail.
    EXPECT_EQ(game::ServerConfig::current().openingTime,
              game::DateTimeOffset(std::chrono::milliseconds(1704067200000)));
    // The push channel opened at the first attempt, its handshake signed with the game's token.
    EXPECT_FALSE(log.Contains("WebSocket服务器连接失败：")) << "the backend refuses a socket without a token";
    EXPECT_TRUE(log.Contains("WebSocket服务器连接成功"));
    // The client's log line and the server's own count are separate signs, so the count is awaited
    // before a push is sent to this user.
    ASSERT_TRUE(Until([&] { return server.PushClientCount() == 1; }));
    // A push of the local backend reaches the running client.
    std::vector<std::shared_ptr<game::IMessage>> pushes;
    // The subscription is held in a local variable so that it lasts until the message has arrived.
    auto listener = game::ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(
        [&](std::shared_ptr<game::IMessage> m) { pushes.push_back(std::move(m)); });
    game::Proto::ChatMsg chat;
    chat.user.uid = "u2";
    chat.msg = "hello";
    // The client's own encoder makes the frame, so the bytes have the form its receiving side
    // decodes.
    auto frame = game::ProtobufWebSocketClient::main().EncodeFrame(chat);
    server.PushToUser(UID, std::vector<std::uint8_t>(frame.begin(), frame.end()));
    ASSERT_TRUE(Until([&] { return !pushes.empty(); }));
    // The message arrives as the base type. The cast proves that the decoder chose the concrete
    // type from the frame.
    auto* got = dynamic_cast<game::Proto::ChatMsg*>(pushes[0].get());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->msg, "hello");
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(game::UIPanelQueue::isEmpty()) << "the fixture player has nothing waiting";
}

TEST_F(GameEntryTest, WithThePushSettingOffTheGameDataCallCarriesOnlyTheDevice) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    // Changed before the start button is tapped, so the setting is in place when the fetchGameData
    // request is put together.
    game::SettingsManager::settingsData().pushSwitch = false;
    ASSERT_NO_FATAL_FAILURE(StartGameAndWait(InMain));
    std::vector<std::string> fetches = entry->Params("fetchGameData");
    ASSERT_EQ(fetches.size(), 1u);
    // Both push fields are absent altogether; compare the first test, where regId is present with
    // the value null.
    EXPECT_EQ(fetches[0], R"({"deviceId":"device-42","deviceType":0})");
}

TEST_F(GameEntryTest, AFirstStartShowsTheCommanderManualInsteadOfLoadingMain) {
    // Replaces the fixture's game data for this player before the start, so the fetch already
    // returns a guide that is neither skipped nor advanced.
    entry->SetGameData(UID, R"({"userInfo": {}, "flags": {"skipNoviceGuide": false, "forceGuideIndex": 0}})");
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    ASSERT_NO_FATAL_FAILURE(
        StartGameAndWait([] { return game::UIManager::IsPanelShow<game::CommanderManualPanel>(); }));
    // Two more seconds give a scene change time to happen, so that staying in Home means
    // something.
    RunFor(2);
    EXPECT_EQ(SceneLoader::currentSceneName(), SceneLoader::HOME);
    EXPECT_TRUE(game::CommanderManualPanel::isFirstStartGame());
}

TEST_F(GameEntryTest, AVersionMismatchAtTheStartGivesTheUpdateBoxAndKeepsTheLogin) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    // Raised after login and identity check, so that those steps run under the usual version and
    // just the start meets the mismatch.
    entry->SetMinimumClientVersion("99.0");
    ASSERT_NO_FATAL_FAILURE(StartGameAndWait([] {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow();
    }));
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    EXPECT_EQ(box->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::TextBase>()->GetText(),
              EntryTr("更新游戏"));
    EXPECT_EQ(box->GetType(), game::MessageBoxType::Hint);
    // The blocker must be down, or the player could not press the box's button.
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(TcbUtil::accountApp()->HasLoginState()) << "a version mismatch does not log out";
    EXPECT_TRUE(entry->Params("fetchGameData").empty());
    // Its confirm opens the store and quits.
    box->GetConfirmButton()->onClick();
    // The quit is recorded as a request, which lets the test go on and check the opened address.
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{game::GlobalDefine::APP_DOWNLOAD_URL});
}

TEST_F(GameEntryTest, RefusedConsentStopsTheStartAndSendsOnlyTheConsent) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    // The identity step has already tapped the start button, so the count is compared with this
    // value instead of with zero.
    const std::size_t checksBefore = entry->Params("fetchUserData").size();
    auth->privacyPolicyToggle()->SetIsOn(false);
    // Switching the toggle off sends the refusal by itself, before any tap on the start button.
    ASSERT_TRUE(Until([&] { return !entry->Params("setPrivacyPolicyAgreed").empty(); }));
    EXPECT_EQ(entry->Params("setPrivacyPolicyAgreed")[0], R"({"command":"setPrivacyPolicyAgreed","agreed":false})");

    Tap(Under("/Window/MainContent/StartGameButton"));
    ASSERT_TRUE(Until([&] { return HintShown(EntryTr("勾选下方政策条款后即可进入游戏")); }));
    // Leaves a second for a request that should not be sent; without it the checks below could
    // pass too early.
    RunFor(1);
    EXPECT_EQ(entry->Params("fetchUserData").size(), checksBefore) << "nothing of the entry is sent";
    EXPECT_TRUE(entry->Params("fetchGameData").empty());
    EXPECT_EQ(SceneLoader::currentSceneName(), SceneLoader::HOME);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(GameEntryTest, AServerNotYetOpenIsRefusedByTheBackendEvenWhenTheClientPicksIt) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    // The picker's entry takes no input for an ordinary player.
    auto* picker = auth->FindSubPanel<game::ServerListPanel>();
    // In the fixture this tab holds a single server, the one not yet open, as the status check
    // below confirms.
    Tap(Under("/Window/SubPanels/ServerListPanel/GroupList/ServerGroupItem#2"));
    ASSERT_EQ(picker->serverItems().size(), 1u);
    EXPECT_EQ(picker->serverItems()[0]->serverInfo().status, ServerStatus::待开放);
    EXPECT_FALSE(picker->serverItems()[0]->toggle()->Interactable());
    EXPECT_FALSE(picker->serverItems()[0]->toggle()->IsOn());
    EXPECT_EQ(AuthPanel::currentServerInfo->id, 1) << "opening its tab does not choose it";
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    // A client that forces the choice anyway is refused and logged out.
    AuthPanel::currentServerInfo = AuthPanel::FindServer(3);
    // Called directly so that the task can be awaited to its end. The result is kept in a variable
    // while frames are stepped.
    engine::Task<void> start = auth->StartGame();
    ASSERT_TRUE(Until([&] { return start.IsDone(); }));
    // The hint is compared with the backend's own constant, so its message must reach the screen
    // unchanged.
    EXPECT_TRUE(HintShown(backend::EntryService::SERVER_NOT_OPEN));
    EXPECT_FALSE(TcbUtil::accountApp()->HasLoginState());
    EXPECT_TRUE(Shown("/Window/SubPanels/LoginEntryPanel"));
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(entry->Params("fetchGameData").empty());
}

TEST_F(GameEntryTest, AnAdministratorMayPickAndEnterAServerNotYetOpen) {
    // Set before the login, so the player already counts as an administrator when the picker
    // builds its entries.
    server.SetAdmin(UID, true);
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    auto* picker = auth->FindSubPanel<game::ServerListPanel>();
    Tap(Under("/Window/SubPanels/ServerListPanel/GroupList/ServerGroupItem#2"));
    ASSERT_EQ(picker->serverItems().size(), 1u);
    EXPECT_TRUE(picker->serverItems()[0]->toggle()->Interactable());
    // Unlike for an ordinary player, opening the tab moves the choice from server 1 to server 3,
    // because its entry accepts input here.
    EXPECT_EQ(AuthPanel::currentServerInfo->id, 3);
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    ASSERT_NO_FATAL_FAILURE(StartGameAndWait(InMain));
    EXPECT_EQ(TcbUtil::gameApp()->EnvId(), "game-3");
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::DebugPanel>()) << "the console opens for administrators";
}

TEST_F(GameEntryTest, WithoutAChosenServerTheStartOpensThePickerAndLeavesNoBlocker) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    // Login chose server 1 automatically, so the choice has to be removed by hand to reach this
    // case.
    AuthPanel::currentServerInfo.reset();
    engine::Task<void> start = auth->StartGame();
    ASSERT_TRUE(Until([&] { return start.IsDone(); }));
    EXPECT_TRUE(Shown("/Window/SubPanels/ServerListPanel"));
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(entry->Params("fetchGameData").empty());
}

TEST_F(GameEntryTest, AFailedGameServerConnectionShowsItsMessageAndLowersTheBlocker) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    ASSERT_NO_FATAL_FAILURE(VerifyIdentity());
    // The fault hits one request, the sign-in to game-1. The account environment has another path,
    // so the checks before it still succeed.
    server.InjectFault({.kind = backend::FaultKind::HttpStatus,
                        .status = 503,
                        .count = 1,
                        .pathPrefix = "/v1/env/game-1/auth/signin"});
    Tap(Under("/Window/MainContent/StartGameButton"));
    // The log line is part of the condition because the blocker might not be up yet right after
    // the tap; a lowered blocker alone could end the wait too soon.
    ASSERT_TRUE(Until([&] { return !game::UIBlocker::IsBlocking() && log.Contains("游戏服务器云开发初始化失败"); }));
    // A further second shows that nothing raises the blocker again or continues into the game
    // afterwards.
    RunFor(1);
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_TRUE(entry->Params("fetchGameData").empty());
    EXPECT_EQ(SceneLoader::currentSceneName(), SceneLoader::HOME);
    EXPECT_TRUE(Shown("/Window/MainContent")) << "the player stays on the ready screen";
}

TEST_F(GameEntryTest, LogoutSaysSoAndShowsTheLoginEntry) {
    ASSERT_NO_FATAL_FAILURE(StartToHome());
    ASSERT_NO_FATAL_FAILURE(Login());
    ASSERT_NO_FATAL_FAILURE(ClosePicker());
    // Needs no identity check: the main content with its logout button is there as soon as the
    // picker closes.
    Tap(Under("/Window/MainContent/LogoutButton"));
    ASSERT_TRUE(Until([&] { return Shown("/Window/SubPanels/LoginEntryPanel"); }));
    // The expected hint is put together the way the game does it, from the word for logout and an
    // appended word for success.
    EXPECT_TRUE(HintShown(game::StringExtensions::TranslateAppend("登出", {"成功"})));
    EXPECT_FALSE(TcbUtil::accountApp()->HasLoginState());
}

// ---- records and rules without a backend

TEST(ServerConfigRecord, DatesAreTheDatabaseFormAndAMissingOneStaysZero) {
    // The date is wrapped in an object with "$date". The bare number at the end of this test has
    // the same value, and reading it must fail.
    auto read = engine::json::FromJson<game::ServerConfig>(
        R"({"_id": "main", "iOSReviewVersion": "1.6.0", "openingTime": {"$date": 1704067200000}})");
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Get().iOSReviewVersion, "1.6.0");
    EXPECT_EQ(read.Get().openingTime, game::DateTimeOffset(std::chrono::milliseconds(1704067200000)));
    EXPECT_EQ(read.Get().commanderMissionActiveTime, game::DateTimeOffset{}) << "every account is created after it";
    EXPECT_FALSE(engine::json::FromJson<game::ServerConfig>(R"({"openingTime": 1704067200000})").Ok());
}

TEST(ServerInfoRecord, StatusColoursFollowTheStatusAndUnknownOnesAreRed) {
    // Holds the status as a plain int so that the table can include 7, a value without a colour of
    // its own.
    struct Case {
        int status;
        engine::Color colour;
    };
    // Both -1 and 7 give (255, 0, 0): the first is a listed status, the second shows the fallback
    // for unknown ones.
    const Case cases[] = {{-2, game::Rgb(171, 171, 171)}, {-1, game::Rgb(255, 0, 0)}, {0, game::Rgb(0, 255, 182)},
                          {1, game::Rgb(255, 200, 0)},    {2, game::Rgb(255, 72, 0)}, {7, game::Rgb(255, 0, 0)}};
    for (const Case& c : cases) {
        ServerInfo info;
        info.status = static_cast<ServerStatus>(c.status);
        EXPECT_EQ(info.GetStatusColor(), c.colour) << c.status;
    }
}

// Letters, digits and the marks - . _ ~ pass unchanged, while other bytes become percent codes.
// The space turns into %20, not a plus sign, "&" into %26 and "=" into %3D. The two Chinese
// characters take three UTF-8 bytes apiece, so they yield six codes.
TEST(PushUrl, EveryValueIsEscapedAndSafeValuesStayAsTheyAre) {
    game::GameData data;
    data.userInfo.uid = "u_1-2.3~";
    data.userInfo.avatar = "Avatar01";
    data.userInfo.username = "雪狐 A&b=c";
    game::UserData user;
    user.aaData.pi = "pi-token";
    engine::SystemInfo::SetDeviceUniqueIdentifier("device-42");
    EXPECT_EQ(AuthPanel::BuildPushUrl("ws://host/push", data, user),
              "ws://host/push?uid=u_1-2.3~&avatar=Avatar01&deviceId=device-42&pi=pi-token"
              "&username=%E9%9B%AA%E7%8B%90%20A%26b%3Dc");
    // A value that tries to add its own query key stays inside its field.
    data.userInfo.avatar = "x&uid=other";
    // The "&" and "=" inside the value are escaped, so the query still has a single uid key.
    EXPECT_NE(AuthPanel::BuildPushUrl("ws://host/push", data, user).find("avatar=x%26uid%3Dother&"), std::string::npos);
    // A plain TEST has no fixture to tidy up after it, so the static identifier is put back here.
    engine::SystemInfo::Reset();
}

// ---- the picker and the pop-ups on a login screen without a backend

class ServerPickerTest : public testsupport::WorldTest {
protected:
    // Brings up just the UI framework and the login panel, without a backend or a signed-in
    // account. The root comes first, as panels are shown under it; the frames after the show let
    // the panel settle before a test uses it.
    void SetUp() override {
        WorldTest::SetUp();
        TcbUtil::Reset();
        game::RegisterUIFrameworkContent();
        game::RegisterAuthPanelContent();
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        engine::Task<AuthPanel*> show = game::UIManager::ShowAsync<AuthPanel>(false);
        ASSERT_TRUE(RunUntil([&] { return show.IsDone(); }, 2));
        auth = show.Result();
        ASSERT_NE(auth, nullptr);
        RunFor(0.5);
    }
    void TearDown() override {
        TcbUtil::Reset();
        WorldTest::TearDown();
    }
    // The name follows from the id, so server 5 is called "S5" and can be recognised by its label.
    static ServerInfo Server(int id, int groupId, ServerStatus status = ServerStatus::正常) {
        ServerInfo s;
        s.id = id;
        s.groupId = groupId;
        s.name = "S" + std::to_string(id);
        s.status = status;
        return s;
    }
    // Three groups with two, one and two servers. The ids 1 to 5 are unique across groups, so an
    // id alone identifies the group: 3 lies in group 1, and 4 and 5 in group 2.
    static void SetList() {
        AuthPanel::serverList = std::vector<game::ServerGroup>{
            {0, "G0", "", {Server(1, 0), Server(2, 0)}},
            {1, "G1", "", {Server(3, 1)}},
            {2, "G2", "", {Server(4, 2), Server(5, 2, ServerStatus::拥挤)}},
        };
    }
    // Hides the picker first, so a call while it is open still goes through a full hide and show.
    // The waits let each step finish.
    game::ServerListPanel* ShowPicker() {
        auth->HideSubPanel<game::ServerListPanel>();
        RunFor(0.5);
        auto* picker = auth->ShowSubPanel<game::ServerListPanel>();
        RunFor(0.5);
        return picker;
    }
    // Gives the position of the first tab that is on, or -1 if none is. In the list used here
    // positions equal group ids.
    static int OnGroup(const game::ServerListPanel& picker) {
        for (std::size_t i = 0; i < picker.serverGroupItems().size(); ++i)
            if (picker.serverGroupItems()[i]->toggle()->IsOn()) return static_cast<int>(i);
        return -1;
    }

    AuthPanel* auth = nullptr;
};

// Starts with a list but no choice. Showing the picker both marks the entry and stores server 1 as
// the current one, without a tap.
TEST_F(ServerPickerTest, WithNoChosenServerTheFirstGroupAndItsFirstServerAreChosen) {
    SetList();
    game::ServerListPanel* picker = ShowPicker();
    ASSERT_EQ(picker->serverGroupItems().size(), 3u);
    EXPECT_EQ(OnGroup(*picker), 0);
    ASSERT_EQ(picker->serverItems().size(), 2u);
    EXPECT_TRUE(picker->serverItems()[0]->toggle()->IsOn());
    ASSERT_TRUE(AuthPanel::currentServerInfo);
    EXPECT_EQ(AuthPanel::currentServerInfo->id, 1);
    EXPECT_FALSE(auth->mainContent()->ActiveSelf()) << "the picker hides the main content";
}

TEST_F(ServerPickerTest, AChosenServerInTheThirdGroupOpensThatTabWithItsEntryOn) {
    SetList();
    // Server 5 is the second entry of the third group, hence tab index 2 and entry index 1 below.
    AuthPanel::currentServerInfo = AuthPanel::FindServer(5);
    game::ServerListPanel* picker = ShowPicker();
    EXPECT_EQ(OnGroup(*picker), 2);
    ASSERT_EQ(picker->serverItems().size(), 2u);
    EXPECT_TRUE(picker->serverItems()[1]->toggle()->IsOn());
    EXPECT_EQ(AuthPanel::currentServerInfo->id, 5);
    // Status 1 reads the translated "拥挤" in its colour.
    EXPECT_EQ(picker->serverItems()[1]->m_StatusLabel->GetText(), EntryTr("拥挤"));
    EXPECT_EQ(picker->serverItems()[1]->m_StatusLabel->GetColor(), game::Rgb(255, 200, 0));
    // Closing the picker shows the main content with the chosen server's name.
    auth->HideSubPanel<game::ServerListPanel>();
    RunFor(0.5);
    EXPECT_TRUE(auth->mainContent()->ActiveSelf());
    EXPECT_EQ(auth->serverNameLabel()->GetText(), EntryTr("S5"));
}

// The same tab is on in both showings, so the rebuild cannot depend on a switch to another tab.
// With server 9 added, the two entries become three and the new one is last.
TEST_F(ServerPickerTest, ReshowingWithTheSameTabOnRebuildsTheServerEntries) {
    SetList();
    game::ServerListPanel* picker = ShowPicker();
    ASSERT_EQ(picker->serverItems().size(), 2u);
    (*AuthPanel::serverList)[0].servers.push_back(Server(9, 0));
    picker = ShowPicker();
    EXPECT_EQ(OnGroup(*picker), 0);
    ASSERT_EQ(picker->serverItems().size(), 3u);
    EXPECT_EQ(picker->serverItems()[2]->serverInfo().id, 9);
}

// With no list set, the picker must open without groups, without entries and without making a
// choice.
TEST_F(ServerPickerTest, WithoutAFetchedListThePickerShowsNoEntries) {
    game::ServerListPanel* picker = ShowPicker();
    EXPECT_TRUE(picker->serverGroupItems().empty());
    EXPECT_TRUE(picker->serverItems().empty());
    EXPECT_FALSE(AuthPanel::currentServerInfo);
}

TEST_F(ServerPickerTest, FindServerSearchesTheGroupsInOrder) {
    SetList();
    EXPECT_EQ(AuthPanel::FindServer(4)->groupId, 2);
    // Both an unknown id and, below, a missing list give an empty result, so callers have to check
    // it before reading the server.
    EXPECT_FALSE(AuthPanel::FindServer(42));
    AuthPanel::serverList.reset();
    EXPECT_FALSE(AuthPanel::FindServer(1));
}

TEST_F(ServerPickerTest, StartUpPopupsAreQueuedInOrderOnlyOnceTheForcedGuideIsDone) {
    auto data = std::make_shared<game::GameData>();
    data->offlineSeconds = 3600;
    data->mails.resize(1);
    data->battleRewards = std::vector<game::BattleReward>(1);
    data->topChapter = 1;
    data->topLevel = 5;
    // The test keeps its pointer to this record. The changes to `data` further down are therefore
    // seen by later checks without loading it again.
    game::GameData::LoadCurrent(data);
    // The guide counts as finished from chapter 1, level 6. Level 5 is still locked, and reaching
    // exactly 6 is enough.
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::强制引导结束, 1, 6}});
    AuthPanel::CheckNeedPopupPanels(false);
    EXPECT_TRUE(game::UIPanelQueue::isEmpty()) << "nothing while the forced guide is still locked";

    data->topLevel = 6;
    AuthPanel::CheckNeedPopupPanels(false);
    // One panel each for the offline time, the mail and the battle rewards.
    EXPECT_EQ(game::UIPanelQueue::Count(), 3);
    // Emptied before the next check, so its count does not include the three panels already
    // waiting.
    game::UIPanelQueue::Reset();
    // One second under the 3600 that queued the offline panel before. With the mails cleared too,
    // three waiting panels become one.
    data->offlineSeconds = 3599;
    data->mails.clear();
    AuthPanel::CheckNeedPopupPanels(false);
    EXPECT_EQ(game::UIPanelQueue::Count(), 1) << "only the battle rewards wait";
}

TEST_F(ServerPickerTest, TheAgreementLabelOpensTheDocumentUnderThePointer) {
    SetList();
    AuthPanel::currentServerInfo = AuthPanel::FindServer(1);
    // The label lies inside the main content, which has to be active for the click to be tried on
    // it.
    auth->SetMainContentActive(true);
    engine::GameObject* label = engine::Display::Resolve(engine::Display::PathOf(auth->GetGameObject()) +
                                                         "/Window/MainContent/UserAgreementLabel");
    ASSERT_NE(label, nullptr);
    const engine::Rect rect = label->GetRectTransform()->WorldRect();
    // Takes half the font size as the width of a character. At size 24 that is 12 units, so the
    // two clicks below land 6 and 102 units from the left edge.
    const float advance = label->GetComponent<engine::TextBase>()->FontSize() / 2;
    engine::PointerEventData e;
    // The first link covers the first visible characters, the second the ones after it.
    e.position = {rect.x + advance * 0.5f, rect.Center().y};
    auth->OnUserAgreementClick(e);
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 1u);
    EXPECT_NE(engine::Application::OpenedURLs()[0].find("privacy"), std::string::npos);
    // 8.5 widths is the middle of the ninth character, which belongs to the second link.
    e.position = {rect.x + advance * 8.5f, rect.Center().y};
    auth->OnUserAgreementClick(e);
    ASSERT_EQ(engine::Application::OpenedURLs().size(), 2u);
    EXPECT_NE(engine::Application::OpenedURLs()[1].find("agreement"), std::string::npos);
    // Past the text there is no link.
    e.position = {rect.x + rect.width - 1, rect.Center().y};
    auth->OnUserAgreementClick(e);
    // Still two, so the click near the right edge opened nothing.
    EXPECT_EQ(engine::Application::OpenedURLs().size(), 2u);
}

TEST_F(ServerPickerTest, TheBackKeyAsksToQuitAndAgainClosesTheBox) {
    // Loaded in advance, so the key press can show the box without waiting for its content.
    engine::Task<bool> preload = game::UIManager::PreloadPanelAsync<game::MessageBox>();
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }, 2));
    engine::Input::SimulateKeyPress(engine::KeyCode::Escape);
    RunFor(0.5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(box->GetGameObject()->Find(game::MessageBox::TITLE)->GetComponent<engine::TextBase>()->GetText(),
              EntryTr("退出游戏"));
    // While the box is open the same key closes it. That counts as declining, so no quit may be
    // requested.
    engine::Input::SimulateKeyPress(engine::KeyCode::Escape);
    RunFor(0.5);
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(engine::Application::QuitRequested());
}

}  // namespace
