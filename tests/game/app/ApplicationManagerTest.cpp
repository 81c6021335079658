/*
 * Runs the ApplicationManager in a small world with a UI, scenes and a local backend, and checks
 * how it answers outside events: overlay requests, a lost network, idle time, an expired login, a
 * forced logout and logged errors. The tests raise a static event, change the simulated device or
 * push a frame, let time run, and then look at the rendered picture, the current scene and the
 * sign-in state. SetUp signs the account in and creates the player, the UI root and the message
 * box before the manager starts, because the reactions need them. The UI root and the manager are
 * kept across scene loads.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Envelope.hpp"
#include "engine/android/AndroidJava.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/json/Value.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Input.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/app/StartupContent.hpp"
#include "game/app/SystemUtils.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/BackendWorld.hpp"

namespace {

using engine::Application;
using engine::Display;
using engine::NetworkReachability;
using game::ApplicationManager;
using game::SceneLoader;
using game::TcbUtil;

// Checks go through the translation, so they compare with the text shown in the current language
// and not with the key.
std::string T(const char* key) { return game::StringExtensions::Translate(key); }

// Stands in for the login screen "Home" opens, which would talk to the backend on its own.
class AuthPanel : public game::UIPanelBase {};
// Looks for a piece of text in the rendered picture, so a box that exists but is not drawn does
// not count.
bool Shows(const std::string& text) { return Display::Picture().find(text) != std::string::npos; }

class ApplicationManagerTest : public testsupport::BackendWorldTest {
protected:
    void SetUp() override {
        BackendWorldTest::SetUp();
        // The account environment must exist on the server before a ticket for it can be issued
        // and used in the sign-in below.
        server.AddEnvironment(engine::cloud::Settings::Current().accountEnvId);
        ASSERT_TRUE(testsupport::Await(TcbUtil::accountApp()->SignInWithTicketAsync(
                                           server.IssueTicket(engine::cloud::Settings::Current().accountEnvId, "u1")))
                        .Ok());
        TcbUtil::SetGameApp(app);
        // The current player. The error log test expects this uid in the stored entry, and without
        // a player nothing is stored.
        auto player = std::make_shared<game::GameData>();
        player->uid = "player-7";
        game::GameData::current = player;
        // The content has to be registered before the UI root is instantiated by its address
        // further down.
        game::RegisterStartupContent();
        game::RegisterPanelContent<AuthPanel>();
        engine::SceneManager::RegisterScene(SceneLoader::MAIN, [](engine::Scene&) {});
        engine::Screen::SetResolution(1920, 1080);
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        // The tests change scenes, and the root with its panels must outlive the scene it was
        // created in.
        engine::Object::DontDestroyOnLoad(root->Result().value.Get());
        // Loaded and waited for here, so that a test that expects a box does not also have to
        // allow for its loading.
        auto box = game::UIManager::PreloadPanelAsync<game::MessageBox>();
        ASSERT_TRUE(RunUntil([&] { return box.IsDone(); }, 2));
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Screen::SetBrightness(0.8f);  // read when the manager starts
        engine::GameObject* go = engine::GameObject::Create("ApplicationManager");
        engine::Object::DontDestroyOnLoad(go);
        go->AddComponent<ApplicationManager>();
        // Runs the manager's first frame, which reports the network status, so the tests start
        // after that report.
        Step();
    }
    // Waits for both conditions: the name has to match and the loading has to be over, since the
    // manager's reactions depend on the scene being in place.
    bool Load(const char* scene) {
        SceneLoader::LoadScene(scene, {}, false);
        return RunUntil([&] { return SceneLoader::currentSceneName() == scene && !SceneLoader::isLoading(); });
    }
    // The preloaded box can be found while it is hidden, so IsShow decides. The result is null for
    // a hidden box too.
    static game::MessageBox* OpenBox() {
        auto* box = game::UIManager::FindPanel<game::MessageBox>();
        return box && box->IsShow() ? box : nullptr;
    }
    // The error log is write-only for clients: the test reads it on the backend's side.
    engine::json::Document ErrorLogs() {
        engine::json::Document doc;
        std::string error;
        // Text that does not parse is recorded as a failure with its message, and the test goes on
        // with the document as it is.
        EXPECT_TRUE(doc.Parse(server.AllDocuments("game", ApplicationManager::ERROR_LOG_COLLECTION), 64, error))
            << error;
        return doc;
    }
    // The write is not awaited by the client: let frames run until it lands (or a few show it did not).
    bool ErrorLogCountBecomes(std::size_t n) {
        // Up to 200 rounds of one frame and a real pause of a millisecond, about 3.3 seconds of
        // game time. The pause gives other threads real time to work, which stepping frames alone
        // would not.
        for (int i = 0; i < 200; ++i) {
            // Returns at the first moment the count fits. To rule out a further write, the callers
            // let more time run and count again.
            if (ErrorLogCount() == n) return true;
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::size_t ErrorLogCount() { return ErrorLogs().Root().Size(); }
};

TEST_F(ApplicationManagerTest, RequestEventsBlockInputAtOnceAndShowTheHintAfterASecond) {
    // Raises the event directly, as a request would. Input is blocked before the next frame, so a
    // second tap cannot slip in.
    TcbUtil::OnRequest();
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    RunFor(0.5);
    EXPECT_FALSE(Shows(T("数据请求中")));
    // Now 1.7 seconds after the request. The hint was absent at 0.5, so short requests pass
    // without a flash of text.
    RunFor(1.2);
    EXPECT_TRUE(Shows(T("数据请求中"))) << Display::Picture();
    // The response lifts the block at once, without a frame in between.
    TcbUtil::OnResponse();
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
}

TEST_F(ApplicationManagerTest, RetryFailureShowsTheErrorBoxWithTheGroupOffer) {
    TcbUtil::OnRetryFailed("超时");
    RunFor(0.5);
    ASSERT_NE(OpenBox(), nullptr);
    // The argument of the event stands in the middle of the message, here 超时.
    EXPECT_TRUE(Shows("服务器连接失败，错误信息：超时，请检查网络是否正常或加入游戏官方QQ群反馈问题"));
    EXPECT_TRUE(Shows("\"加入QQ群\""));
    EXPECT_TRUE(Shows("\"返回\""));
    EXPECT_EQ(OpenBox()->GetType(), game::MessageBoxType::Confirm);
    ASSERT_TRUE(Display::Tap("加入QQ群").ok);
    ASSERT_FALSE(engine::Application::OpenedURLs().empty());
    EXPECT_EQ(engine::Application::OpenedURLs().back(), game::SettingsPanel::QQGroupUrl());
}

TEST_F(ApplicationManagerTest, FirstFrameOnAConnectedDeviceRaisesTheStatusOnceAndLoginScenesShowNoBox) {
    // The first frame ran in SetUp: raise a fresh manager's first frame here.
    engine::GameObject* go = engine::GameObject::Create("Second");
    std::vector<int> seen;
    // The event is static, so the listener hears both the manager from SetUp and the new one. The
    // first has already reported and the status has not changed, so a single 2 must come from the
    // second.
    auto listener = ApplicationManager::OnNetworkStatusChanged.AddListener([&](int s) { seen.push_back(s); });
    go->AddComponent<ApplicationManager>();
    Step(3);
    EXPECT_EQ(seen, std::vector<int>{2});
    // Removed again, as two managers would each report the changes made below.
    engine::Object::Destroy(go);
    Step();

    for (const char* scene : {SceneLoader::HOME, SceneLoader::SPLASH}) {
        SCOPED_TRACE(scene);
        seen.clear();
        if (std::string(scene) == SceneLoader::SPLASH)
            engine::SceneManager::RegisterScene(scene, [](engine::Scene&) {});
        ASSERT_TRUE(Load(scene));
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        Step(2);
        // In the login scenes the status change is still raised, with 0 for an unreachable
        // network. It is the box that is left out.
        EXPECT_EQ(seen, std::vector<int>{0});
        EXPECT_EQ(OpenBox(), nullptr);
        // Connected again for the next scene. The report this causes is dropped by the clear at
        // the start of the loop.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Step();
    }
}

TEST_F(ApplicationManagerTest, LostNetworkInMainOffersReconnectAndAFailedOneComesBack) {
    ASSERT_TRUE(Load(SceneLoader::MAIN));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    RunFor(0.5);
    ASSERT_NE(OpenBox(), nullptr);
    EXPECT_TRUE(Shows(T("网络连接中断提示")));
    ASSERT_TRUE(Display::Tap(T("重新连接")).ok);
    EXPECT_TRUE(game::UIBlocker::IsBlocking());
    // An attempt lasts about three seconds: after 2.5 it is still running with input blocked, and
    // after 3.1 it has failed and the block is gone.
    RunFor(2.5);
    EXPECT_FALSE(Shows(T("重新连接失败")));
    EXPECT_TRUE(Shows(T("正在尝试重新连接")));
    RunFor(0.6);
    EXPECT_TRUE(Shows(T("重新连接失败"))) << Display::Picture();
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    RunFor(0.5);
    ASSERT_NE(OpenBox(), nullptr);  // offered again
    EXPECT_TRUE(Shows(T("网络连接中断提示")));

    // Back within the time: success, and the mails are fetched again.
    server.SetDecoder(backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt));
    // Counted, because the mails must be fetched once after a reconnect. The handler holds a
    // reference to this local, so it must live as long as calls can arrive.
    int fetches = 0;
    server.Register("data", "mail", [&fetches](const backend::CallContext& call) {
        ++fetches;
        EXPECT_EQ(call.Param("operation"), "fetchAll");
        return std::string(R"({"code":1,"msg":"","data":[{},{}]})");
    });
    ASSERT_TRUE(Display::Tap(T("重新连接")).ok);
    RunFor(1);
    // The network returns one second into the attempt, and as mobile data instead of the local
    // network: either kind counts as connected.
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    RunFor(0.3);
    EXPECT_TRUE(Shows(T("连接成功"))) << Display::Picture();
    EXPECT_FALSE(game::UIBlocker::IsBlocking());
    EXPECT_EQ(OpenBox(), nullptr);
    // The reply holds two mails, so a size of 2 shows that the answer reached the player's data.
    ASSERT_TRUE(testsupport::StepUntil([&] { return game::GameData::current->mails.size() == 2; }));
    EXPECT_EQ(fetches, 1);
}

TEST_F(ApplicationManagerTest, LostNetworkBoxCancelReturnsHome) {
    ASSERT_TRUE(Load(SceneLoader::MAIN));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    RunFor(0.5);
    auto tap = Display::Tap(T("返回主界面"));
    ASSERT_TRUE(tap.ok) << tap.message;
    // The name alone would be true too early, so the end of the loading is awaited as well.
    bool home =
        RunUntil([] { return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading(); });
    EXPECT_TRUE(home) << SceneLoader::currentSceneName();
}

// One row per run: the setting and window mode that go in, the idle time, and the frame rate and
// brightness expected after it.
struct DimCase {
    bool autoDarken;
    bool multiWindow;
    double idleSeconds;
    int frameRate;
    float brightness;  // of the window; -1 follows the system
};

TEST_F(ApplicationManagerTest, DimmingAfterAMinuteWithoutTouchesAndATouchRestores) {
    // The limit lies between 59 and 61 seconds. Dimmed brightness is 2 percent of the 0.8 set in
    // SetUp, so 0.016. In multi-window mode the frame rate still drops to 30 but the brightness is
    // left alone, and with the setting off nothing changes even after 120 seconds.
    const DimCase cases[] = {
        {true, false, 59, 40, -1},
        {true, false, 61, 30, 0.8f * 0.02f},
        {true, true, 61, 30, -1},
        {false, false, 120, 60, -1},
    };
    using engine::AndroidJavaObject;
    using engine::AndroidRuntime;
    using engine::JavaArgs;
    using engine::JavaValue;
    for (const char* c : {"test.Activity", "android.view.Window", "android.view.WindowManager$LayoutParams"})
        AndroidRuntime::DefineClass(c);
    AndroidJavaObject attributes = AndroidRuntime::NewObject("android.view.WindowManager$LayoutParams");
    AndroidJavaObject window = AndroidRuntime::NewObject("android.view.Window");
    // Runs the passed proxy at once on the calling thread, so the brightness is already set when
    // the test looks at it.
    AndroidRuntime::DefineMethod("test.Activity", "runOnUiThread", [](const AndroidJavaObject&, const JavaArgs& a) {
        std::get<std::shared_ptr<engine::AndroidJavaProxy>>(a.at(0))->Invoke("run", {});
        return JavaValue{};
    });
    AndroidRuntime::DefineMethod("test.Activity", "getWindow", [window](const AndroidJavaObject&, const JavaArgs&) {
        return JavaValue(window.Instance());
    });
    // Hands out the same attributes object on each call, which lets the test read back what the
    // client wrote into it.
    AndroidRuntime::DefineMethod(
        "android.view.Window", "getAttributes",
        [attributes](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(attributes.Instance()); });
    AndroidRuntime::DefineMethod("android.view.Window", "setAttributes",
                                 [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue{}; });
    auto brightness = [attributes] { return attributes.Get<float>("screenBrightness"); };
    for (const DimCase& c : cases) {
        SCOPED_TRACE(c.idleSeconds);
        // Defined anew for each row. The flag is captured by value, so the handler does not depend
        // on the loop variable.
        AndroidRuntime::DefineMethod(
            "test.Activity", "isInMultiWindowMode",
            [m = c.multiWindow](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(m); });
        AndroidRuntime::SetCurrentActivity(AndroidRuntime::NewObject("test.Activity"));
        // Comes after the new activity has been set, so that nothing kept from the previous row is
        // used with it.
        game::SystemUtils::Reset();
        game::SettingsManager::settingsData().autoDarkenScreen = c.autoDarken;
        ApplicationManager::EnterNormalMode();
        // A full touch, down and up with a frame for each, restarts the idle time. Otherwise
        // seconds left over from the previous row would count.
        engine::Input::SimulateTouch(0, engine::TouchPhase::Began, {10, 10});
        Step();
        engine::Input::SimulateTouch(0, engine::TouchPhase::Ended, {10, 10});
        Step();
        // Steps of a thirtieth of a second cover the idle time without waiting for it.
        engine::Engine::FastForward(c.idleSeconds, 1.0f / 30.0f);
        EXPECT_EQ(Application::TargetFrameRate(), c.frameRate);
        EXPECT_FLOAT_EQ(brightness(), c.brightness);

        engine::Input::SimulateTouch(0, engine::TouchPhase::Began, {10, 10});
        Step();
        engine::Input::SimulateTouch(0, engine::TouchPhase::Ended, {10, 10});
        Step();
        EXPECT_FALSE(ApplicationManager::isLowPowerMode());
        // The normal rate is 40 with the setting on and 60 with it off, and a touch brings that
        // rate back, together with the system's brightness.
        EXPECT_EQ(Application::TargetFrameRate(), c.autoDarken ? 40 : 60);
        EXPECT_FLOAT_EQ(brightness(), -1);
    }
}

TEST_F(ApplicationManagerTest, ExpiredLoginAsksToLogInAgainThenLogsOutAndGoesHome) {
    ASSERT_TRUE(Load(SceneLoader::MAIN));
    int logouts = 0;
    auto listener = TcbUtil::OnLogout.AddListener([&] { ++logouts; });
    TcbUtil::OnTokenExpired();
    RunFor(0.5);
    ASSERT_NE(OpenBox(), nullptr);
    // A hint and not a choice: the player can confirm, which logs out and leads to the home scene.
    EXPECT_EQ(OpenBox()->GetType(), game::MessageBoxType::Hint);
    EXPECT_TRUE(Shows(T("登录信息过期提示")));
    ASSERT_TRUE(Display::Tap(T("确认")).ok);
    // StepUntil and not a fixed time, because the logout has to hear from the backend first.
    EXPECT_TRUE(testsupport::StepUntil(
        [] { return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading(); }));
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(TcbUtil::accountApp()->HasLoginState());
}

struct OfflineCase {
    const char* reason;
    bool logsOut;
};

TEST_F(ApplicationManagerTest, ForcedOfflinePushGoesHomeWithItsReasonAndLogsOutForBanOrLoginElsewhere) {
    // Maintenance sends the player home but keeps the sign-in, so they can return later. A login
    // elsewhere or a ban ends it as well.
    const OfflineCase cases[] = {
        {ApplicationManager::MAINTENANCE, false},
        {ApplicationManager::LOGGED_IN_ELSEWHERE, true},
        {ApplicationManager::BANNED, true},
    };
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_TRUE(Load(SceneLoader::MAIN));
        int logouts = 0;
        auto listener = TcbUtil::OnLogout.AddListener([&] { ++logouts; });
        game::Proto::Offline message;
        message.reason = c.reason;
        auto& client = game::ProtobufWebSocketClient::main();
        // The message is encoded and fed back in as a received frame, so it takes the way of a
        // real push through decoding and dispatch, without a connection.
        auto frame = client.EncodeFrame(message);
        std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
        ASSERT_TRUE(client.ReceiveFrame(bytes));
        EXPECT_TRUE(testsupport::StepUntil(
            [] { return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading(); }));
        RunFor(0.5);
        // The listener and the counter are created anew for each row. The ban row still counts 1
        // although the row before has already logged out, because the event is raised for a
        // repeated logout too.
        EXPECT_EQ(logouts, c.logsOut ? 1 : 0);
        ASSERT_NE(OpenBox(), nullptr);
        EXPECT_TRUE(Shows(T("强制下线")));
        EXPECT_TRUE(Shows(T(c.reason)));
        EXPECT_FALSE(client.isConnected());
        // The callbacks are dropped first, so the tap merely closes the box and does not start
        // anything that would run into the next row.
        OpenBox()->ClearCallbacks();
        ASSERT_TRUE(Display::Tap(T("确认")).ok);
        RunFor(0.5);
    }
}

// A null deviceReply means that the second call must not be made at all.
struct OnlineCase {
    const char* statusReply;
    const char* deviceReply;
    bool succeeds;
    bool goesHome;
    bool logsOut;
};

TEST_F(ApplicationManagerTest, OnlineStatusCheckForcesOfflineOnlyForItsServerMessages) {
    server.SetDecoder(backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt));
    // The status call comes first, and the device check follows when it succeeds. A login on
    // another device is found by the second call and logs out, maintenance by the first and does
    // not. An unknown message such as 奇怪 is shown, and the player stays where they are.
    const OnlineCase cases[] = {
        {R"({"code":1,"msg":"","data":{}})", R"({"code":1,"msg":"ok","data":""})", true, false, false},
        {R"({"code":1,"msg":"","data":{}})", R"({"code":0,"msg":"您已在其他设备登录"})", false, true, true},
        {R"({"code":0,"msg":"服务器维护中"})", nullptr, false, true, false},
        {R"({"code":0,"msg":"奇怪"})", nullptr, false, false, false},
    };
    for (const OnlineCase& c : cases) {
        SCOPED_TRACE(c.statusReply);
        ASSERT_TRUE(Load(SceneLoader::MAIN));
        int deviceChecks = 0;
        server.Register("fetchUserData", "checkOnlineStatus",
                        [r = std::string(c.statusReply)](const backend::CallContext&) { return r; });
        server.Register(
            "data", "userInfo",
            [&deviceChecks, r = std::string(c.deviceReply ? c.deviceReply : "")](const backend::CallContext& call) {
                ++deviceChecks;
                EXPECT_EQ(call.Param("operation"), "checkDeviceId");
                return r;
            });
        int logouts = 0;
        auto listener = TcbUtil::OnLogout.AddListener([&] { ++logouts; });
        auto check = ApplicationManager::CheckOnlineStatusAsync();
        ASSERT_TRUE(testsupport::StepUntil([&] { return check.IsDone(); }));
        EXPECT_EQ(check.Result().succeed(), c.succeeds);
        // Proves that a failed status check ends the matter before the device is asked about.
        EXPECT_EQ(deviceChecks, c.deviceReply ? 1 : 0);
        if (c.goesHome)
            testsupport::StepUntil(
                [] { return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading(); });
        // Also needed in the rows that should stay: it gives a wrong scene change or logout time
        // to show itself.
        RunFor(1);
        EXPECT_EQ(SceneLoader::currentSceneName() == SceneLoader::HOME, c.goesHome);
        EXPECT_EQ(logouts, c.logsOut ? 1 : 0);
        if (!c.succeeds && !c.goesHome) {
            EXPECT_TRUE(Shows("当前用户在线状态异常，错误信息：奇怪"));
        }
        // A box left open would be taken for the next row's, so it is closed with its callbacks
        // removed.
        if (auto* box = OpenBox()) {
            box->ClearCallbacks();
            game::UIManager::Hide<game::MessageBox>();
        }
        RunFor(0.5);
        // The logout has dropped the sign-in that SetUp made, and the next row needs one.
        if (c.logsOut) {
            auto ticket = server.IssueTicket(engine::cloud::Settings::Current().accountEnvId, "u1");
            ASSERT_TRUE(testsupport::Await(TcbUtil::accountApp()->SignInWithTicketAsync(ticket)).Ok());
        }
    }
}

TEST_F(ApplicationManagerTest, ErrorsLoggedOnAnotherThreadAreStoredFromTheMainThreadWithoutSecrets) {
    std::thread worker([] {
        engine::Log::Warning("a warning password=hunter2");
        engine::Log::Info("plain");
        engine::Log::Error("登录失败 {\"password\":\"hunter2\",\"captcha\":\"1234\"} ticket=abc 110101199003074518");
    });
    // Joined before a frame runs, so what is stored can have been written no earlier than in the
    // frames of the main thread.
    worker.join();
    ASSERT_TRUE(ErrorLogCountBecomes(1));  // written once frames ran: from the main thread
    // Extra time for a wrongly stored warning or plain line to arrive before the second count.
    RunFor(0.2);
    EXPECT_EQ(ErrorLogCount(), 1u);  // the warning and the plain line were not stored

    auto docs = ErrorLogs();
    ASSERT_TRUE(docs.Root().IsArray());
    ASSERT_EQ(docs.Root().Size(), 1u);
    auto doc = docs.Root()[0];
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < doc.Size(); ++i)
        if (doc[i].Key() != "_id" && doc[i].Key() != "_openid") keys.emplace_back(doc[i].Key());  // the store's own
    // Compared as a list, so the order of the fields counts too. The two names filtered out above
    // belong to the store.
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "time", "log", "deviceInfo"}));
    EXPECT_EQ(doc.Find("uid")->Text(), "player-7");
    EXPECT_FALSE(doc.Find("time")->Text().empty());
    auto logValue = *doc.Find("log");
    std::string condition(logValue.Find("condition")->Text());
    // The password, the captcha, the ticket and the identity number from the message must be gone,
    // while the readable part 登录失败 must stay for whoever reads the log.
    EXPECT_EQ(condition.find("hunter2"), std::string::npos) << condition;
    EXPECT_EQ(condition.find("1234"), std::string::npos) << condition;
    EXPECT_EQ(condition.find("abc"), std::string::npos) << condition;
    EXPECT_EQ(condition.find("110101199003074518"), std::string::npos) << condition;
    EXPECT_NE(condition.find("登录失败"), std::string::npos);
    // The type is stored as text, not as a number.
    EXPECT_EQ(logValue.Find("type")->Text(), "0");
    auto device = *doc.Find("deviceInfo");
    for (const char* key : {"deviceName", "deviceModel", "processorType", "processorCount", "processorFrequency",
                            "systemMemorySize", "graphicsDeviceName", "graphicsMemorySize", "graphicsDeviceVersion"})
        EXPECT_TRUE(device.Find(key)) << key;
}

TEST_F(ApplicationManagerTest, AnErrorBeforeLoginStoresNothing) {
    // Without a current player there is no uid to store the error under. The frames after it give
    // a write the chance to happen.
    game::GameData::current.reset();  // no current player yet
    engine::Log::Exception("boom");
    Step(3);
    EXPECT_EQ(ErrorLogCount(), 0u);
    game::GameData::current = std::make_shared<game::GameData>();
    TcbUtil::SetGameApp(nullptr);  // no game backend yet
    engine::Log::Error("boom");
    Step(3);
    EXPECT_EQ(ErrorLogCount(), 0u);
    // Once both exist the next error is the only one stored.
    TcbUtil::SetGameApp(app);
    engine::Log::Error("later");
    // The two earlier errors must not be kept and sent later, so the count goes to 1 and the entry
    // is the new one.
    ASSERT_TRUE(ErrorLogCountBecomes(1));
    RunFor(0.2);
    auto docs = ErrorLogs();
    ASSERT_EQ(docs.Root().Size(), 1u);
    EXPECT_EQ(docs.Root()[0].Find("log")->Find("condition")->Text(), "later");
}

// The outside services start once per run, after login, and only outside the editor.
TEST_F(ApplicationManagerTest, DelayedServicesStartOncePerRunOutsideTheEditor) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    auto inEditor = ApplicationManager::DelayInitializedSDKAsync();
    // In the editor the call is finished on return and starts nothing. It also must not use up the
    // one start, since the Android call below still has to work.
    ASSERT_TRUE(inEditor.IsDone());
    EXPECT_FALSE(game::AnalyticsAgent::initialized());

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto first = ApplicationManager::DelayInitializedSDKAsync();
    // On a device the start is delayed, so frames have to run until it is done.
    ASSERT_TRUE(RunUntil([&] { return first.IsDone(); }, 5));
    EXPECT_TRUE(game::AnalyticsAgent::initialized());
    EXPECT_FALSE(game::AnalyticsAgent::logEnabled());
    // A second call does nothing: the analytics log switch set meanwhile stays as it is.
    game::AnalyticsAgent::SetLogEnabled(true);
    auto second = ApplicationManager::DelayInitializedSDKAsync();
    // Done on return. A repeated start would have switched the log off again, as the first one
    // left it.
    ASSERT_TRUE(second.IsDone());
    EXPECT_TRUE(game::AnalyticsAgent::logEnabled());
}

// Uses no fixture: the scrubbing works on text alone, without a world or a running manager.
TEST(ApplicationManagerScrub, SecretsAreBlankedAndOtherTextStays) {
    // In JSON the whole quoted value goes, spaces included, and in a query the value ends at the
    // next &. Names are matched whole, so "pi" is blanked while "api" and "pipe" stay. An identity
    // number of 18 characters is removed even without a name in front, but a mobile number and
    // short numbers are kept.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"mobile":"13800000000","password":"p@ss w"})", R"({"mobile":"13800000000","password":***})"},
        {"newPassword=abc&captcha=9999&x=1", "newPassword=***&captcha=***&x=1"},
        {"idCard: 11010119900307451X, realName: 张三", "idCard: ***, realName: ***"},
        {"refresh_token=r1 accessToken=a2", "refresh_token=*** accessToken=***"},
        {"Authorization: Bearer eyJabc", "Authorization: Bearer ***"},
        {"id 110101199003074518 end", "id *** end"},
        {"ws://h/push?uid=u1&pi=abc&username=x", "ws://h/push?uid=u1&pi=***&username=x"},
        {"api=1 pipe=2", "api=1 pipe=2"},
        {"level 12 failed at 3", "level 12 failed at 3"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(ApplicationManager::ScrubSecrets(in), out) << in;
}

}  // namespace
