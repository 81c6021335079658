// WeChat sign-in through the application's own Android plug-in: registration with WeChat, whether the
// WeChat app is installed, and one authorisation answered by the plug-in within 10 seconds of game
// time; and the receiving end of the same exchange for an iOS build.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class WechatUtil {
public:
    // The plug-in's answer to one authorisation. The plug-in calls it on a thread of its own: the
    // fields are stored before `completed` is published, and read only after it was seen.
    class LoginCallback final : public engine::AndroidJavaProxy {
    public:
        LoginCallback() : engine::AndroidJavaProxy(CALLBACK_INTERFACE) {}
        engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

        // Stores the answer and then publishes it; a second answer is dropped.
        void onLoginResponse(bool succeed, std::string message);
        bool completed() const { return m_Completed.load(std::memory_order_acquire); }
        // Read only after completed() returned true.
        bool succeed() const { return m_Succeed; }
        const std::string& message() const { return m_Message; }

    private:
        std::atomic<bool> m_Claimed{false};  // taken by the first answer
        std::atomic<bool> m_Completed{false};
        bool m_Succeed = false;
        std::string m_Message;  // the authorisation code on success, the plug-in's error text otherwise
    };

    // Registers the application with WeChat; failures reach the caller.
    static void Register();
    static bool isWechatInstalled();
    // (true, authorisation code) or (false, why).
    using LoginAnswer = std::pair<bool, std::string>;

    // Never throws.
    static engine::Task<LoginAnswer> SendLoginRequestAsync();
    static void Reset();

    static constexpr const char* PLUGIN_CLASS = "com.quilmar.utils.WechatUtil";
    static constexpr const char* CALLBACK_INTERFACE = "com.quilmar.utils.LoginCallback";
    static constexpr const char* WECHAT_PACKAGE = "com.tencent.mm";
    static constexpr float LOGIN_TIMEOUT_SECONDS = 10.0f;
    static constexpr const char* EDITOR_HINT = "编辑器无法使用微信登录";
    static constexpr const char* NOT_INSTALLED_HINT = "微信未安装";
    static constexpr const char* TIMEOUT_HINT = "网络连接超时";

private:
    // The plug-in class, bound on first use and kept for the run.
    static const engine::AndroidJavaClass& plugin();

    static std::unique_ptr<engine::AndroidJavaClass> s_WechatUtil;
};

// Called by name from the native side of an iOS build; keeps the last answer.
class WechatIOSBridge : public engine::Component {
public:
    void OnLoginSucceed(const std::string& message);
    void OnLoginFailed(const std::string& message);

    bool loginCompleted = false;
    bool loginSucceed = false;
    std::string loginResult;  // the code or the error text of the answer
};

}  // namespace game
