// The edition platform's operation SDK (account login, account switching, logout notices), an
// Android library reached through the Android runtime: the static entry point, its configuration
// builder, the platform account and the listener proxies that turn the SDK's callbacks into events
// and awaitable results.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"

namespace game::MZirv::Operate {

// The SDK's Java names.
inline constexpr const char* SDK_CLASS = "com.mzirv.operate.MorvaneSDK";
inline constexpr const char* CONFIG_BUILDER_CLASS = "com.mzirv.operate.MorvaneConfig$Builder";
inline constexpr const char* POP_LOGO_STYLE_CLASS = "com.mzirv.operate.PopLogoStyle";
inline constexpr const char* POP_WIN_POSITION_CLASS = "com.mzirv.operate.PopWinPosition";
inline constexpr const char* INIT_LISTENER_INTERFACE = "com.mzirv.operate.listener.OnMorvaneListener";
inline constexpr const char* LOGIN_LISTENER_INTERFACE = "com.mzirv.operate.listener.OnLoginFinishedListener";

// One platform account; every property asks the Android object again.
class User {
public:
    User() = default;
    explicit User(engine::AndroidJavaObject account) : m_Account(std::move(account)) {}

    bool IsNull() const { return m_Account.IsNull(); }
    std::string uid() const;
    std::string state() const;  // sent with the uid to the account login
    std::string name() const;
    std::string nick() const;
    bool isActivated() const;
    std::int32_t idCardState() const;
    bool isIdCheckedReal() const;

private:
    engine::AndroidJavaObject m_Account;
};

class MorvaneConfig {
public:
    // Each setter calls the SDK builder's method of the same role and returns the builder.
    class Builder {
    public:
        explicit Builder(const engine::AndroidJavaObject& context);
        Builder& SetGameKey(const std::string& gameKey);
        Builder& SetDebugEnabled(bool enabled);
        Builder& SetOrientation(std::int32_t orientation);
        Builder& SetPopLogoStyle(const engine::JavaValue& style);
        Builder& SetPopWinPosition(const engine::JavaValue& position);
        engine::AndroidJavaObject Build() const;

    private:
        engine::AndroidJavaObject m_Builder;
    };

    // The static fields of the SDK's logo-style class.
    struct PopLogoStyle {
        static engine::JavaValue ONE();
        static engine::JavaValue TWO();
        static engine::JavaValue THREE();
        static engine::JavaValue FOUR();
    };
    // The static fields of the SDK's window-position class.
    struct PopWinPosition {
        static engine::JavaValue POS_LEFT();
        static engine::JavaValue POS_RIGHT();
        static engine::JavaValue POS_TOP();
        static engine::JavaValue POS_BOTTOM();
    };
};

class Morvane {
public:
    struct LoginResult {
        bool ok = false;
        std::int32_t code = 0;
        std::string message;  // the SDK's text for the code
        User user;
    };

    // Receives the SDK's "onLoginFinished" on an SDK thread; the fields are stored before
    // `isCompleted` is published and read on the main thread only after it was seen.
    class LoginListener final : public engine::AndroidJavaProxy {
    public:
        LoginListener() : engine::AndroidJavaProxy(LOGIN_LISTENER_INTERFACE) {}
        engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;

        bool isCompleted() const { return m_IsCompleted.load(std::memory_order_acquire); }
        bool succeed() const { return m_Succeed; }
        std::int32_t resultCode() const { return m_ResultCode; }
        const User& user() const { return m_User; }

    private:
        std::atomic<bool> m_Claimed{false};  // taken by the first answer
        std::atomic<bool> m_IsCompleted{false};
        bool m_Succeed = false;
        std::int32_t m_ResultCode = 0;
        User m_User;
    };

    // The SDK's global callbacks; the account notices are handed to the main thread.
    class MorvaneListener final : public engine::AndroidJavaProxy {
    public:
        MorvaneListener() : engine::AndroidJavaProxy(INIT_LISTENER_INTERFACE) {}
        engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
    };

    // Configures and starts the SDK for the activity; the platform's game key is a setting.
    static void Initialize(const engine::AndroidJavaObject& activity, const std::string& gameKey);
    // Initialize has run: the SDK's calls can be made.
    static bool IsInitialized() { return !s_Instance.IsNull(); }
    // Waits, with no time limit, until the SDK answers. Throws before Initialize.
    static engine::Task<LoginResult> LoginAsync(bool switchAccount);
    static void Logout();
    static bool isLogin();
    static User currentUser();
    static void SetServerId(const std::string& serverId);
    static std::string GetResultMsg(std::int32_t resultCode);
    static void RunOnUiThread(std::function<void()> action);
    static void Reset();

    // Raised on the main thread.
    static engine::Event<bool> OnUserAccountLogout;                 // fromUserCenter
    static engine::Event<bool, const User&> OnUserAccountSwitched;  // fromUserCenter, the new account

    static constexpr std::int32_t ORIENTATION = 1;
    static constexpr const char* INIT_FINISHED_LOG = "ZirvMorvane初始化完成";

private:
    // The SDK singleton; throws when Initialize has not run.
    static const engine::AndroidJavaObject& instance();
    static const engine::AndroidJavaClass& sdkClass();

    static std::unique_ptr<engine::AndroidJavaClass> s_SdkClass;  // made on first use
    static engine::AndroidJavaObject s_Instance;
    static engine::AndroidJavaObject s_CurrentActivity;
    static std::shared_ptr<MorvaneListener> s_InitListener;  // kept alive for the SDK's callbacks
};

}  // namespace game::MZirv::Operate
