/*
 * Runs one WeChat authorisation as a coroutine. The plug-in's answer enters through Invoke on a
 * foreign thread and is stored in the LoginCallback, while SendLoginRequestAsync looks for it once
 * per frame. The two sides meet only in the callback's atomic flags. The iOS component just
 * records the answer handed to it.
 */
#include "game/net/sdk/WechatUtil.hpp"

#include <exception>

#include "engine/async/Waits.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/app/SystemUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
const engine::ResetHook s_WechatUtilReset{"WechatUtil", &WechatUtil::Reset};
}

std::unique_ptr<engine::AndroidJavaClass> WechatUtil::s_WechatUtil;

engine::JavaValue WechatUtil::LoginCallback::Invoke(const std::string& method, const engine::JavaArgs& args) {
    // Any other method name or argument count goes to the base proxy, so both arguments exist when
    // they are converted.
    if (method != "onLoginResponse" || args.size() != 2) return AndroidJavaProxy::Invoke(method, args);
    onLoginResponse(engine::detail::FromJava<bool>(args[0]), engine::detail::FromJava<std::string>(args[1]));
    return {};
}

void WechatUtil::LoginCallback::onLoginResponse(bool succeed, std::string message) {
    // exchange returns false to exactly one caller, so two racing answers cannot both write the
    // fields.
    if (m_Claimed.exchange(true, std::memory_order_acq_rel)) return;
    m_Succeed = succeed;
    m_Message = std::move(message);
    // Pairs with the acquire load in completed(): a reader that sees true also sees both fields.
    // Stored any earlier, it would let the poll read a half-written message.
    m_Completed.store(true, std::memory_order_release);
}

const engine::AndroidJavaClass& WechatUtil::plugin() {
    if (!s_WechatUtil) s_WechatUtil = std::make_unique<engine::AndroidJavaClass>(PLUGIN_CLASS);
    return *s_WechatUtil;
}

void WechatUtil::Register() { plugin().CallStatic("registerToWechat", SystemUtils::currentActivity()); }

bool WechatUtil::isWechatInstalled() { return SystemUtils::IsAppInstalled(WECHAT_PACKAGE); }

engine::Task<WechatUtil::LoginAnswer> WechatUtil::SendLoginRequestAsync() {
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) co_return LoginAnswer{false, EDITOR_HINT};
    if (!isWechatInstalled()) co_return LoginAnswer{false, NOT_INSTALLED_HINT};
    auto callback = std::make_shared<LoginCallback>();
    try {
        plugin().CallStatic("sendLoginRequest", std::static_pointer_cast<engine::AndroidJavaProxy>(callback));
    } catch (const std::exception& e) {
        co_return LoginAnswer{false, e.what()};
    }
    // Game time: a paused game (time scale 0) does not run the time-out down.
    float waited = 0;
    while (!callback->completed()) {
        // The answer is tested before the clock, so one that arrives in the frame that reaches the
        // limit still counts.
        if (waited >= LOGIN_TIMEOUT_SECONDS) co_return LoginAnswer{false, StringExtensions::Translate(TIMEOUT_HINT)};
        co_await engine::NextFrameAsync();
        waited += engine::Time::DeltaTime();
    }
    co_return LoginAnswer{callback->succeed(), callback->message()};
}

void WechatUtil::Reset() { s_WechatUtil.reset(); }

void WechatIOSBridge::OnLoginSucceed(const std::string& message) {
    loginCompleted = true;
    loginSucceed = true;
    loginResult = message;
}

void WechatIOSBridge::OnLoginFailed(const std::string& message) {
    loginCompleted = true;
    loginSucceed = false;
    loginResult = message;
}

}  // namespace game
