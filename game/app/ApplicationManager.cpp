/*
 * Runs the client-wide watches: Update compares the network reachability with the last one seen
 * and advances the screen-dimming timer, while listeners hooked up in Start turn backend and push
 * events into blockers, boxes and a return to the Home scene. Server failures arrive as plain
 * texts that are compared with the constants of the class, and matching ones lead to
 * ForceOfflineAsync. Engine errors take another path: scrubbed on the thread that logged them,
 * posted to the main thread, and sent to the backend only with a player logged in. The dimming and
 * start-up flags are static and last until Reset.
 */
#include "game/app/ApplicationManager.hpp"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <exception>
#include <regex>
#include <utility>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/graph/Dialogue.hpp"
#include "engine/json/Json.hpp"
#include "engine/ui/Input.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/app/SystemUtils.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/net/sdk/ADUserBehaviourReporter.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/net/sdk/PushManager.hpp"
#include "game/net/sdk/WechatUtil.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/social/MailPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/guide/GuideMask.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/social/FriendPanel.hpp"

namespace game {

namespace {
const engine::ResetHook s_ApplicationManagerReset{"ApplicationManager", &ApplicationManager::Reset};

bool IsLoginScene(const std::string& scene) { return scene == SceneLoader::SPLASH || scene == SceneLoader::HOME; }

// "2026-01-01T08:00:00.000+08:00": the local wall clock with its offset.
std::string LocalTimeWithOffset() {
    using namespace std::chrono;
    int offset = engine::Clock::LocalOffsetMinutes();
    auto local = engine::Clock::UtcNow() + minutes(offset);
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss clock{floor<milliseconds>(local - day)};
    // The sign is printed apart from the digits, so these need the absolute value: -210 minutes
    // gives 3 and 30, printed as -03:30.
    int absOffset = offset < 0 ? -offset : offset;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ld%c%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()), static_cast<long>(clock.subseconds().count()),
                  offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return text;
}

}  // namespace

engine::Event<int> ApplicationManager::OnNetworkStatusChanged;
float ApplicationManager::s_OriginBrightness = 1;
float ApplicationManager::s_ScreenDarkenTimer = 0;
bool ApplicationManager::s_IsLowPowerMode = false;
bool ApplicationManager::s_HasInitSDK = false;

// Static state outlives a manager instance, so a static added to the class needs its starting
// value restored here too.
void ApplicationManager::Reset() {
    OnNetworkStatusChanged.RemoveAllListeners();
    s_OriginBrightness = 1;
    s_ScreenDarkenTimer = 0;
    s_IsLowPowerMode = false;
    s_HasInitSDK = false;
}

// ---- Delayed services and the back key

engine::Task<void> ApplicationManager::DelayInitializedSDKAsync() {
    if (engine::Application::IsEditor() || s_HasInitSDK) co_return;
    auto push = PushManager::InitializeAsync();
    co_await push;
    PushManager::SetAcceptTime(8, 0, 23, 59);
    AnalyticsAgent::SetLogEnabled(false);
    AnalyticsAgent::Init(GlobalDefine::ANALYTICS_APP_KEY, GlobalDefine::APP_CHANNEL_ID);
    PushManager::RegisterNotificationChannel("offline_reward", "挂机奖励", "提醒玩家有挂机奖励可领取", 3);
    AdSDK::Initialize();
    ADUserBehaviourReporter::Report(ADUserBehaviourReporter::UserBehaviour::激活);
    // Set last, so an exception in an earlier step leaves the flag false and a later call runs the
    // whole sequence again.
    s_HasInitSDK = true;
}

bool ApplicationManager::isNoviceGuiding() { return GuideMask::isActive() || engine::Dialogue::isDialogueRunning(); }

bool ApplicationManager::GetCancelButtonDown() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) && !isNoviceGuiding() && !SceneLoader::isLoading();
}

// ---- Start and end

void ApplicationManager::Start() {
    // Read once per Start; dimming keeps using this value as its base even if the system
    // brightness changes later.
    s_OriginBrightness = SystemUtils::systemBrightness();
    EnterNormalMode();
    m_TokenExpired = TcbUtil::OnTokenExpired.AddListener(&OnTcbTokenExpired);
    m_Request = TcbUtil::OnRequest.AddListener(&OnTcbRequest);
    m_Response = TcbUtil::OnResponse.AddListener(&OnTcbResponse);
    m_RetryFailed = TcbUtil::OnRetryFailed.AddListener(&OnTcbRetryFailed);
    if (!engine::Application::IsEditor()) {
        // Either may fail on a device without the service; the game goes on without it.
        try {
            AnalyticsAgent::PreInit(GlobalDefine::ANALYTICS_APP_KEY, GlobalDefine::APP_CHANNEL_ID);
        } catch (const std::exception&) {}
        try {
            WechatUtil::Register();
        } catch (const std::exception&) {
            // Without the WeChat plug-in only the WeChat login is missing.
        }
    }
    m_LogCallback = engine::Log::AddCallback(&OnLogReceived);
    m_Protobuf = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(&OnProtobufMessageReceived);
    TA04Panel::OnStartup();
    FriendPanel::OnStartup();
    RegimentPanel::OnStartup();
    m_Logout = TcbUtil::OnLogout.AddListener([] {});
}

void ApplicationManager::OnDestroy() {
    if (m_LogCallback) engine::Log::RemoveCallback(m_LogCallback);
    m_LogCallback = 0;
    AnalyticsAgent::ProfileSignOff();
}

// ---- Backend request feedback

void ApplicationManager::OnTcbRequest() { UIBlocker::Active(Tr("数据请求中"), 0.5f, 1.0f); }

void ApplicationManager::OnTcbResponse() { UIBlocker::Deactive(); }

void ApplicationManager::ShowJoinQQGroupBox(const std::string& content) {
    if (MessageBox* box = MessageBox::Show(
            Tr("错误"), content, [] { SettingsPanel::JoinQQGroup(); }, {}, MessageBoxType::Confirm))
        box->SetButtonText("加入QQ群", "返回");
}

void ApplicationManager::OnTcbRetryFailed(const std::string& error) {
    ShowJoinQQGroupBox("服务器连接失败，错误信息：" + error + "，请检查网络是否正常或加入游戏官方QQ群反馈问题");
}

void ApplicationManager::OnTcbTokenExpired() {
    MessageBox::Show(
        Tr("登录信息过期"), Tr("登录信息过期提示"), [] { LogoutToHomeAsync().Forget(); }, {}, MessageBoxType::Hint);
}

engine::Task<void> ApplicationManager::LogoutToHomeAsync() {
    // The logout is awaited first, so the scene check and the load happen only once it has
    // finished.
    co_await TcbUtil::LogoutAsync(true);
    // The login screens are shown by "Home".
    if (SceneLoader::currentSceneName() != SceneLoader::HOME) SceneLoader::LoadScene(SceneLoader::HOME, {}, true);
}

// ---- Frame watch

void ApplicationManager::Update() {
    WatchNetwork();
    WatchDarkening();
}

void ApplicationManager::WatchNetwork() {
    int status = static_cast<int>(engine::Application::InternetReachability());
    if (status == m_CurrentNetworkStatus) return;
    // Stored before the event and the box, so a change is reported once. The field starts at 0,
    // not reachable: a start with a connection raises the event on the first frame, a start
    // without one raises neither event nor box.
    m_CurrentNetworkStatus = status;
    OnNetworkStatusChanged(status);
    if (status != static_cast<int>(engine::NetworkReachability::NotReachable)) return;
    if (IsLoginScene(SceneLoader::currentSceneName())) return;
    MessageBox* box = MessageBox::Show(
        Tr("网络连接中断"), Tr("网络连接中断提示"), [this] { ReconnectAsync().Forget(); },
        [] { SceneLoader::LoadScene(SceneLoader::HOME, {}, true); }, MessageBoxType::Confirm);
    if (box) box->SetButtonText(Tr("重新连接"), Tr("返回主界面"));
}

void ApplicationManager::WatchDarkening() {
    // The timer stands still while the screen is already dimmed or the setting is off.
    if (SettingsManager::settingsData().autoDarkenScreen && !s_IsLowPowerMode) {
        s_ScreenDarkenTimer += engine::Time::UnscaledDeltaTime();
        if (s_ScreenDarkenTimer >= AUTO_DARKEN_SCREEN_TIME) SetLowPowerMode(true);
    }
    // Checked after the timer, so a touch in the very frame the timer reaches 60 seconds wins and
    // the frame ends in normal mode.
    if (engine::Input::TouchCount() > 0 || engine::TouchScreenKeyboard::Visible()) SetLowPowerMode(false);
}

engine::Task<void> ApplicationManager::ReconnectAsync() {
    UIBlocker::Active(Tr("正在尝试重新连接"), 0.5f, 0);
    auto offline = [] {
        return engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable;
    };
    float waited = 0;
    while (offline() && waited < RECONNECT_SECONDS) {
        co_await engine::NextFrameAsync();
        waited += engine::Time::UnscaledDeltaTime();
    }
    // Asked again after the loop, so a connection that returns in the last waited frame still
    // counts as success.
    if (offline()) {
        // If the device is still offline, the next WatchNetwork sees a change from -1 to 0, raises
        // the event again and, outside the login scenes, offers the box again.
        m_CurrentNetworkStatus = -1;
        HintMessagePanel::Error(Tr("重新连接失败"));
    } else {
        HintMessagePanel::Info(Tr("连接成功"));
        MailPanel::FetchAll().Forget();
    }
    UIBlocker::Deactive();
}

// ---- Low-power mode

void ApplicationManager::SetLowPowerMode(bool value) {
    // Cleared before the early return, since touches in normal mode arrive here with the mode
    // unchanged and must still postpone the dimming.
    if (!value) s_ScreenDarkenTimer = 0;
    // A finger held down leads here every frame; without this return, brightness and frame rate
    // would be set each time.
    if (value == s_IsLowPowerMode) return;
    s_IsLowPowerMode = value;
    if (!value) {
        EnterNormalMode();
        return;
    }
    engine::Application::SetTargetFrameRate(LOW_POWER_FRAME_RATE);
    // A starting brightness of 0.5 dims to 0.01. In multi-window mode only the frame rate drops.
    if (!SystemUtils::isInMultiWindowMode()) SystemUtils::SetBrightness(s_OriginBrightness * DARKEN_BRIGHTNESS);
}

// Leaves s_IsLowPowerMode and the timer as they are; ending low-power mode goes through
// SetLowPowerMode(false). The setting is read at the call, so a changed one takes effect at the
// next call.
void ApplicationManager::EnterNormalMode() {
    SystemUtils::SetBrightness(-1);
    engine::Application::SetTargetFrameRate(SettingsManager::settingsData().autoDarkenScreen ? DARKEN_FRAME_RATE
                                                                                             : NORMAL_FRAME_RATE);
}

// ---- Forced offline and the online-status check

void ApplicationManager::OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message) {
    // The cast gives null for other message kinds and for an empty pointer, and both are ignored.
    if (auto* offline = dynamic_cast<Proto::Offline*>(message.get())) ForceOffline(offline->reason);
}

void ApplicationManager::ForceOffline(std::string reason) { ForceOfflineAsync(std::move(reason)).Forget(); }

// The reason is taken by value because the coroutine can suspend in the logout and read it
// afterwards, when the caller's string may be gone. Only a ban or a login elsewhere ends the
// login; a version mismatch or maintenance skips the logout and just returns to Home.
engine::Task<void> ApplicationManager::ForceOfflineAsync(std::string reason) {
    if (reason == BANNED || reason == LOGGED_IN_ELSEWHERE) co_await TcbUtil::LogoutAsync(true);
    SceneLoader::LoadScene(SceneLoader::HOME, {}, true);
    // The box survives the scene change.
    MessageBox::Show(Tr("强制下线"), Tr(reason), {}, {}, MessageBoxType::Hint);
    ProtobufWebSocketClient::main().Close();
}

namespace {
struct OnlineStatusParam {
    std::string command = "checkOnlineStatus";
    std::string clientVersion;
};
// Boost.Describe needs the members named here; one left out isn't visible to code that walks the
// description.
BOOST_DESCRIBE_STRUCT(OnlineStatusParam, (), (command, clientVersion))

struct DeviceIdParam {
    std::string command = "userInfo";
    std::string operation = "checkDeviceId";
    std::string deviceId;
};
BOOST_DESCRIBE_STRUCT(DeviceIdParam, (), (command, operation, deviceId))
}  // namespace

// Asks the backend in two steps; the device check runs only after the status check has succeeded.
// ForceOffline isn't awaited, so the caller can get the error response before the forced return to
// Home is complete.
engine::Task<SimpleResponse> ApplicationManager::CheckOnlineStatusAsync() {
    // Calls are made before their waits: temporaries inside a co_await expression are fragile under GCC.
    OnlineStatusParam statusParam;
    statusParam.clientVersion = engine::Application::Version();
    auto statusCall = TcbUtil::CallFunctionAsync<JsonTree>(std::string("fetchUserData"), statusParam, false, false);
    JsonResponse<JsonTree> status = co_await statusCall;
    if (!status.succeed()) {
        // A missing message becomes empty text, which equals none of the constants and so ends in
        // the box.
        std::string message = status.msg.value_or("");
        if (message == BANNED || message == VERSION_MISMATCH || message == MAINTENANCE) ForceOffline(message);
        else
            ShowJoinQQGroupBox("当前用户在线状态异常，错误信息：" + message +
                               "，请检查网络是否正常或加入游戏官方QQ群反馈问题");
        co_return SimpleResponse::FromError(message);
    }
    DeviceIdParam deviceParam;
    deviceParam.deviceId = engine::SystemInfo::DeviceUniqueIdentifier();
    auto deviceCall = TcbUtil::CallFunctionAsync<std::string>(std::string("data"), deviceParam, true, true);
    JsonResponse<std::string> device = co_await deviceCall;
    if (device.succeed()) co_return SimpleResponse{device.code, device.msg};
    std::string message = device.msg.value_or("");
    // Other failures of this second step go back to the caller without a box from here.
    if (message == LOGGED_IN_ELSEWHERE || message == MAINTENANCE) ForceOffline(message);
    co_return SimpleResponse::FromError(message);
}

// ---- Error log

std::string ApplicationManager::ScrubSecrets(std::string_view text) {
    // A key naming a secret, then its value quoted or bare (JSON, form fields, "key: value").
    static const std::regex s_KeyValue(
        R"re(("?[A-Za-z_]*(?:password|captcha|ticket|token|idcard|idnumber|identity|realname)[A-Za-z0-9_]*"?\s*[:=]\s*)("[^"]*"|[^\s,&;}\]]+))re",
        std::regex::icase);
    // The identity token of a verified real name, e.g. "&pi=..." of the push channel's address.
    static const std::regex s_Pi(R"re(((?:^|[^A-Za-z0-9_])"?pi"?\s*[:=]\s*)("[^"]*"|[^\s,&;}\]]+))re");
    static const std::regex s_Bearer(R"(Bearer\s+\S+)", std::regex::icase);
    // Identity numbers without a key: 17 digits and a check digit or X.
    static const std::regex s_IdNumber(R"((^|[^0-9])[0-9]{17}[0-9Xx]($|[^0-9]))");
    // The patterns are function statics, built at the first call; the language guards that
    // initialization when several threads log at once.
    std::string result(text);
    // $1 puts the key and separator back, so the log still shows which field was there:
    // token=abc&n=1 becomes token=***&n=1. A quoted value loses its quotes too, so JSON text may
    // no longer parse afterwards.
    result = std::regex_replace(result, s_KeyValue, "$1***");
    result = std::regex_replace(result, s_Pi, "$1***");
    result = std::regex_replace(result, s_Bearer, "Bearer ***");
    // The characters on both sides belong to the match and are written back through $1 and $2;
    // requiring them to be non-digits leaves longer digit runs alone.
    result = std::regex_replace(result, s_IdNumber, "$1***$2");
    return result;
}

void ApplicationManager::OnLogReceived(engine::LogType type, const std::string& condition,
                                       const std::string& stackTrace) {
    // Asserts, warnings and plain lines are not stored.
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    try {
        // Scrubbing comes before the post, so the queued copy holds the scrubbed text. LogData
        // owns its strings because the task may run after this call has returned.
        LogData data{ScrubSecrets(condition), ScrubSecrets(stackTrace), static_cast<int>(type)};
        engine::Engine::Post([data = std::move(data)]() mutable { SendErrorLog(std::move(data)); });
    } catch (...) {
        // Logging here would call this hook again.
    }
}

ErrorLogDocument ApplicationManager::BuildErrorLog(LogData data) {
    assert(engine::Engine::IsMainThread());
    // Without a player the uid is empty; SendErrorLog returns before that case, but other callers
    // can meet it.
    return {GameData::current ? GameData::current->uid : std::string(), LocalTimeWithOffset(), std::move(data),
            engine::SystemInfo::Current()};
}

void ApplicationManager::SendErrorLog(LogData data) {
    try {
        const auto& app = TcbUtil::gameApp();
        // Before login there is no current player or no game backend: nothing is stored.
        if (!GameData::current || !app || !app->HasLoginState()) return;
        ErrorLogDocument document = BuildErrorLog(std::move(data));
        // Not awaited; the outcome is ignored.
        app->AddDocumentAsync(ERROR_LOG_COLLECTION, engine::json::ToJson(document));
    } catch (...) {
        // Swallowed: a log of it would be stored again.
    }
}

// ---- Content

void RegisterApplicationManagerContent() {
    // The object comes into being when the registered function is called, not here, and takes the
    // address as its name.
    engine::Content::Register(ApplicationManager::CONTENT_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(ApplicationManager::CONTENT_ADDRESS, parent);
        go->AddComponent<ApplicationManager>();
        return go;
    });
}

}  // namespace game
