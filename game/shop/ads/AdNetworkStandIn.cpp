// The run's ad network: every load brings a video that is cached at once and whose showing verifies
// its reward and closes, each after a short wait in unscaled time (the game is paused meanwhile).
#include <memory>
#include <variant>

#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/Waits.hpp"
#include "game/shop/ads/AdNetwork.hpp"

namespace game::adnetwork {

namespace {

using ProxyRef = std::shared_ptr<engine::AndroidJavaProxy>;

// Gives null both when the argument is absent and when it holds something other than a proxy, so
// callers need just one test.
ProxyRef AdNetworkStandInProxy(const engine::JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (auto* p = std::get_if<ProxyRef>(&args[i])) return *p;
    return nullptr;
}

// The parameters are taken by value because the coroutine goes on after the Java call that started
// it has returned; references into that call's arguments would dangle across the wait.
engine::Task<void> AdNetworkStandInLoadAsync(float seconds, ProxyRef listener, engine::AndroidJavaObject ad) {
    auto wait = engine::DelayUnscaledAsync(seconds);
    co_await wait;
    // The ad object is handed over before the cached signal, so a listener already holds the ad
    // when it learns that it is ready.
    listener->Invoke("onVideoLoaded", {ad.Instance()});
    listener->Invoke("onVideoCached", {});
}

engine::Task<void> AdNetworkStandInShowAsync(float seconds, engine::AndroidJavaObject ad) {
    // The listener is read once and held for the whole showing. Calling "dispose" during the wait
    // clears the field but does not stop the remaining callbacks. An ad with no listener plays
    // nothing at all.
    ProxyRef listener = AdNetworkStandInProxy({ad.GetValue("listener")}, 0);
    if (!listener) co_return;
    listener->Invoke("onAdShow", {});
    auto wait = engine::DelayUnscaledAsync(seconds);
    co_await wait;
    listener->Invoke("onVideoComplete", {});
    // The reward is verified before the close, so a listener handling "onAdClose" already knows
    // whether it was earned.
    listener->Invoke("onRewardVerify", {true, 1, std::string("reward")});
    listener->Invoke("onAdClose", {});
}

}  // namespace

void RegisterStandIn(float loadSeconds, float playSeconds) {
    using engine::AndroidJavaObject;
    using engine::AndroidRuntime;
    using engine::JavaArgs;
    using engine::JavaValue;
    AndroidRuntime::DefineClass(MANAGER_CLASS);
    AndroidRuntime::DefineStaticMethod(MANAGER_CLASS, "client",
                                       [](const JavaArgs&) { return JavaValue(AndroidRuntime::NewObject(CLIENT_CLASS).Instance()); });
    AndroidRuntime::DefineStaticMethod(MANAGER_CLASS, "requestPermissions", [](const JavaArgs&) { return JavaValue{}; });
    AndroidRuntime::DefineClass(SLOT_BUILDER_CLASS);
    AndroidRuntime::DefineConstructor(SLOT_BUILDER_CLASS, [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue{}; });
    // The settings are accepted and dropped. The setters return an empty value, so calls can't be
    // chained on their result.
    for (const char* setter : {"setCodeId", "setDeepLink", "setImageSize", "setOrientation"})
        AndroidRuntime::DefineMethod(SLOT_BUILDER_CLASS, setter, [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue{}; });
    // The builder itself serves as the slot, which is enough because "loadRewardVideo" never looks
    // at its first argument.
    AndroidRuntime::DefineMethod(SLOT_BUILDER_CLASS, "build",
                                 [](const AndroidJavaObject& self, const JavaArgs&) { return JavaValue(self.Instance()); });
    AndroidRuntime::DefineClass(CLIENT_CLASS);
    AndroidRuntime::DefineMethod(CLIENT_CLASS, "loadRewardVideo", [loadSeconds](const AndroidJavaObject&, const JavaArgs& args) {
        // Argument 0 is the slot and argument 1 the listener. Without a listener no load starts;
        // otherwise each load gets its own new ad object, so listeners of different ads don't mix.
        if (ProxyRef listener = AdNetworkStandInProxy(args, 1)) {
            auto load = AdNetworkStandInLoadAsync(loadSeconds, listener, AndroidRuntime::NewObject(AD_CLASS));
            load.Forget();
        }
        return JavaValue{};
    });
    AndroidRuntime::DefineClass(AD_CLASS);
    AndroidRuntime::DefineMethod(AD_CLASS, "setInteractionListener", [](const AndroidJavaObject& self, const JavaArgs& args) {
        // Kept as a field on the ad object, where AdNetworkStandInShowAsync picks it up when the
        // ad is shown.
        self.SetValue("listener", args.empty() ? JavaValue{} : args[0]);
        return JavaValue{};
    });
    AndroidRuntime::DefineMethod(AD_CLASS, "show", [playSeconds](const AndroidJavaObject& self, const JavaArgs&) {
        auto show = AdNetworkStandInShowAsync(playSeconds, self);
        show.Forget();
        return JavaValue{};
    });
    AndroidRuntime::DefineMethod(AD_CLASS, "dispose", [](const AndroidJavaObject& self, const JavaArgs&) {
        // Dropping the field releases the ad's hold on the proxy, and a later "show" finds no
        // listener and ends at once.
        self.SetValue("listener", JavaValue{});
        return JavaValue{};
    });
}

}  // namespace game::adnetwork
