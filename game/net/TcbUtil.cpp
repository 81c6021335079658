/*
 * Sends requests to the cloud backend, either as function calls or as plain HTTP posts, both
 * carrying the same encrypted envelope. A function call picks its environment by function name,
 * passes the repeat guard, then loops over attempts until one gives a final outcome; the reply
 * itself goes to the `read` callback, and CallAsync returns only a failure text. A post is sent
 * once, without guard or retries, and throws on failure. Clients, guard times, the request key and
 * the event listeners are static state shared by all calls, and Reset clears them.
 */
#include "game/net/TcbUtil.hpp"

#include <algorithm>
#include <exception>

#include "engine/async/Waits.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Digest.hpp"
#include "engine/crypto/Xxtea.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/json/Value.hpp"
#include "engine/net/HttpClient.hpp"

namespace game {

namespace {
const engine::ResetHook s_TcbUtilReset{"TcbUtil", &TcbUtil::Reset};
}

UserData TcbUtil::userData;
engine::Event<> TcbUtil::OnRequest;
engine::Event<> TcbUtil::OnResponse;
engine::Event<const std::string&> TcbUtil::OnRetryFailed;
engine::Event<> TcbUtil::OnTokenExpired;
std::optional<TcbUtil::App> TcbUtil::s_AccountApp;
TcbUtil::App TcbUtil::s_GameApp;
std::unordered_map<std::string, std::int64_t> TcbUtil::s_FunctionExecuteTimeRecorder;
std::optional<std::string> TcbUtil::s_Hash;

namespace {

constexpr const char* TOKEN_EXPIRED = "TOKEN_EXPIRED";
constexpr const char* NETWORK_ERROR = "网络异常";
constexpr const char* EMPTY_RESULT = "云函数返回值为空";
constexpr const char* NO_ENVIRONMENT = "云开发环境未初始化";

// The `command` member of a parameter record, for logs that must not carry the other parameters
// (passwords, captchas, identity numbers).
std::string CommandOf(std::string_view json) {
    // Yields an empty string when the text does not parse, is not an object, or has no string
    // under "command", so the log line is still written without the rest of the parameters.
    engine::json::Document document;
    std::string error;
    if (!document.Parse(json, 64, error) || !document.Root().IsObject()) return {};
    auto command = document.Root().Find("command");
    return command && command->IsString() ? std::string(command->Text()) : std::string();
}

// How one attempt ended.
struct Attempt {
    // Result and TokenExpired end the call, Refreshed leads to another attempt, and Failed does so
    // while retries remain. Result may still carry an error text, which then becomes the outcome
    // without a retry.
    enum class Kind { Result, Refreshed, Failed, TokenExpired };
    Kind kind = Kind::Result;
    std::string error;
    bool network = false;
};

Attempt Failed(std::string error, bool network) { return {Attempt::Kind::Failed, std::move(error), network}; }

// An attempt's invocation and, for an expired token, the one refresh of the call.
engine::Task<Attempt> RunAttemptAsync(TcbUtil::App app, const std::string& function, const std::string& param,
                                      bool& hasRefreshToken,
                                      const std::function<std::optional<std::string>(const std::string&)>& read) {
    // Reported as an ordinary failure, so a missing client also goes through the retries before
    // the caller gets the message.
    if (!app) co_return Failed(NO_ENVIRONMENT, false);
    auto call = app->CallFunctionAsync(function, param);
    auto response = co_await call;
    if (response.errorKind != engine::cloud::ErrorKind::None)
        co_return Failed(response.error, response.IsTransportError());
    // An empty code means the function returned normally. Missing data then ends the call at once,
    // but a reply that `read` rejects is Failed, so the function is invoked again.
    if (response.code.empty()) {
        if (!response.data) co_return Attempt{Attempt::Kind::Result, EMPTY_RESULT, false};
        if (auto error = read(*response.data)) co_return Failed(*error, false);
        co_return Attempt{};
    }
    // Matched as a substring, so a longer code that contains the word also starts a refresh.
    if (response.code.find(TOKEN_EXPIRED) == std::string::npos) co_return Failed(response.code, false);
    // An expiry after a successful refresh in the same call is final; without this the loop could
    // refresh forever.
    if (hasRefreshToken) co_return Attempt{Attempt::Kind::TokenExpired, response.code, false};
    auto refreshing = app->RefreshAccessTokenAsync();
    auto refresh = co_await refreshing;
    if (!refresh.Ok())
        co_return Failed(refresh.code.empty() ? refresh.error : refresh.code, refresh.IsTransportError());
    // Only a refresh that went through uses up the call's one refresh; a failed one is retried.
    hasRefreshToken = true;
    co_return Attempt{Attempt::Kind::Refreshed, {}, false};
}

}  // namespace

namespace detail {
// Trims JSON whitespace first: "" and " null " count as empty, while "{}" does not.
bool IsEmptyJson(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return true;
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1) == "null";
}
}  // namespace detail

void TcbUtil::EnsureInitialized() {
    if (s_AccountApp) return;
    // Set to a null client before the attempt, so when creation throws, the optional is already
    // filled and later calls do not try again until Reset or SetAccountApp.
    s_AccountApp = App();
    try {
        s_AccountApp = engine::cloud::CloudApp::Create(engine::cloud::Settings::Current().accountEnvId, TIME_OUT);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("云开发初始化失败，错误信息：") + e.what());
    }
}

void TcbUtil::Reset() {
    // Empties the optional itself rather than storing a null client, which is what lets
    // EnsureInitialized create the client again.
    s_AccountApp.reset();
    s_GameApp.reset();
    s_FunctionExecuteTimeRecorder.clear();
    s_Hash.reset();
    userData = UserData{};
    // Keep this list equal to the one at the definition of s_AccountFunctions, or routing after a
    // reset would differ from a fresh start.
    s_AccountFunctions = {"account", "fetchUserData"};
    OnRequest.RemoveAllListeners();
    OnResponse.RemoveAllListeners();
    OnRetryFailed.RemoveAllListeners();
    OnTokenExpired.RemoveAllListeners();
}

// The dereference relies on EnsureInitialized always leaving a value in the optional; the client
// inside may still be null.
const TcbUtil::App& TcbUtil::accountApp() {
    EnsureInitialized();
    return *s_AccountApp;
}

void TcbUtil::SetAccountApp(App app) { s_AccountApp = std::move(app); }

const TcbUtil::App& TcbUtil::gameApp() { return s_GameApp; }

void TcbUtil::SetGameApp(App app) { s_GameApp = std::move(app); }

std::vector<std::string> TcbUtil::s_AccountFunctions{"account", "fetchUserData"};

const std::vector<std::string>& TcbUtil::accountFunctions() { return s_AccountFunctions; }

void TcbUtil::AddAccountFunction(const std::string& function) {
    if (std::ranges::find(s_AccountFunctions, function) == s_AccountFunctions.end())
        s_AccountFunctions.push_back(function);
}

const std::string& TcbUtil::hash() {
    if (!s_Hash) {
        using namespace engine::crypto;
        // The MD5 hex text has 32 characters and its Base64 form 44, of which the first 22 are
        // kept. The result is cached, so a changed salt has no effect until Reset.
        std::string hex = Digest::ComputeHex(HashType::MD5, engine::cloud::Settings::Current().salt);
        s_Hash = Base64::ToUrlSafe(Base64::Encode(hex)).substr(0, 22);
    }
    return *s_Hash;
}

std::string TcbUtil::BuildEnvelope(std::string_view json) {
    using namespace engine::crypto;
    std::string_view key = hash();
    return Base64::Encode(Xxtea::EncryptString(json, key.substr(0, Xxtea::KEY_SIZE)));
}

std::string TcbUtil::FunctionParam(std::string_view envelope) {
    // Base64 text needs no escaping inside a JSON string.
    std::string param;
    // 11 is the wrapper's length: 9 characters before the envelope and 2 after it.
    param.reserve(envelope.size() + 11);
    param.append("{\"data\":\"").append(envelope).append("\"}");
    return param;
}

bool TcbUtil::PassRepeatGuard(const std::string& function, std::string_view json) {
    // A monotonic clock: a wall clock set back must not hold the next call.
    const std::int64_t now = engine::Clock::MonotonicMilliseconds();
    // Times are kept per function name, so different commands of one function share the interval.
    // With calls at 0, 150 and 300 ms the second is refused, and so is the third, because it is
    // measured from the refused one at 150.
    auto [it, inserted] = s_FunctionExecuteTimeRecorder.try_emplace(function, now);
    const std::int64_t last = it->second;
    it->second = now;  // recorded before the test: a refused call moves the time too
    if (inserted || now - last >= REPEAT_INTERVAL_MS) return true;
    engine::Log::Error("云函数" + function + "(" + CommandOf(json) + "操作速度异常)");
    return false;
}

engine::Task<std::optional<std::string>> TcbUtil::CallAsync(std::string function, std::string json, bool triggerEvent,
                                                            bool preventRepeat, ReadReply read) {
    bool isAccount = std::ranges::find(accountFunctions(), function) != accountFunctions().end();
    App app = isAccount ? accountApp() : gameApp();
    if (detail::IsEmptyJson(json)) json = "{}";
    // A refused call returns before any request event is raised. The guard runs once per call, so
    // retries are not held back by it.
    if (preventRepeat && !PassRepeatGuard(function, json)) co_return engine::Localization::Translate("您的操作太快了");

    // Built once and reused by every attempt.
    const std::string param = FunctionParam(BuildEnvelope(json));
    bool hasRefreshToken = false;
    int retryCount = 0;
    for (;;) {
        // Raised for each attempt, not once per call. The matching OnResponse comes after the
        // retry wait, so the pair spans that second as well.
        if (triggerEvent) OnRequest();
        Attempt attempt;
        try {
            auto running = RunAttemptAsync(app, function, param, hasRefreshToken, read);
            attempt = co_await running;
        } catch (const engine::OperationCanceledException& e) {
            attempt = Failed(e.what(), true);
        } catch (const engine::TimeoutException& e) {
            attempt = Failed(e.what(), true);
        } catch (const std::exception& e) {
            attempt = Failed(e.what(), false);
        }

        std::optional<std::string> outcome;
        bool done = true;
        switch (attempt.kind) {
            case Attempt::Kind::Result:
                if (!attempt.error.empty()) outcome = attempt.error;
                break;
            case Attempt::Kind::TokenExpired:
                OnTokenExpired();
                outcome = attempt.error;
                break;
            case Attempt::Kind::Refreshed:
                // Does not touch retryCount: with three retries and one refresh a call can make up
                // to five attempts.
                co_await engine::DelayRealtimeAsync(RETRY_DELAY_SECONDS);
                done = false;
                break;
            case Attempt::Kind::Failed:
                engine::Log::Error("云函数" + function + "调用失败：" + attempt.error);
                // MAX_RETRIES is 3, so without a refresh there are at most four attempts with a
                // one-second wait between them.
                if (retryCount < MAX_RETRIES) {
                    ++retryCount;
                    co_await engine::DelayRealtimeAsync(RETRY_DELAY_SECONDS);
                    done = false;
                } else if (attempt.network) {
                    // Network failures end in a fixed text and do not raise OnRetryFailed; other
                    // failures raise it and hand their own message to the caller.
                    outcome = NETWORK_ERROR;
                } else {
                    OnRetryFailed(attempt.error);
                    outcome = attempt.error;
                }
                break;
        }
        if (triggerEvent) OnResponse();
        if (done) co_return outcome;
    }
}

engine::Task<TcbUtil::JObjectResponse> TcbUtil::CallFunctionAsync(const std::string& function,
                                                                  const JsonTree& paramObject, bool triggerEvent,
                                                                  bool preventRepeat) {
    // Built before the wait: temporaries inside a co_await expression are fragile under some compilers.
    auto call = CallTypedAsync<JsonTree>(function, paramObject.text, triggerEvent, preventRepeat);
    auto typed = co_await call;
    // A null message becomes an empty string here, since this result type has no null message.
    co_return JObjectResponse{typed.code, typed.msg.value_or(""), std::move(typed.data)};
}

engine::Task<WebRequest> TcbUtil::SendPostAsync(std::string function, std::string json, bool triggerEvent) {
    std::string host = engine::cloud::Settings::Current().httpServiceHost;
    // A full base address (the local backend's plain http) is taken as it stands.
    std::string url = (host.find("://") == std::string::npos ? "https://" + host : host) + "/" + function;
    engine::net::HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    // The body is the bare envelope, without the {"data": ...} wrapper that function calls use.
    request.body = BuildEnvelope(json);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.timeoutMs = POST_TIME_OUT;
    if (triggerEvent) OnRequest();
    WebRequest reply = engine::net::HttpClient::SendAsync(std::move(request));
    co_await reply;
    // Raised before the result is checked, so a reply with an error status still gets its
    // OnResponse ahead of the throw.
    if (triggerEvent) OnResponse();
    if (!reply->Result().Ok()) throw engine::net::NetException(reply->Result().result);
    co_return reply;
}

engine::Task<SimpleResponse> TcbUtil::PostAsync(const std::string& function, const JsonTree& paramObject,
                                                bool triggerEvent) {
    auto post =
        PostTypedAsync<JsonTree>(function, paramObject.IsNull() ? std::string("null") : paramObject.text, triggerEvent);
    auto typed = co_await post;
    // Keeps only the code and message; the typed data is dropped.
    co_return static_cast<SimpleResponse>(typed);
}

}  // namespace game
