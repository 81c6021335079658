// The account side of TcbUtil: the six sign-in routes, the kept sign-in, the game-server connection,
// sign-out, the SMS captcha with its countdown, registration, password change and avatar change.
// Passwords, captchas, tickets and the visitor id travel only in request records: never in a log.
#include <cmath>
#include <exception>
#include <regex>

#include "engine/cloud/Settings.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PlayerPrefs.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/SystemInfo.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/Result.hpp"
#include "engine/text/Utf.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game::account {

using OptText = std::optional<std::string>;

// The request records are filled by position, and their optional fields share one type. A changed
// field order would still compile but send values under the wrong names, so the initialisers must
// change with it. In this one LoginAsync fills either mobile or username and leaves the other
// null.
struct LoginRequest {
    std::string command;
    OptText mobile, username, password;
};
struct WechatLoginRequest {
    std::string command;
    OptText code;
};
struct AppleLoginRequest {
    std::string command;
    OptText userInfo;
};
struct ZirvLoginRequest {
    std::string command;
    OptText uid, state;
};
// Shared by the Google and visitor routes, which differ in the command. A visitor without a kept
// id sends a null uid.
struct UidLoginRequest {
    std::string command;
    OptText uid;
};
struct CaptchaRequest {
    std::string command;
    OptText mobile;
};
struct RegisterRequest {
    std::string command;
    OptText mobile, captcha, password, password2;
};
struct ModifyPasswordRequest {
    std::string command;
    OptText mobile, captcha, oldPassword, newPassword;
};
struct ConnectRequest {
    std::string command;
    OptText envId, uid;
};
struct ChangeAvatarRequest {
    std::string command;
    std::string avatar;
};
struct RenameRequest {
    std::string command;
    std::string newName;
};
// The data of a sign-in reply: the visitor route adds the account id.
struct LoginReply {
    // Optional because only the visitor route keeps it; SignInAsync stores it only when it is
    // present.
    OptText uid;
    OptText ticket;
};

// These descriptions must stand in the namespace of their types to be found, and a field left out
// of its list is invisible to code that walks the described members.
BOOST_DESCRIBE_STRUCT(LoginRequest, (), (command, mobile, username, password))
BOOST_DESCRIBE_STRUCT(WechatLoginRequest, (), (command, code))
BOOST_DESCRIBE_STRUCT(AppleLoginRequest, (), (command, userInfo))
BOOST_DESCRIBE_STRUCT(ZirvLoginRequest, (), (command, uid, state))
BOOST_DESCRIBE_STRUCT(UidLoginRequest, (), (command, uid))
BOOST_DESCRIBE_STRUCT(CaptchaRequest, (), (command, mobile))
BOOST_DESCRIBE_STRUCT(RegisterRequest, (), (command, mobile, captcha, password, password2))
BOOST_DESCRIBE_STRUCT(ModifyPasswordRequest, (), (command, mobile, captcha, oldPassword, newPassword))
BOOST_DESCRIBE_STRUCT(ConnectRequest, (), (command, envId, uid))
BOOST_DESCRIBE_STRUCT(ChangeAvatarRequest, (), (command, avatar))
BOOST_DESCRIBE_STRUCT(RenameRequest, (), (command, newName))
BOOST_DESCRIBE_STRUCT(LoginReply, (), (uid, ticket))

}  // namespace game::account

namespace game {

BOOST_DESCRIBE_STRUCT(TcbUtil::LoginParams, (), (clientVersion, deviceId, deviceType, serverId))

engine::Event<> TcbUtil::OnLogout;
engine::Event<const UserData&> TcbUtil::OnUserDataChanged;

namespace {

using namespace game::account;

// The sign-in, maintenance, avatar and rename requests all go to this one function; the command
// field of each record tells them apart.
constexpr const char* ACCOUNT_FUNCTION = "account";
constexpr const char* USER_DATA_FUNCTION = "fetchUserData";
constexpr const char* NETWORK_ERROR = "网络异常";
constexpr const char* PARAM_ERROR = "参数错误";

// The running countdown; never destroyed, so a ticker left at exit is not ended after the timers.
struct Captcha {
    engine::ReactiveProperty<int> timer{0};
    std::optional<engine::Disposable> ticker;
    double startedAt = 0;
};
// Created on first use, so code that runs during static initialisation can reach it whatever the
// order of the source files.
Captcha& CaptchaState() {
    static auto* s_Captcha = new Captcha();
    return *s_Captcha;
}

const engine::ResetHook s_TcbUtilAccountReset{"TcbUtilAccount", &TcbUtil::ResetAccount};

// Null and "" both count as missing, so the routes need a single test before sending.
bool IsEmpty(const OptText& text) { return !text || text->empty(); }

// The message of a failed sign-in or sign-out: a transport failure is a network error.
std::string CloudFailure(const engine::cloud::CloudResult& result) {
    // The most specific text wins: the message, then the code, then the raw error. A result with
    // an empty message and a filled code therefore shows the code.
    if (result.IsTransportError()) return NETWORK_ERROR;
    if (!result.message.empty()) return result.message;
    return result.code.empty() ? result.error : result.code;
}

// Steps 2 to 11 of every route: the request events around the post, the ticket sign-in of the
// account environment and the record load. `visitor` keeps the returned account id.
template <class Request>
engine::Task<SimpleResponse> SignInAsync(Request request, bool visitor) {
    // Raised here once for the whole sequence, which is why the inner calls pass false and do not
    // signal on their own. Both handlers below fall through to OnResponse, so a failed sign-in
    // also closes the pair.
    TcbUtil::OnRequest();
    SimpleResponse result;
    try {
        auto post = TcbUtil::PostAsync<LoginReply>(ACCOUNT_FUNCTION, request, false);
        auto reply = co_await post;
        if (reply.code != 1) {
            result = SimpleResponse::FromError(reply.msg);
        } else {
            if (visitor && reply.data.uid) {
                // Stored and flushed before the ticket sign-in, so if a later step fails the next
                // visitor login still sends the same id instead of asking for a new account.
                engine::PlayerPrefs::SetSecureString(TcbUtil::VISITOR_UID_KEY, *reply.data.uid);
                engine::PlayerPrefs::Save();
            }
            const TcbUtil::App& app = TcbUtil::accountApp();
            // Thrown into the handler below, which turns its text into the message of the reply;
            // the caller gets a result, not an exception.
            if (!app) throw std::runtime_error("云开发环境未初始化");
            auto signIn = co_await app->SignInWithTicketAsync(reply.data.ticket);
            if (!signIn.Ok()) {
                result = SimpleResponse::FromError(CloudFailure(signIn));
            } else {
                auto load =
                    TcbUtil::CallFunctionAsync<UserData>(USER_DATA_FUNCTION, TcbUtil::BuildLoginParams(0), false, true);
                auto user = co_await load;
                if (user.succeed()) {
                    // The record is replaced as a whole, and only after it has loaded completely;
                    // a failure at an earlier step leaves the previous one untouched.
                    // OnUserDataChanged is not raised here.
                    TcbUtil::userData = std::move(user.data);
                    result = SimpleResponse::FromSuccess("登录成功");
                } else {
                    result = SimpleResponse::FromError(user.msg);
                }
            }
        }
    } catch (const engine::net::NetException& e) {
        engine::Log::Exception(std::string("登录失败：") + e.what());
        result = SimpleResponse::FromError(NETWORK_ERROR);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("登录失败：") + e.what());
        result = SimpleResponse::FromError(e.what());
    }
    TcbUtil::OnResponse();
    co_return result;
}

// A post of the maintenance calls, with the request events; its failures end the task.
template <class Request>
engine::Task<SimpleResponse> PostMaintenanceAsync(Request request) {
    // Has no handler of its own: unlike SignInAsync, an exception from the post reaches whoever
    // awaits the task. The typed reply is cut down to its code and message.
    auto post = TcbUtil::PostAsync<JsonTree>(ACCOUNT_FUNCTION, request, true);
    auto reply = co_await post;
    co_return static_cast<SimpleResponse>(reply);
}

// May be called with no ticker running. Resetting the optional after disposal makes a second call
// do nothing.
void StopCaptchaTicker() {
    auto& captcha = CaptchaState();
    if (captcha.ticker) captcha.ticker->Dispose();
    captcha.ticker.reset();
}

// Each tick shows the whole seconds left since the start, so a late frame never stretches the wait.
void StartCaptchaCountdown() {
    auto& captcha = CaptchaState();
    // An earlier countdown must end first, or two tickers would lower the same timer.
    StopCaptchaTicker();
    // Set before the ticker starts, because each tick takes the present value less one as its
    // upper limit.
    captcha.timer.SetValue(TcbUtil::REQUEST_CAPTCHA_TIMER);
    captcha.startedAt = engine::Time::UnscaledTime();
    captcha.ticker = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [](std::int64_t) {
        auto& c = CaptchaState();
        double elapsed = engine::Time::UnscaledTime() - c.startedAt;
        // Counts from the start time instead of counting ticks: a tick that comes 3.4 seconds
        // after the start shows three less than the full wait. The small addition stops rounding
        // from losing a second, as 0.9999999 would otherwise floor to 0.
        int left = TcbUtil::REQUEST_CAPTCHA_TIMER - static_cast<int>(std::floor(elapsed + 1e-6));
        // Each tick lowers the number by at least one, even if it fires slightly early (at 0.98
        // seconds the floor is 0, yet one second is taken off). The lower bound of 0 covers a long
        // freeze that passes the end.
        left = std::max(0, std::min(left, c.timer.Value() - 1));
        c.timer.SetValue(left);
        // The ticker ends itself from its own callback. This is the last statement, and the lambda
        // captures nothing, so nothing of it is used after disposal.
        if (left == 0) StopCaptchaTicker();
    });
}

}  // namespace

bool TcbUtil::VerifyMobile(const std::optional<std::string>& mobile) {
    // Eleven digits: a 1, then 3 to 9, then nine more. "12012345678" fails on its second digit,
    // and spaces or a country prefix fail too. The pattern is compiled once and reused.
    static const std::regex s_Pattern("^1(3|4|5|6|7|8|9)\\d{9}$");
    return mobile && std::regex_match(*mobile, s_Pattern);
}

TcbUtil::LoginParams TcbUtil::BuildLoginParams(std::int32_t serverId) {
    // Filled by position, so the order must follow the fields of LoginParams.
    return {engine::Application::Version(), engine::SystemInfo::DeviceUniqueIdentifier(), deviceType(), serverId};
}

// Resumes the sign-in kept by the cloud library without any credentials: if a login state exists,
// only the user record is loaded. No exception derived from std::exception leaves it; the text
// becomes the message.
engine::Task<SimpleResponse> TcbUtil::CheckAuthAsync(std::int32_t serverId) {
    SimpleResponse result;
    try {
        const App& app = accountApp();
        if (!app) throw std::runtime_error("云开发环境未初始化");
        if (!app->HasLoginState()) {
            // No kept sign-in is an ordinary case, so the message is left empty and nothing is
            // logged.
            result.msg = "";
            co_return result;
        }
        auto load = CallFunctionAsync<UserData>(USER_DATA_FUNCTION, BuildLoginParams(serverId), false, true);
        auto user = co_await load;
        if (user.succeed()) {
            userData = std::move(user.data);
            result.code = 1;
        } else {
            result.msg = user.msg;
        }
    } catch (const std::exception& e) {
        result.msg = e.what();
    }
    co_return result;
}

engine::Task<SimpleResponse> TcbUtil::ConnectToGameServerAsync(std::optional<std::string> envId,
                                                               std::optional<std::string> uid) {
    if (IsEmpty(envId)) co_return SimpleResponse::FromError("环境ID为空");
    const App& account = accountApp();
    // The account environment may itself be the game environment, and signing it out here would
    // end the player's account sign-in, so only a different one is signed out.
    if (App old = gameApp(); old && old != account) {
        try {
            co_await old->SignOutAsync();
        } catch (const std::exception&) {
            // The old environment is left behind either way.
        }
    }
    // When the target is the account environment, the app that is already signed in is reused,
    // without a new app or a ticket.
    if (*envId == engine::cloud::Settings::Current().accountEnvId) {
        SetGameApp(account);
        co_return SimpleResponse::FromSuccess("连接成功");
    }
    try {
        App app = engine::cloud::CloudApp::Create(*envId, TIME_OUT);
        // The new app becomes the game app before the ticket is requested, and it stays set if a
        // later step fails.
        SetGameApp(app);
        auto call = CallFunctionAsync<std::optional<std::string>>(
            ACCOUNT_FUNCTION, ConnectRequest{"connectToServer", envId, std::move(uid)}, false, true);
        auto reply = co_await call;
        // A refusal by the backend returns its message directly, without a log entry; the failures
        // below are thrown so that they are logged as well.
        if (!reply.succeed()) co_return SimpleResponse::FromError(reply.msg);
        auto signIn = co_await app->SignInWithTicketAsync(reply.data);
        if (!signIn.Ok()) throw std::runtime_error(CloudFailure(signIn));
        co_return SimpleResponse::FromSuccess("游戏服务器连接成功");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("游戏服务器云开发初始化失败，错误信息：") + e.what());
        co_return SimpleResponse::FromError(e.what());
    }
}

engine::Task<SimpleResponse> TcbUtil::LoginAsync(std::optional<std::string> account,
                                                 std::optional<std::string> password) {
    // The account goes into mobile if it looks like a mobile number, otherwise into username;
    // "snowfox" becomes a username. The test sees the full text, because std::move is only a cast
    // and the value moves when the assignment runs.
    LoginRequest request{"login", {}, {}, std::move(password)};
    (VerifyMobile(account) ? request.mobile : request.username) = std::move(account);
    return SignInAsync(std::move(request), false);
}

engine::Task<SimpleResponse> TcbUtil::LoginWithWechatAsync(std::optional<std::string> code) {
    // A missing code gives a finished task at once, so neither a request event nor a post occurs.
    // The Apple, Zirv and Google routes do the same.
    if (IsEmpty(code)) return engine::Task<SimpleResponse>::FromResult(SimpleResponse::FromError(PARAM_ERROR));
    return SignInAsync(WechatLoginRequest{"loginWithWechat", std::move(code)}, false);
}

engine::Task<SimpleResponse> TcbUtil::LoginWithAppleAsync(std::optional<std::string> userInfo) {
    if (IsEmpty(userInfo)) return engine::Task<SimpleResponse>::FromResult(SimpleResponse::FromError(PARAM_ERROR));
    return SignInAsync(AppleLoginRequest{"loginWithApple", std::move(userInfo)}, false);
}

engine::Task<SimpleResponse> TcbUtil::LoginWithZirvAsync(std::optional<std::string> uid,
                                                         std::optional<std::string> state) {
    // Only the uid is required; state may be null and is passed on as it is.
    if (IsEmpty(uid)) return engine::Task<SimpleResponse>::FromResult(SimpleResponse::FromError(PARAM_ERROR));
    return SignInAsync(ZirvLoginRequest{"loginWithZirv", std::move(uid), std::move(state)}, false);
}

engine::Task<SimpleResponse> TcbUtil::LoginWithGoogleAsync(std::optional<std::string> uid) {
    if (IsEmpty(uid)) return engine::Task<SimpleResponse>::FromResult(SimpleResponse::FromError(PARAM_ERROR));
    return SignInAsync(UidLoginRequest{"loginWithGoogle", std::move(uid)}, false);
}

engine::Task<SimpleResponse> TcbUtil::LoginAsVisitorAsync() {
    std::string stored = engine::PlayerPrefs::GetSecureString(VISITOR_UID_KEY);
    // Without a kept id a null goes out instead of "", and the true flag makes SignInAsync keep
    // the id that comes back.
    return SignInAsync(UidLoginRequest{"loginAsVisitor", stored.empty() ? OptText() : OptText(stored)}, true);
}

engine::Task<SimpleResponse> TcbUtil::LogoutAsync(bool triggerEvent) {
    if (triggerEvent) OnRequest();
    SimpleResponse result;
    try {
        // Raised before the sign-out and whatever its outcome, so listeners clear their state even
        // if the backend cannot be reached. triggerEvent governs only the request events, not this
        // one.
        OnLogout();
        const App& app = accountApp();
        if (!app) throw std::runtime_error("云开发环境未初始化");
        auto signOut = co_await app->SignOutAsync();
        // The kept sign-in is gone either way; the result says whether the backend ended it.
        result = signOut.Ok() ? SimpleResponse::FromSuccess("登出成功") : SimpleResponse::FromError(CloudFailure(signOut));
    } catch (const std::exception& e) {
        result = SimpleResponse::FromError(e.what());
    }
    if (triggerEvent) OnResponse();
    co_return result;
}

// Gives the live property, not a copy, so a view can follow the countdown; the reference stays
// valid for the whole run because its owner is never destroyed.
engine::ReactiveProperty<int>& TcbUtil::captchaTimer() { return CaptchaState().timer; }

engine::Task<SimpleResponse> TcbUtil::RequestSmsCaptchaAsync(std::optional<std::string> mobile) {
    if (!VerifyMobile(mobile)) co_return SimpleResponse::FromError(MOBILE_ERROR_HINT);
    auto post = PostMaintenanceAsync(CaptchaRequest{"requestSmsCaptcha", std::move(mobile)});
    SimpleResponse reply = co_await post;
    // The wait begins only once the backend has accepted; a refusal leaves the timer alone, so the
    // player can try again at once.
    if (reply.succeed()) StartCaptchaCountdown();
    co_return reply;
}

engine::Task<SimpleResponse> TcbUtil::RegisterAsync(std::optional<std::string> mobile,
                                                    std::optional<std::string> captcha,
                                                    std::optional<std::string> password,
                                                    std::optional<std::string> password2) {
    // Checked before the arguments are moved into the request. The two passwords are sent as
    // typed, with no comparison here.
    if (!VerifyMobile(mobile))
        return engine::Task<SimpleResponse>::FromResult(SimpleResponse::FromError(MOBILE_ERROR_HINT));
    return PostMaintenanceAsync(
        RegisterRequest{"register", std::move(mobile), std::move(captcha), std::move(password), std::move(password2)});
}

engine::Task<SimpleResponse> TcbUtil::ModifyPassword(std::optional<std::string> mobile,
                                                     std::optional<std::string> captcha,
                                                     std::optional<std::string> oldPassword,
                                                     std::optional<std::string> newPassword) {
    return PostMaintenanceAsync(ModifyPasswordRequest{"modifyPassword", std::move(mobile), std::move(captcha),
                                                      std::move(oldPassword), std::move(newPassword)});
}

engine::Task<SimpleResponse> TcbUtil::ChangeAvatar(std::string avatar) {
    // Choosing the present avatar counts as success without a call or a change event.
    if (avatar == userData.avatar) co_return SimpleResponse::FromSuccess("");
    // The request takes a copy, since the name is needed again after the reply to update the local
    // record.
    auto call = CallFunctionAsync<JsonTree>(ACCOUNT_FUNCTION, ChangeAvatarRequest{"changeAvatar", avatar}, true, true);
    auto reply = co_await call;
    if (reply.succeed()) {
        userData.avatar = std::move(avatar);
        OnUserDataChanged(userData);
    }
    co_return static_cast<SimpleResponse>(reply);
}

engine::Task<SimpleResponse> TcbUtil::Rename(std::optional<std::string> newName) {
    // A null name and one made only of blanks are refused before any call.
    if (!newName || engine::text::IsBlank(*newName))
        co_return SimpleResponse::FromError(StringExtensions::Translate("昵称不能为空"));
    if (*newName == userData.username) co_return SimpleResponse::FromSuccess("");
    auto check = CommonUtils::MatchSensitiveWordsAsync(*newName, "*", true);
    auto words = co_await check;
    // Success of this check means that sensitive words were matched, so it is the case that
    // refuses the name.
    if (words.succeed()) co_return SimpleResponse::FromError(StringExtensions::Translate("昵称中包含敏感词汇"));
    auto call = CallFunctionAsync<UserData>(ACCOUNT_FUNCTION, RenameRequest{"rename", *newName}, true, true);
    auto reply = co_await call;
    if (reply.succeed()) {
        // Takes the name from the reply instead of the typed one, so the local record holds what
        // the backend stored. The other fields of the returned record are not copied.
        userData.username = reply.data.username;
        OnUserDataChanged(userData);
    }
    co_return static_cast<SimpleResponse>(reply);
}

void TcbUtil::ResetAccount() {
    // The ticker ends before the timer is cleared, so no later tick can write to it. Listeners of
    // both events are dropped, and whoever still needs them must subscribe again.
    StopCaptchaTicker();
    CaptchaState().timer.SetValue(0);
    OnLogout.RemoveAllListeners();
    OnUserDataChanged.RemoveAllListeners();
}

}  // namespace game
