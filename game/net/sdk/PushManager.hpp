// Bridge to the phone makers' push services on Android: the brand from the device model, the start of
// its push SDK, the registration id the backend addresses this device by, the offline-reward
// notification channel, the push switch, the accept hours and topics. The pushes themselves are sent
// by the backend and shown by the SDK.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"

namespace game {

// The operator's push accounts. Build settings kept outside the code, in a settings file; the keys and
// secrets are never logged.
struct PushSettings {
    std::string miAppId;        // 19 decimal digits
    std::string miAppKey;       // 13 decimal digits
    std::string oppoAppKey;     // 32 lowercase hexadecimal characters
    std::string oppoAppSecret;  // 32 lowercase hexadecimal characters

    // A JSON object of the fields above; a missing or unreadable file leaves them empty.
    static PushSettings LoadFile(const std::string& path);
    // The file "push_settings.json" in the persistent data path.
    static std::string DefaultPath();
};
BOOST_DESCRIBE_STRUCT(PushSettings, (), (miAppId, miAppKey, oppoAppKey, oppoAppSecret))

// The OPPO SDK's result interface. The SDK calls it on a thread of its own; it only stores the
// registration id and logs the error codes.
class OppoPushCallback final : public engine::AndroidJavaProxy {
public:
    OppoPushCallback() : AndroidJavaProxy(INTERFACE) {}
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

    void onRegister(int code, const std::string& msg);
    void onUnRegister(int code);
    void onGetPushStatus(int code, int status);
    void onGetNotificationStatus(int code, int status);
    void onSetPushTime(int code, const std::string& msg);

    static constexpr const char* INTERFACE = "com.heytap.msp.push.callback.ICallBackResultService";
};

class PushManager {
public:
    enum class DeviceType : std::int32_t { Invalid = -1, iOS = 0, Xiaomi = 1, Huawei = 2, Oppo = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(DeviceType, Invalid, iOS, Xiaomi, Huawei, Oppo)

    // Detected on first read and kept for the run.
    static DeviceType deviceType();
    // Asked of the SDK again while unknown; none when the SDK has none or cannot be reached.
    static std::optional<std::string> regId();
    // Starts the brand's push SDK; completes once its calls returned. Failures are logged, never thrown.
    static engine::Task<void> InitializeAsync();
    static void RegisterNotificationChannel(const std::string& id, const std::string& name,
                                            const std::string& description, int importance);
    static void EnablePush();
    static void DisablePush();
    static void SetAcceptTime(int startHour, int startMin, int endHour, int endMin);
    static void Subscribe(const std::string& topic);
    static void Unsubscribe(const std::string& topic);

    // The brand a device model text names: the first value name found in the lower-cased text, in
    // the order of s_AllDeviceTypes; Xiaomi for no hit and for "invalid".
    static DeviceType DetectDeviceType(std::string_view deviceModel);
    static const std::vector<DeviceType>& allDeviceTypes();

    // The push accounts: read from PushSettings::DefaultPath() on first use unless set before.
    static const PushSettings& settings();
    static void SetSettings(PushSettings pushSettings);
    static void Reset();

    static constexpr const char* MI_PUSH_CLIENT = "com.xiaomi.mipush.sdk.MiPushClient";
    static constexpr const char* HUAWEI_PUSH_SERVICE = "com.quilmar.utils.HuaweiPushService";
    static constexpr const char* HMS_MESSAGING = "com.huawei.hms.push.HmsMessaging";
    static constexpr const char* OPPO_PUSH_MANAGER = "com.heytap.msp.push.HeytapPushManager";
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr int NOTIFICATION_CHANNEL_MIN_SDK = 26;

    static constexpr const char* TEXT_INIT_FAILED = "推送插件初始化失败：";
    static constexpr const char* TEXT_OPPO_UNSUPPORTED = "当前设备不支持OPPO推送";
    static constexpr const char* TEXT_REG_ID_FAILED = "推送注册码读取失败：";

private:
    friend class OppoPushCallback;

    static void Prepare();
    static void StartSdk();
    static void SwitchPush(bool on);
    static void CallTopic(const char* method, const std::string& topic);
    static void SetRegId(std::string id);
    // The failure's message with every configured key and secret masked.
    static std::string Redacted(std::string message);

    static bool s_Prepared;
    static bool s_StartFailed;  // the start failed and logged why: no registration to read
    static engine::AndroidJavaObject s_CurrentActivity;
    static std::optional<engine::AndroidJavaClass> s_MiPushClient;
    static std::optional<engine::AndroidJavaClass> s_HuaweiPushService;
    static engine::AndroidJavaObject s_HmsMessaging;
    static std::optional<engine::AndroidJavaClass> s_OppoPushManager;
    static std::shared_ptr<OppoPushCallback> s_OppoPushCallback;
    static DeviceType s_DeviceType;
    static std::optional<std::string> s_RegId;  // written by the OPPO callback's thread too
    static std::mutex s_RegIdMutex;
    static std::optional<PushSettings> s_Settings;
};

}  // namespace game
