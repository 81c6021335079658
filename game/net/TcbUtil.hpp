// The cloud-function client: routing to the account or game environment, the encrypted envelope, the
// repeat guard, token refresh and retries, the request events; and the untyped call result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/core/Event.hpp"
#include "engine/json/Json.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/UserData.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/net/JsonResponse.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/SimpleResponse.hpp"

namespace game {

class TcbUtil {
public:
    // Not derived from SimpleResponse: `data` stays an unparsed JSON tree.
    struct JObjectResponse {
        bool succeed() const { return code == 1; }

        int code = 0;
        std::string msg;
        JsonTree data;
    };

    using App = engine::cloud::CloudApp::Ptr;

    // Never fails: every error becomes a result with code 0. A null `paramObject` (nullptr, an empty
    // optional or pointer) is sent as "{}".
    template <class T, class P>
    static engine::Task<JsonResponse<T>> CallFunctionAsync(const std::string& function, const P& paramObject,
                                                           bool triggerEvent = true, bool preventRepeat = true);
    // `paramObject` is a JSON object; an empty tree is sent as "{}".
    static engine::Task<JObjectResponse> CallFunctionAsync(const std::string& function, const JsonTree& paramObject,
                                                           bool triggerEvent = true, bool preventRepeat = true);
    // The envelope as the body of a POST to the account environment's HTTP service. A transport
    // error or an error status ends the task with engine::net::NetException.
    template <class T, class P>
    static engine::Task<JsonResponse<T>> PostAsync(const std::string& function, const P& paramObject,
                                                   bool triggerEvent = true);
    static engine::Task<SimpleResponse> PostAsync(const std::string& function, const JsonTree& paramObject,
                                                  bool triggerEvent = true);

    static const App& accountApp();
    static void SetAccountApp(App app);
    static const App& gameApp();
    static void SetGameApp(App app);
    // Functions sent to the account environment instead of the chosen server's; modules add theirs
    // before their first call.
    static const std::vector<std::string>& accountFunctions();
    static void AddAccountFunction(const std::string& function);
    // The request key: 22 characters of letters, digits, "-" and "_", derived from the salt setting
    // once per run. A secret shared with the backend: never logged.
    static const std::string& hash();

    // Base64 of the XXTEA-encrypted JSON text, keyed by the first 16 bytes of the request key.
    static std::string BuildEnvelope(std::string_view json);
    // The parameter object of a function call: {"data": envelope}.
    static std::string FunctionParam(std::string_view envelope);
    // The JSON text a parameter record is sent as, with the default serializer settings.
    template <class P>
    static std::string ParamJson(const P& paramObject);

    // Forgets every client, record and cached key; the next use initialises again.
    static void Reset();

    // The signed-in account record; the defaults before any login.
    static UserData userData;

    static engine::Event<> OnRequest;
    static engine::Event<> OnResponse;
    static engine::Event<const std::string&> OnRetryFailed;
    static engine::Event<> OnTokenExpired;

    static constexpr int TIME_OUT = 10000;
    static constexpr float RETRY_DELAY_SECONDS = 1.0f;
    static constexpr int MAX_RETRIES = 3;
    static constexpr std::int64_t REPEAT_INTERVAL_MS = 200;
    static constexpr int POST_TIME_OUT = 10000;

    // ---- Account: sign-in, sign-out and account maintenance (defined in game/account)

    // The body of every account-record load, keys in this order.
    struct LoginParams {
        std::string clientVersion;
        std::string deviceId;
        std::int32_t deviceType = 0;
        std::int32_t serverId = 0;
    };

    // 11 digits, the first 1 and the second 3 to 9.
    static bool VerifyMobile(const std::optional<std::string>& mobile);
    static LoginParams BuildLoginParams(std::int32_t serverId);
    static constexpr std::int32_t deviceType() { return 0; }
    // Success when the account environment still holds a sign-in and the record loads; an empty
    // message (not null) when there is no sign-in.
    static engine::Task<SimpleResponse> CheckAuthAsync(std::int32_t serverId);
    static engine::Task<SimpleResponse> ConnectToGameServerAsync(std::optional<std::string> envId,
                                                                 std::optional<std::string> uid);
    // `account` is sent as the mobile number when it is one, else as the account name.
    static engine::Task<SimpleResponse> LoginAsync(std::optional<std::string> account,
                                                   std::optional<std::string> password);
    static engine::Task<SimpleResponse> LoginWithWechatAsync(std::optional<std::string> code);
    static engine::Task<SimpleResponse> LoginWithAppleAsync(std::optional<std::string> userInfo);
    static engine::Task<SimpleResponse> LoginWithZirvAsync(std::optional<std::string> uid,
                                                           std::optional<std::string> state);
    static engine::Task<SimpleResponse> LoginWithGoogleAsync(std::optional<std::string> uid);
    // The device's visitor account, made by the backend on first use; its id is kept sealed.
    static engine::Task<SimpleResponse> LoginAsVisitorAsync();
    static engine::Task<SimpleResponse> LogoutAsync(bool triggerEvent);
    // Seconds before another SMS captcha may be asked for; counts down on the unscaled clock.
    static engine::ReactiveProperty<int>& captchaTimer();
    // The failures of the request itself end the task with their exception.
    static engine::Task<SimpleResponse> RequestSmsCaptchaAsync(std::optional<std::string> mobile);
    static engine::Task<SimpleResponse> RegisterAsync(std::optional<std::string> mobile,
                                                      std::optional<std::string> captcha,
                                                      std::optional<std::string> password,
                                                      std::optional<std::string> password2);
    // The reset screen passes no old password.
    static engine::Task<SimpleResponse> ModifyPassword(std::optional<std::string> mobile,
                                                       std::optional<std::string> captcha,
                                                       std::optional<std::string> oldPassword,
                                                       std::optional<std::string> newPassword);
    static engine::Task<SimpleResponse> ChangeAvatar(std::string avatar);
    // After the sensitive-word check; the record takes the name the backend returns.
    static engine::Task<SimpleResponse> Rename(std::optional<std::string> newName);
    // Forgets the account state: the record, the countdown, the account events.
    static void ResetAccount();

    static engine::Event<> OnLogout;
    static engine::Event<const UserData&> OnUserDataChanged;

    static constexpr const char* MOBILE_ERROR_HINT = "手机号码格式错误";
    static constexpr int REQUEST_CAPTCHA_TIMER = 30;
    // The stored preference of the visitor account's id: a bearer credential, kept sealed.
    static constexpr const char* VISITOR_UID_KEY = "visitor_uid";

private:
    // Reads the function's return value (JSON text) into the caller's typed result; the error on failure.
    using ReadReply = std::function<std::optional<std::string>(const std::string& data)>;

    template <class T>
    static engine::Task<JsonResponse<T>> CallTypedAsync(std::string function, std::string json, bool triggerEvent,
                                                        bool preventRepeat);
    template <class T>
    static engine::Task<JsonResponse<T>> PostTypedAsync(std::string function, std::string json, bool triggerEvent);
    // The guard and the attempts; nothing on success (the reply went to `read`), else the failure message.
    static engine::Task<std::optional<std::string>> CallAsync(std::string function, std::string json, bool triggerEvent,
                                                              bool preventRepeat, ReadReply read);
    static engine::Task<WebRequest> SendPostAsync(std::string function, std::string json, bool triggerEvent);
    // False when the same function ran less than 200 ms ago; records the time either way.
    static bool PassRepeatGuard(const std::string& function, std::string_view json);
    static void EnsureInitialized();

    static std::optional<App> s_AccountApp;  // nothing until initialised; a null client when creation failed
    static App s_GameApp;
    static std::unordered_map<std::string, std::int64_t> s_FunctionExecuteTimeRecorder;
    static std::optional<std::string> s_Hash;
    static std::vector<std::string> s_AccountFunctions;
};
BOOST_DESCRIBE_STRUCT(TcbUtil::JObjectResponse, (), (code, msg, data))

// ---- Templates

template <class P>
std::string TcbUtil::ParamJson(const P& paramObject) {
    if constexpr (std::is_same_v<P, std::nullptr_t>) return "null";
    else return engine::json::ToJson(paramObject, JsonDefaults::Settings());
}

template <class T, class P>
engine::Task<JsonResponse<T>> TcbUtil::CallFunctionAsync(const std::string& function, const P& paramObject,
                                                         bool triggerEvent, bool preventRepeat) {
    // Serialised before the first wait: the caller's record need not outlive the call.
    return CallTypedAsync<T>(function, ParamJson(paramObject), triggerEvent, preventRepeat);
}

template <class T>
engine::Task<JsonResponse<T>> TcbUtil::CallTypedAsync(std::string function, std::string json, bool triggerEvent,
                                                      bool preventRepeat) {
    JsonResponse<T> result;
    // The reader and the task are named: a temporary inside the awaited expression is not safe here.
    const std::function<std::optional<std::string>(const std::string&)> read =
        [&result](const std::string& data) -> std::optional<std::string> {
        std::string error;
        if (!JsonResponse<T>::TryRead(data, result, error)) return error;
        return std::nullopt;
    };
    auto call = CallAsync(std::move(function), std::move(json), triggerEvent, preventRepeat, read);
    auto failure = co_await call;
    if (failure) co_return JsonResponse<T>::FromError(std::move(*failure));
    co_return result;
}

template <class T, class P>
engine::Task<JsonResponse<T>> TcbUtil::PostAsync(const std::string& function, const P& paramObject, bool triggerEvent) {
    return PostTypedAsync<T>(function, ParamJson(paramObject), triggerEvent);
}

template <class T>
engine::Task<JsonResponse<T>> TcbUtil::PostTypedAsync(std::string function, std::string json, bool triggerEvent) {
    auto post = SendPostAsync(std::move(function), std::move(json), triggerEvent);
    WebRequest request = co_await post;
    co_return JsonResponse<T>::FromWebRequest(request, true);
}

}  // namespace game
