// Fakes of the phone's outside SDKs over the Android runtime stand-in: the host activity with its
// package manager, the WeChat plug-in and the edition platform's operation SDK. Their answers come
// from a thread of their own, as on a phone; each Answer returns once that thread has delivered it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/android/AndroidJava.hpp"

namespace testsupport {

// Sets the platform to Android and makes the activity current; the UI thread runs what it gets at once.
class FakePhone {
public:
    FakePhone();
    FakePhone(const FakePhone&) = delete;
    FakePhone& operator=(const FakePhone&) = delete;
    void Install(const std::string& package);

    engine::AndroidJavaObject activity;
    int uiThreadRuns = 0;

    static constexpr const char* ACTIVITY_CLASS = "test.host.GameActivity";

private:
    std::shared_ptr<std::vector<std::string>> m_Installed = std::make_shared<std::vector<std::string>>();
};

// com.quilmar.utils.WechatUtil: keeps the callback of each login request.
class FakeWechatPlugin {
public:
    FakeWechatPlugin();
    // Calls a request's callback (the last one by default) from another thread.
    void Answer(bool succeed, const std::string& message, int request = -1) const;
    // sendLoginRequest fails with this text from now on.
    void FailRequests(const std::string& message);

    int requests() const { return static_cast<int>(m_State->callbacks.size()); }
    const std::vector<engine::AndroidJavaObject>& registrations() const { return m_State->registrations; }

private:
    struct State {
        std::vector<std::shared_ptr<engine::AndroidJavaProxy>> callbacks;
        std::vector<engine::AndroidJavaObject> registrations;
        std::string failure;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

// The platform SDK: records the configuration, the calls and each login listener.
class FakeMorvaneSdk {
public:
    struct Call {
        std::string method;
        engine::JavaArgs args;
    };

    FakeMorvaneSdk();
    // Answers the last login request from another thread; an empty uid answers no account.
    void AnswerLogin(bool succeed, int resultCode, const std::string& uid = {}, const std::string& state = {}) const;
    // Calls the init listener from another thread.
    void RaiseLogout(bool fromUserCenter) const;
    void RaiseSwitch(bool fromUserCenter, const std::string& uid) const;
    void RaiseInitFinished() const;

    int loginRequests() const { return static_cast<int>(m_State->loginListeners.size()); }
    // Calls on the SDK instance and on the configuration builder, in order.
    const std::vector<Call>& calls() const { return m_State->calls; }
    std::vector<std::string> methods() const;
    static engine::AndroidJavaObject NewAccount(const std::string& uid, const std::string& state);

    static constexpr const char* ACCOUNT_CLASS = "test.mzirv.Account";
    static constexpr const char* CONFIG_CLASS = "test.mzirv.Config";

private:
    struct State {
        std::vector<Call> calls;
        std::vector<std::shared_ptr<engine::AndroidJavaProxy>> loginListeners;
        std::shared_ptr<engine::AndroidJavaProxy> initListener;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace testsupport
