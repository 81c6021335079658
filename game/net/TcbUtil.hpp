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

    // Raises OnRequest (with `triggerEvent`), then OnLogout, then signs the account environment out;
    // "登出成功" or the failure's message. OnResponse at the end (with `triggerEvent`).
    static engine::Task<SimpleResponse> LogoutAsync(bool triggerEvent = true);

    // Forgets every client, record and cached key; the next use initialises again.
    static void Reset();

    // The signed-in account record; the defaults before any login.
    static UserData userData;

    static engine::Event<> OnRequest;
    static engine::Event<> OnResponse;
    static engine::Event<const std::string&> OnRetryFailed;
    static engine::Event<> OnTokenExpired;
    static engine::Event<> OnLogout;

    static constexpr int TIME_OUT = 10000;
    static constexpr float RETRY_DELAY_SECONDS = 1.0f;
    static constexpr int MAX_RETRIES = 3;
    static constexpr std::int64_t REPEAT_INTERVAL_MS = 200;
    static constexpr int POST_TIME_OUT = 10000;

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
    auto failure = co_await CallAsync(std::move(function), std::move(json), triggerEvent, preventRepeat,
                                      [&result](const std::string& data) -> std::optional<std::string> {
                                          std::string error;
                                          if (!JsonResponse<T>::TryRead(data, result, error)) return error;
                                          return std::nullopt;
                                      });
    if (failure) co_return JsonResponse<T>::FromError(std::move(*failure));
    co_return result;
}

template <class T, class P>
engine::Task<JsonResponse<T>> TcbUtil::PostAsync(const std::string& function, const P& paramObject, bool triggerEvent) {
    return PostTypedAsync<T>(function, ParamJson(paramObject), triggerEvent);
}

template <class T>
engine::Task<JsonResponse<T>> TcbUtil::PostTypedAsync(std::string function, std::string json, bool triggerEvent) {
    WebRequest request = co_await SendPostAsync(std::move(function), std::move(json), triggerEvent);
    co_return JsonResponse<T>::FromWebRequest(request, true);
}

}  // namespace game
