// The process-wide watch over the running client: the backend client's request feedback, the
// reachability watch with its reconnect box, screen dimming, forced offline, the online-status check
// and the error logs stored in the backend. Lives on a global object kept across scenes.
#pragma once

#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SystemInfo.hpp"
#include "game/net/SimpleResponse.hpp"
#include "game/net/push/IMessage.hpp"

namespace game {

// One line of the engine log as it arrived.
struct LogData {
    std::string condition;
    std::string stackTrace;
    int type = 0;  // the engine's log type: 0 error, 1 assert, 2 warning, 3 log, 4 exception
};
BOOST_DESCRIBE_STRUCT(LogData, (), (condition, stackTrace, type))

// A document of the backend collection "error_log".
struct ErrorLogDocument {
    std::string uid;
    std::string time;  // local date-time with its offset, ISO 8601
    LogData log;
    engine::DeviceInfo deviceInfo;
};
BOOST_DESCRIBE_STRUCT(ErrorLogDocument, (), (uid, time, log, deviceInfo))

class ApplicationManager : public engine::Component {
public:
    static constexpr float AUTO_DARKEN_SCREEN_TIME = 60.0f;
    static constexpr float DARKEN_BRIGHTNESS = 0.02f;
    static constexpr int LOW_POWER_FRAME_RATE = 30;
    static constexpr int DARKEN_FRAME_RATE = 40;  // normal mode while auto-darken is on
    static constexpr int NORMAL_FRAME_RATE = 60;
    static constexpr float RECONNECT_SECONDS = 3.0f;
    static constexpr const char* ERROR_LOG_COLLECTION = "error_log";
    static constexpr const char* CONTENT_ADDRESS = "ApplicationManager";

    // Raised on the main thread with the new reachability (0 not reachable, 1 carrier, 2 local network).
    static engine::Event<int> OnNetworkStatusChanged;

    static bool isLowPowerMode() { return s_IsLowPowerMode; }
    static void SetLowPowerMode(bool value);
    // The guide mask is up or a dialogue runs.
    static bool isNoviceGuiding();
    // The back key went down this frame, with no guide, dialogue or scene load in the way.
    static bool GetCancelButtonDown();
    // Follows the system brightness again, at the normal frame rate of the auto-darken setting.
    static void EnterNormalMode();
    // Fire-and-forget: back to "Home" with the reason in a box; logs out for a ban or a login elsewhere.
    static void ForceOffline(std::string reason);
    static engine::Task<void> ForceOfflineAsync(std::string reason);
    static engine::Task<SimpleResponse> CheckOnlineStatusAsync();
    // Starts the outside services once per run, after login.
    static engine::Task<void> DelayInitializedSDKAsync();

    // The log text with passwords, captchas, identity numbers, real names, tickets and tokens blanked
    // out. Thread-safe.
    static std::string ScrubSecrets(std::string_view text);
    // The error-log document of a log line, from the current player and device (main thread).
    static ErrorLogDocument BuildErrorLog(LogData data);
    static void Reset();

    static constexpr const char* BANNED = "该账号已被封禁";
    static constexpr const char* LOGGED_IN_ELSEWHERE = "您已在其他设备登录";
    static constexpr const char* VERSION_MISMATCH = "客户端版本不匹配";
    static constexpr const char* MAINTENANCE = "服务器维护中";

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void OnTcbRequest();
    static void OnTcbResponse();
    static void OnTcbRetryFailed(const std::string& error);
    static void OnTcbTokenExpired();
    static engine::Task<void> LogoutToHomeAsync();
    // Any thread: keeps the values and hands the rest to the main thread.
    static void OnLogReceived(engine::LogType type, const std::string& condition, const std::string& stackTrace);
    // Main thread: builds the document and starts the write without waiting; failures are swallowed.
    static void SendErrorLog(LogData data);
    static void OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message);
    static void ShowJoinQQGroupBox(const std::string& content);
    void WatchNetwork();
    void WatchDarkening();
    engine::Task<void> ReconnectAsync();

    static float s_OriginBrightness;
    static float s_ScreenDarkenTimer;  // unscaled seconds since the last touch, while auto-darken is on
    static bool s_IsLowPowerMode;
    static bool s_HasInitSDK;

    int m_CurrentNetworkStatus = 0;  // -1 after a failed reconnect, so the next frame sees a change
    int m_LogCallback = 0;
    engine::Subscription m_TokenExpired;
    engine::Subscription m_Request;
    engine::Subscription m_Response;
    engine::Subscription m_RetryFailed;
    engine::Subscription m_Logout;
    engine::Subscription m_Protobuf;
};

// The content address of the manager's global object.
void RegisterApplicationManagerContent();

}  // namespace game
