/*
 * Picks one of three push SDKs (Huawei, OPPO or Xiaomi) from the device model, starts it and keeps
 * the registration id it issues. Prepare chooses the type and creates that SDK's handles once; the
 * operations that touch an SDK run it first, and StartSdk then registers with keys from the
 * settings where the SDK takes them. The id is fetched on demand from Huawei and Xiaomi but
 * delivered by callback from OPPO, and both ways store it through SetRegId under a mutex. Start
 * and id failures are logged with the keys masked, whereas switches, hours, topics and channels
 * fail quietly.
 */
#include "game/net/sdk/PushManager.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/android/Permission.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/json/Json.hpp"
#include "engine/text/Format.hpp"
#include "game/app/SystemUtils.hpp"

namespace game {

namespace {
const engine::ResetHook s_PushManagerReset{"PushManager", &PushManager::Reset};

// Four short strings; a far larger file is not ours.
constexpr std::size_t MAX_SETTINGS_BYTES = 16 * 1024;

using DeviceType = PushManager::DeviceType;

// The SDK calls of the switches, hours and topics end without effect and without a message.
template <class F>
void Silently(F&& call) {
    // Also covers the bad_optional_access that value() throws when Prepare could not create a
    // handle. The callable runs before this returns, so callers may capture their parameters by
    // reference.
    try {
        call();
    } catch (const std::exception&) {}
}

// Fails naming every key of the pair that is empty, so one line says all that is missing.
void RequireSettings(const std::string& first, const char* firstName, const std::string& second,
                     const char* secondName) {
    // With both cases handled here, at most one value is empty below and the conditional there can
    // name it. An empty first value with a filled second one reports just firstName.
    if (first.empty() && second.empty())
        throw std::runtime_error(std::string(firstName) + " and " + secondName + " are not set in the push settings");
    if (first.empty() || second.empty())
        throw std::runtime_error(std::string(first.empty() ? firstName : secondName) +
                                 " is not set in the push settings");
}

// Accepts an argument only if it is present and holds an int; anything else becomes a Java
// IllegalArgumentException naming the index, so a malformed callback is not taken for code 0,
// which means success.
int IntArg(const engine::JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (const int* v = std::get_if<int>(&args[i])) return *v;
    throw engine::AndroidJavaException("java.lang.IllegalArgumentException", "argument " + std::to_string(i));
}

// A Java null is accepted and becomes an empty string, unlike a missing argument or one of another
// type, which throws.
std::string StringArg(const engine::JavaArgs& args, std::size_t i) {
    if (i < args.size()) {
        if (const auto* v = std::get_if<std::string>(&args[i])) return *v;
        if (std::holds_alternative<std::monostate>(args[i])) return {};
    }
    throw engine::AndroidJavaException("java.lang.IllegalArgumentException", "argument " + std::to_string(i));
}

std::vector<DeviceType> SortedDeviceTypes() {
    // Built from the enum's description, so a newly described device type joins the detection
    // without a second list to maintain.
    std::vector<DeviceType> all;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<DeviceType>>(
        [&](auto d) { all.push_back(d.value); });
    // Unsigned order of the numbers puts Invalid (-1) last.
    std::sort(all.begin(), all.end(),
              [](DeviceType a, DeviceType b) { return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b); });
    return all;
}
}  // namespace

// ---- settings ----

PushSettings PushSettings::LoadFile(const std::string& path) {
    PushSettings settings;
    // The size limit applies to the read itself, so an oversized file never reaches the parser.
    engine::FileText file = engine::ReadRegularFile(path, MAX_SETTINGS_BYTES);
    if (file.status == engine::FileStatus::Refused) engine::Log::Error("Push settings file is refused");
    // A file that could not be read gives default settings. Only a refused one is logged, so a
    // simply absent file passes in silence and shows up later, when RequireSettings finds the keys
    // empty.
    if (!file) return settings;
    PushSettings read;
    std::string error;
    // The parser's message could quote the file, so it stays unlogged.
    if (engine::json::FromJsonInto(file.text, read, error)) settings = std::move(read);
    else engine::Log::Error("Push settings file is not a JSON object of strings");
    // Parsing went into a separate object that is moved over only on success, so a file that fails
    // halfway leaves no partly filled settings.
    return settings;
}

std::string PushSettings::DefaultPath() {
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / "push_settings.json").string();
}

// ---- OPPO callback ----

engine::JavaValue OppoPushCallback::Invoke(const std::string& method, const engine::JavaArgs& args) {
    // Arguments are checked and converted before the handler runs, so a handler never sees a
    // partial call. Unknown method names go to the base proxy.
    if (method == "onRegister") onRegister(IntArg(args, 0), StringArg(args, 1));
    else if (method == "onUnRegister") onUnRegister(IntArg(args, 0));
    else if (method == "onGetPushStatus") onGetPushStatus(IntArg(args, 0), IntArg(args, 1));
    else if (method == "onGetNotificationStatus") onGetNotificationStatus(IntArg(args, 0), IntArg(args, 1));
    else if (method == "onSetPushTime") onSetPushTime(IntArg(args, 0), StringArg(args, 1));
    else return AndroidJavaProxy::Invoke(method, args);
    return {};
}

void OppoPushCallback::onRegister(int code, const std::string& msg) {
    // On success the message is the registration id itself. This is the only place an OPPO id
    // comes from, as regId does not ask that SDK for one.
    if (code == 0) PushManager::SetRegId(msg);
    else engine::Log::Error(engine::text::Format("OPPO推送服务注册失败，错误码：{0}，错误信息：{1}", code, msg));
}

void OppoPushCallback::onUnRegister(int code) {
    if (code != 0) engine::Log::Error(engine::text::Format("OPPO推送服务反注册失败，错误码：{0}", code));
}

void OppoPushCallback::onGetPushStatus(int code, int status) {
    // Both numbers must be 0 to count as normal: code 0 with status 1 is still logged.
    if (code != 0 || status != 0)
        engine::Log::Error(engine::text::Format("推送状态异常，错误码：{0}，状态码信息：{1}", code, status));
}

void OppoPushCallback::onGetNotificationStatus(int code, int status) {
    if (code != 0 || status != 0)
        engine::Log::Error(engine::text::Format("通知状态异常，错误码：{0}，状态码信息：{1}", code, status));
}

void OppoPushCallback::onSetPushTime(int code, const std::string& msg) {
    if (code != 0)
        engine::Log::Error(engine::text::Format("接收推送时间设置失败，错误码：{0}，错误信息：{1}", code, msg));
}

// ---- PushManager ----

bool PushManager::s_Prepared = false;
// Set only when InitializeAsync fails, and makes regId stop asking the SDK. A failure caught
// inside Prepare does not set it by itself.
bool PushManager::s_StartFailed = false;
engine::AndroidJavaObject PushManager::s_CurrentActivity;
std::optional<engine::AndroidJavaClass> PushManager::s_MiPushClient;
std::optional<engine::AndroidJavaClass> PushManager::s_HuaweiPushService;
engine::AndroidJavaObject PushManager::s_HmsMessaging;
std::optional<engine::AndroidJavaClass> PushManager::s_OppoPushManager;
std::shared_ptr<OppoPushCallback> PushManager::s_OppoPushCallback;
PushManager::DeviceType PushManager::s_DeviceType = PushManager::DeviceType::Invalid;
// Empty means no registration is known; SetRegId turns an empty string into this state.
std::optional<std::string> PushManager::s_RegId;
std::mutex PushManager::s_RegIdMutex;
// Unset means not loaded yet. A failed load still stores default settings, so the file is read
// once until Reset.
std::optional<PushSettings> PushManager::s_Settings;

const std::vector<PushManager::DeviceType>& PushManager::allDeviceTypes() {
    // Sorted once, on first use; the language makes the initialization of a local static
    // thread-safe.
    static const std::vector<DeviceType> s_AllDeviceTypes = SortedDeviceTypes();
    return s_AllDeviceTypes;
}

// Finds the first type whose lower-cased name occurs in the lower-cased model: "HUAWEI X" becomes
// "huawei x", contains "huawei" and gives Huawei. When several names occur, the lowest enum number
// wins, because the list is sorted.
PushManager::DeviceType PushManager::DetectDeviceType(std::string_view deviceModel) {
    std::string model(deviceModel);
    std::transform(model.begin(), model.end(), model.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (DeviceType type : allDeviceTypes()) {
        std::string name = boost::describe::enum_to_string(type, "");
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (model.find(name) == std::string::npos) continue;
        // Invalid is an enumerator too, so a model containing its name can match; it falls back to
        // Xiaomi like a model that matches nothing.
        return type == DeviceType::Invalid ? DeviceType::Xiaomi : type;
    }
    return DeviceType::Xiaomi;
}

void PushManager::Prepare() {
    if (s_Prepared) return;
    // Set before the work, so a failed attempt is not repeated, or logged again, by each later
    // call. Only Reset allows another try.
    s_Prepared = true;
    s_CurrentActivity = SystemUtils::currentActivity();
    s_DeviceType = DetectDeviceType(engine::SystemInfo::Current().deviceModel);
    try {
        switch (s_DeviceType) {
            case DeviceType::Huawei:
                s_HuaweiPushService.emplace(HUAWEI_PUSH_SERVICE);
                s_HmsMessaging = engine::AndroidJavaClass(HMS_MESSAGING)
                                     .CallStatic<engine::AndroidJavaObject>("getInstance", s_CurrentActivity);
                break;
            case DeviceType::Oppo:
                s_OppoPushManager.emplace(OPPO_PUSH_MANAGER);
                s_OppoPushCallback = std::make_shared<OppoPushCallback>();
                break;
            // Every type other than Huawei and OPPO uses the Xiaomi client; regId, StartSdk and
            // SwitchPush divide the types the same way and must stay in step.
            default:
                s_MiPushClient.emplace(MI_PUSH_CLIENT);
                break;
        }
    } catch (const std::exception& e) {
        // A missing SDK leaves its objects unset; every later call then fails inside its own guard.
        engine::Log::Error(TEXT_INIT_FAILED + Redacted(e.what()));
    }
}

PushManager::DeviceType PushManager::deviceType() {
    Prepare();
    return s_DeviceType;
}

// Takes the mutex itself, and std::mutex is not recursive, so it must not be called with the lock
// held.
void PushManager::SetRegId(std::string id) {
    std::lock_guard lock(s_RegIdMutex);
    if (id.empty()) s_RegId.reset();
    else s_RegId = std::move(id);
}

std::optional<std::string> PushManager::regId() {
    Prepare();
    {
        // The lock ends with this block because SetRegId takes it again below. A known id is
        // returned without another SDK call.
        std::lock_guard lock(s_RegIdMutex);
        if (s_RegId) return s_RegId;
    }
    // Login reads this: a missing or failing SDK means no registration, never an exception. A start
    // that failed has said why already, and left nothing to read.
    if (s_StartFailed) return std::nullopt;
    // OPPO matches neither branch: its id is simply absent until onRegister has stored one.
    try {
        if (s_DeviceType == DeviceType::Huawei)
            SetRegId(s_HuaweiPushService.value().CallStatic<std::string>("getToken"));
        else if (s_DeviceType != DeviceType::Oppo)
            SetRegId(s_MiPushClient.value().CallStatic<std::string>("getRegId", s_CurrentActivity));
    } catch (const std::exception& e) {
        engine::Log::Error(TEXT_REG_ID_FAILED + Redacted(e.what()));
        return std::nullopt;
    }
    // Reads the stored value again instead of the SDK's answer, so an empty token comes back as
    // nullopt.
    std::lock_guard lock(s_RegIdMutex);
    return s_RegId;
}

void PushManager::StartSdk() {
    // Loaded before any SDK call, so that Redacted knows the key values if something below throws.
    const PushSettings& keys = settings();
    switch (s_DeviceType) {
        case DeviceType::Huawei:
            // Prepare may have failed to get this object; the check turns that into an error that
            // names the class.
            if (s_HmsMessaging.IsNull()) throw std::runtime_error(std::string(HMS_MESSAGING) + " is not available");
            s_HmsMessaging.Call("setAutoInitEnabled", true);
            break;
        case DeviceType::Oppo: {
            const engine::AndroidJavaClass& oppo = s_OppoPushManager.value();
            oppo.CallStatic("init", s_CurrentActivity, false);
            // Asked after init and before the keys are required, so an unsupported device logs
            // that fact and not a missing key. This path is no exception, so s_StartFailed stays
            // false.
            if (!oppo.CallStatic<bool>("isSupportPush")) {
                engine::Log::Error(TEXT_OPPO_UNSUPPORTED);
                break;
            }
            RequireSettings(keys.oppoAppKey, "OPPO_APP_KEY", keys.oppoAppSecret, "OPPO_APP_SECRET");
            // The result arrives later through the callback object, which s_OppoPushCallback keeps
            // alive.
            oppo.CallStatic("register", s_CurrentActivity, keys.oppoAppKey, keys.oppoAppSecret, s_OppoPushCallback);
            oppo.CallStatic("requestNotificationPermission");
            break;
        }
        default:
            if (s_DeviceType == DeviceType::iOS) {
                engine::Permission::RequestUserPermission(READ_PHONE_STATE);
                engine::Permission::RequestUserPermission(WRITE_EXTERNAL_STORAGE);
            }
            RequireSettings(keys.miAppId, "MI_APP_ID", keys.miAppKey, "MI_APP_KEY");
            s_MiPushClient.value().CallStatic("registerPush", s_CurrentActivity, keys.miAppId, keys.miAppKey);
            break;
    }
}

engine::Task<void> PushManager::InitializeAsync() {
    try {
        Prepare();
        StartSdk();
    } catch (const std::exception& e) {
        // Nothing leaves the coroutine as an std::exception: callers see a finished task, and the
        // failure shows in the log and in regId returning nullopt.
        s_StartFailed = true;
        engine::Log::Error(TEXT_INIT_FAILED + Redacted(e.what()));
    }
    co_return;
}

void PushManager::RegisterNotificationChannel(const std::string& id, const std::string& name,
                                              const std::string& description, int importance) {
    Silently([&] {
        Prepare();
        // The returns leave only the lambda. Channels exist from Android 8.0 on, so below the
        // minimum SDK level the Java class would not be found.
        if (s_DeviceType == DeviceType::Xiaomi) return;
        if (SystemUtils::GetAndroidSDKVersion() < NOTIFICATION_CHANNEL_MIN_SDK) return;
        // The handles release their Java objects when they go out of scope, on every path.
        engine::AndroidJavaObject channel("android.app.NotificationChannel", id, name, importance);
        channel.Call("setDescription", description);
        auto manager = s_CurrentActivity.Call<engine::AndroidJavaObject>("getSystemService", "notification");
        manager.Call("createNotificationChannel", channel);
    });
}

void PushManager::EnablePush() { SwitchPush(true); }

void PushManager::DisablePush() { SwitchPush(false); }

void PushManager::SwitchPush(bool on) {
    // A handle that Prepare failed to create throws inside this guard, so the switch then does
    // nothing.
    Silently([on] {
        Prepare();
        if (s_DeviceType == DeviceType::Huawei) s_HmsMessaging.Call(on ? "turnOnPush" : "turnOffPush");
        else if (s_DeviceType == DeviceType::Oppo)
            s_OppoPushManager.value().CallStatic(on ? "getRegister" : "unRegister");
        else s_MiPushClient.value().CallStatic(on ? "enablePush" : "disablePush", s_CurrentActivity);
    });
}

void PushManager::SetAcceptTime(int startHour, int startMin, int endHour, int endMin) {
    Silently([&] {
        Prepare();
        // No accept-time call is made for Huawei, so the hours have no effect there.
        if (s_DeviceType == DeviceType::Huawei) return;
        if (s_DeviceType == DeviceType::Oppo) {
            engine::AndroidJavaObject weekDays("java.util.ArrayList");
            // OPPO takes a list of weekdays along with the hours; filling in 1 to 7 applies the
            // window to the whole week.
            for (int day = 1; day <= 7; ++day) weekDays.Call<bool>("add", day);
            s_OppoPushManager.value().CallStatic("setPushTime", weekDays, startHour, startMin, endHour, endMin);
            return;
        }
        // The last argument is the category: none.
        s_MiPushClient.value().CallStatic("setAcceptTime", s_CurrentActivity, startHour, startMin, endHour, endMin,
                                          nullptr);
    });
}

void PushManager::Subscribe(const std::string& topic) { CallTopic("subscribe", topic); }

void PushManager::Unsubscribe(const std::string& topic) { CallTopic("unsubscribe", topic); }

// Xiaomi and Huawei name the topic calls alike; OPPO has none.
void PushManager::CallTopic(const char* method, const std::string& topic) {
    Silently([&] {
        Prepare();
        if (s_DeviceType == DeviceType::Oppo) return;
        // Huawei's call is made on the messaging instance with the topic alone; Xiaomi's is static
        // and also takes the activity and a null last argument.
        if (s_DeviceType == DeviceType::Huawei) s_HmsMessaging.Call(method, topic);
        else s_MiPushClient.value().CallStatic(method, s_CurrentActivity, topic, nullptr);
    });
}

// The reference points into s_Settings, so it must not be kept across Reset, which destroys the
// object.
const PushSettings& PushManager::settings() {
    if (!s_Settings) s_Settings = PushSettings::LoadFile(PushSettings::DefaultPath());
    return *s_Settings;
}

// Replaces the whole set. Called before the first use, it also keeps the file from being read.
void PushManager::SetSettings(PushSettings pushSettings) { s_Settings = std::move(pushSettings); }

// Masks the key values in exception text before it is logged. With "k1" as a key, "bad k1!"
// becomes "bad ***!".
std::string PushManager::Redacted(std::string message) {
    // Does not load the file: the keys reach an SDK only through settings(), so without loaded
    // settings there is nothing to mask.
    if (!s_Settings) return message;
    for (const std::string* secret :
         {&s_Settings->miAppId, &s_Settings->miAppKey, &s_Settings->oppoAppKey, &s_Settings->oppoAppSecret}) {
        // An empty string is found at every position, so an unset key would scatter asterisks
        // through the message.
        if (secret->empty()) continue;
        // The search resumes 3 characters on, just past the inserted asterisks. Starting again at
        // the same place would loop forever on a key that itself occurs in "***".
        for (auto at = message.find(*secret); at != std::string::npos; at = message.find(*secret, at + 3))
            message.replace(at, secret->size(), "***");
    }
    return message;
}

// Returns to the state before the first Prepare, so the next call detects the device and creates
// the handles again. Nothing is unregistered with the SDK.
void PushManager::Reset() {
    s_Prepared = false;
    s_StartFailed = false;
    s_CurrentActivity = {};
    s_MiPushClient.reset();
    s_HuaweiPushService.reset();
    s_HmsMessaging = {};
    s_OppoPushManager.reset();
    s_OppoPushCallback.reset();
    s_DeviceType = DeviceType::Invalid;
    {
        // The id alone needs the lock here, as a callback may be storing one at the same time.
        std::lock_guard lock(s_RegIdMutex);
        s_RegId.reset();
    }
    s_Settings.reset();
}

}  // namespace game
