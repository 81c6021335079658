/*
 * Replaces the Java side of the Android bridge with scripted classes, so that game code calling
 * the SDKs runs without a phone. Each constructor defines the methods the game calls; their
 * handlers log the calls and keep the listeners passed in. A test then plays the SDK by calling an
 * answer or raise method, which invokes a kept listener from another thread. The request has to
 * come first, since without a listener the answer throws.
 */
#include "tests/support/FakeSdks.hpp"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.hpp"
#include "game/net/sdk/Morvane.hpp"
#include "game/net/sdk/WechatUtil.hpp"

namespace testsupport {

using engine::AndroidJavaObject;
using engine::AndroidJavaProxy;
using engine::AndroidRuntime;
using engine::JavaArgs;
using engine::JavaValue;
namespace operate = game::MZirv::Operate;

namespace {

constexpr const char* PACKAGE_MANAGER = "android.content.pm.PackageManager";
constexpr const char* PACKAGE_INFO = "android.content.pm.PackageInfo";

// As on a phone: the SDK answers on a thread of its own.
void OnOtherThread(const std::shared_ptr<AndroidJavaProxy>& proxy, const std::string& method, JavaArgs args) {
    // Thrown on the test's own thread, before a new one starts, so a test that answers too early
    // sees the error.
    if (!proxy) throw std::logic_error("no listener to answer");
    // The join makes the answer synchronous: the listener has finished when this returns. A
    // listener must therefore not wait for the calling thread, and an exception that escapes it
    // would terminate the process.
    std::thread([proxy, method, args = std::move(args)] { proxy->Invoke(method, args); }).join();
}

std::shared_ptr<AndroidJavaProxy> ProxyArg(const JavaArgs& args, std::size_t index) {
    // A missing argument throws out_of_range from at.
    return engine::detail::FromJava<std::shared_ptr<AndroidJavaProxy>>(args.at(index));
}

}  // namespace

// ---- FakePhone

FakePhone::FakePhone() {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // The classes are defined before an activity object of the first one is created.
    for (const char* c : {ACTIVITY_CLASS, PACKAGE_MANAGER, PACKAGE_INFO}) AndroidRuntime::DefineClass(c);
    activity = AndroidRuntime::NewObject(ACTIVITY_CLASS);
    AndroidRuntime::SetCurrentActivity(activity);
    // The handler captures this to count runs, so the phone must outlive the calls made through
    // it.
    AndroidRuntime::DefineMethod(ACTIVITY_CLASS, "runOnUiThread", [this](const AndroidJavaObject&, const JavaArgs& a) {
        ++uiThreadRuns;
        // Runs the action immediately on the calling thread, so its effects are there when
        // runOnUiThread returns.
        ProxyArg(a, 0)->Invoke("run", {});
        return JavaValue{};
    });
    AndroidRuntime::DefineMethod(ACTIVITY_CLASS, "getPackageManager", [](const AndroidJavaObject&, const JavaArgs&) {
        return JavaValue(AndroidRuntime::NewObject(PACKAGE_MANAGER).Instance());
    });
    AndroidRuntime::DefineMethod(PACKAGE_MANAGER, "getPackageInfo",
                                 [installed = m_Installed](const AndroidJavaObject&, const JavaArgs& a) -> JavaValue {
                                     const auto& id = std::get<std::string>(a.at(0));
                                     // An unlisted package is reported by throwing, as the real
                                     // package manager does.
                                     if (std::ranges::find(*installed, id) == installed->end())
                                         throw std::runtime_error("NameNotFoundException: " + id);
                                     return AndroidRuntime::NewObject(PACKAGE_INFO).Instance();
                                 });
}

void FakePhone::Install(const std::string& package) { m_Installed->push_back(package); }

// ---- FakeWechatPlugin

FakeWechatPlugin::FakeWechatPlugin() {
    const char* plugin = game::WechatUtil::PLUGIN_CLASS;
    AndroidRuntime::DefineStaticMethod(plugin, "registerToWechat", [state = m_State](const JavaArgs& a) {
        state->registrations.push_back(engine::detail::FromJava<AndroidJavaObject>(a.at(0)));
        return JavaValue{};
    });
    AndroidRuntime::DefineStaticMethod(plugin, "sendLoginRequest", [state = m_State](const JavaArgs& a) {
        // A failing request throws before its callback is kept, so the indexes used by Answer
        // count only the requests that went through.
        if (!state->failure.empty()) throw std::runtime_error(state->failure);
        state->callbacks.push_back(ProxyArg(a, 0));
        return JavaValue{};
    });
}

// A negative request means the latest one: with three callbacks, -1 picks index 2, while 3 is out
// of range and throws. Callbacks are not removed, so the same request can be answered twice.
void FakeWechatPlugin::Answer(bool succeed, const std::string& message, int request) const {
    const auto& callbacks = m_State->callbacks;
    const int index = request < 0 ? static_cast<int>(callbacks.size()) - 1 : request;
    OnOtherThread(index < 0 || index >= static_cast<int>(callbacks.size()) ? nullptr : callbacks[index],
                  "onLoginResponse", {succeed, message});
}

// Lasts for all later requests until an empty message turns it off.
void FakeWechatPlugin::FailRequests(const std::string& message) { m_State->failure = message; }

// ---- FakeMorvaneSdk

FakeMorvaneSdk::FakeMorvaneSdk() {
    const char* sdk = operate::SDK_CLASS;
    AndroidRuntime::DefineClass(ACCOUNT_CLASS);
    AndroidRuntime::DefineClass(CONFIG_CLASS);
    // Each getter returns the value stored under its own name, which is how NewAccount fills an
    // account.
    for (const char* getter : {"getUid", "getState", "getName", "getNick"}) {
        std::string field = getter;
        AndroidRuntime::DefineMethod(ACCOUNT_CLASS, getter, [field](const AndroidJavaObject& self, const JavaArgs&) {
            return self.GetValue(field);
        });
    }
    AndroidRuntime::DefineStaticMethod(sdk, "getInstance", [](const JavaArgs&) {
        return JavaValue(AndroidRuntime::NewObject(operate::SDK_CLASS).Instance());
    });
    // Code 7 gives "result 7", so a test can tell which code was looked up.
    AndroidRuntime::DefineStaticMethod(sdk, "getResultMsg", [](const JavaArgs& a) {
        return JavaValue("result " + std::to_string(std::get<int>(a.at(0))));
    });
    // Makes a handler that logs the call under the given name and returns an empty value. It
    // serves methods and the builder's constructor alike.
    auto record = [state = m_State](const std::string& method) {
        return [state, method](const AndroidJavaObject&, const JavaArgs& a) {
            state->calls.push_back({method, a});
            return JavaValue{};
        };
    };
    for (const char* m : {"setConfig", "logout", "setServer"}) AndroidRuntime::DefineMethod(sdk, m, record(m));
    AndroidRuntime::DefineMethod(sdk, "init", [state = m_State](const AndroidJavaObject&, const JavaArgs& a) {
        state->calls.push_back({"init", a});
        // The listener is the second argument. A further init replaces it, so logout, switch and
        // init events go to the latest one.
        state->initListener = ProxyArg(a, 1);
        return JavaValue{};
    });
    for (const char* m : {"login", "switchAccount"})
        AndroidRuntime::DefineMethod(sdk, m, [state = m_State, m](const AndroidJavaObject&, const JavaArgs& a) {
            state->calls.push_back({m, a});
            // Login and account switching share one list, so AnswerLogin answers whichever was
            // called last.
            state->loginListeners.push_back(ProxyArg(a, 1));
            return JavaValue{};
        });
    // Login state is not tracked: this stays true and the current account stays the same, even
    // after a logout call.
    AndroidRuntime::DefineMethod(sdk, "isLogin",
                                 [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(true); });
    AndroidRuntime::DefineMethod(sdk, "getCurrentAccount", [](const AndroidJavaObject&, const JavaArgs&) {
        return JavaValue(NewAccount("current", "s-current").Instance());
    });

    const char* builder = operate::CONFIG_BUILDER_CLASS;
    // Logged as "Builder", so the call log shows construction, setters and build in order.
    AndroidRuntime::DefineConstructor(builder, record("Builder"));
    for (const char* m : {"setGameKey", "setDebugEnabled", "setOrientation", "setPopLogoStyle", "setPopWinPosition"})
        AndroidRuntime::DefineMethod(builder, m, record(m));
    AndroidRuntime::DefineMethod(builder, "build", [state = m_State](const AndroidJavaObject&, const JavaArgs& a) {
        state->calls.push_back({"build", a});
        return JavaValue(AndroidRuntime::NewObject(CONFIG_CLASS).Instance());
    });
    // Styles get 1 to 4 and positions 10 to 13. No number occurs in both groups, so a mix-up of
    // the two shows in the logged arguments.
    int value = 1;
    for (const char* f : {"POPLOGOSTYLE_ONE", "POPLOGOSTYLE_TWO", "POPLOGOSTYLE_THREE", "POPLOGOSTYLE_FOUR"})
        AndroidRuntime::SetStaticField(operate::POP_LOGO_STYLE_CLASS, f, value++);
    value = 10;
    for (const char* f : {"POS_LEFT", "POS_RIGHT", "POS_TOP", "POS_BOTTOM"})
        AndroidRuntime::SetStaticField(operate::POP_WIN_POSITION_CLASS, f, value++);
}

// The name and nick follow from the uid: "u7" gives "name-u7" and "nick-u7".
AndroidJavaObject FakeMorvaneSdk::NewAccount(const std::string& uid, const std::string& state) {
    AndroidJavaObject account = AndroidRuntime::NewObject(ACCOUNT_CLASS);
    account.Set("getUid", uid);
    account.Set("getState", state);
    account.Set("getName", "name-" + uid);
    account.Set("getNick", "nick-" + uid);
    return account;
}

std::vector<std::string> FakeMorvaneSdk::methods() const {
    std::vector<std::string> names;
    for (const auto& c : m_State->calls) names.push_back(c.method);
    return names;
}

void FakeMorvaneSdk::AnswerLogin(bool succeed, int resultCode, const std::string& uid, const std::string& state) const {
    // With an empty uid the listener receives an empty value in place of an account.
    JavaValue user;
    if (!uid.empty()) user = NewAccount(uid, state).Instance();
    OnOtherThread(m_State->loginListeners.empty() ? nullptr : m_State->loginListeners.back(), "onLoginFinished",
                  {succeed, resultCode, user});
}

// Needs an earlier init call, which supplies the listener.
void FakeMorvaneSdk::RaiseLogout(bool fromUserCenter) const {
    OnOtherThread(m_State->initListener, "onUserAccountLogout", {fromUserCenter});
}

void FakeMorvaneSdk::RaiseSwitch(bool fromUserCenter, const std::string& uid) const {
    // The new account's state also derives from the uid: "u2" gives "s-u2".
    OnOtherThread(m_State->initListener, "onSwitchUserAccountFinished",
                  {fromUserCenter, NewAccount(uid, "s-" + uid).Instance()});
}

void FakeMorvaneSdk::RaiseInitFinished() const {
    OnOtherThread(m_State->initListener, "onInitFinished", {true, JavaValue{}});
}

}  // namespace testsupport
