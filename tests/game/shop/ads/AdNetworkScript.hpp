// The ad network as a test scripts it, over the Android runtime: what a load answers and how a
// showing ends, and the calls it received. Answers come at once, inside the network's call.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/android/AndroidJava.hpp"
#include "game/shop/ads/AdNetwork.hpp"
#include "tests/support/FakeSdks.hpp"

namespace shoptest {

// Stands in for the ad network's Java classes by defining them in the Android runtime, with
// answers chosen by Script. The game's calls run from the manager's client through the slot
// builder to loadRewardVideo, which reports to the load listener, and then to the ad's show, which
// reports to the interaction listener. Counters, the last slot, the listener and the script sit in
// one shared State that the defined methods and the accessors both use. Install must run before
// the first ad is asked for, and Script before the load it is meant for.
class AdNetworkScript {
public:
    enum class Load { Loaded, NoAnswer, Error, NeverCached };
    enum class Show { Rewarded, ClosedEarly, VideoError, Never };

    AdNetworkScript() = default;
    // A copy would share the same State, and the destructor of either one would clear the slot and
    // listener under the other.
    AdNetworkScript(const AdNetworkScript&) = delete;
    AdNetworkScript& operator=(const AdNetworkScript&) = delete;
    // The kept slot holds its class, whose methods hold this state: the cycle is cut here.
    ~AdNetworkScript() {
        m_State->slot = {};
        // The listener goes too, and with it whatever its callbacks keep alive.
        m_State->interaction.reset();
    }

    // After the world's reset, which clears the runtime's classes.
    void Install() {
        phone.emplace();  // the activity the ad is shown in
        using engine::AndroidJavaObject;
        using engine::AndroidRuntime;
        using engine::JavaArgs;
        using engine::JavaValue;
        namespace net = game::adnetwork;
        // The methods capture the shared pointer by value, so the state lives as long as the
        // runtime keeps them, even past this object.
        auto s = m_State;
        AndroidRuntime::DefineClass(net::MANAGER_CLASS);
        // Counted so that a test can tell a client kept between plays from one fetched anew.
        AndroidRuntime::DefineStaticMethod(net::MANAGER_CLASS, "client", [s](const JavaArgs&) {
            ++s->clients;
            return JavaValue(AndroidRuntime::NewObject(net::CLIENT_CLASS).Instance());
        });
        AndroidRuntime::DefineStaticMethod(net::MANAGER_CLASS, "requestPermissions", [s](const JavaArgs&) {
            ++s->permissionRequests;
            return JavaValue{};
        });
        AndroidRuntime::DefineClass(net::SLOT_BUILDER_CLASS);
        AndroidRuntime::DefineConstructor(net::SLOT_BUILDER_CLASS, [](const AndroidJavaObject&, const JavaArgs&) { return JavaValue{}; });
        // The setters share one recorder that stores the first argument under the setter's own
        // name, which is how a test reads it back from slot(): Get("setCodeId"), for example.
        for (const char* setter : {"setCodeId", "setDeepLink", "setImageSize", "setOrientation"})
            AndroidRuntime::DefineMethod(net::SLOT_BUILDER_CLASS, setter,
                                         [s, name = std::string(setter)](const AndroidJavaObject& self, const JavaArgs& args) {
                                             self.SetValue(name, args.empty() ? JavaValue{} : args[0]);
                                             // The second argument needs a key of its own:
                                             // setImageSize(1080, 1920) leaves 1080 under
                                             // "setImageSize" and 1920 under "height".
                                             if (name == "setImageSize" && args.size() > 1) self.SetValue("height", args[1]);
                                             return JavaValue{};
                                         });
        // The builder returns itself as the slot, so the recorded values reach loadRewardVideo
        // unchanged.
        AndroidRuntime::DefineMethod(net::SLOT_BUILDER_CLASS, "build",
                                     [](const AndroidJavaObject& self, const JavaArgs&) { return JavaValue(self.Instance()); });
        AndroidRuntime::DefineClass(net::CLIENT_CLASS);
        AndroidRuntime::DefineMethod(net::CLIENT_CLASS, "loadRewardVideo", [s](const AndroidJavaObject&, const JavaArgs& args) {
            ++s->loads;
            // Each load replaces the slot kept from the one before. A missing argument makes at()
            // throw instead of passing unnoticed.
            s->slot = engine::detail::FromJava<AndroidJavaObject>(args.at(0));
            auto listener = std::get<std::shared_ptr<engine::AndroidJavaProxy>>(args.at(1));
            AndroidJavaObject ad = AndroidRuntime::NewObject(net::AD_CLASS);
            // The listener is called before loadRewardVideo returns, so the caller must have its
            // state ready before it loads. NeverCached reports the ad but not the cached video,
            // and NoAnswer calls nothing, which leaves the caller to its own timeouts.
            switch (s->load) {
                case Load::Loaded:
                    listener->Invoke("onVideoLoaded", {ad.Instance()});
                    listener->Invoke("onVideoCached", {});
                    break;
                case Load::NeverCached: listener->Invoke("onVideoLoaded", {ad.Instance()}); break;
                case Load::Error: listener->Invoke("onError", {40001, std::string("no fill")}); break;
                case Load::NoAnswer: break;
            }
            return JavaValue{};
        });
        AndroidRuntime::DefineClass(net::AD_CLASS);
        // Kept for show, which calls it without a null check, so the listener has to be set first.
        AndroidRuntime::DefineMethod(net::AD_CLASS, "setInteractionListener", [s](const AndroidJavaObject&, const JavaArgs& args) {
            s->interaction = std::get<std::shared_ptr<engine::AndroidJavaProxy>>(args.at(0));
            return JavaValue{};
        });
        AndroidRuntime::DefineMethod(net::AD_CLASS, "show", [s](const AndroidJavaObject&, const JavaArgs&) {
            ++s->shows;
            auto& l = s->interaction;
            l->Invoke("onAdShow", {});
            // Once onAdShow is reported the endings part. Rewarded verifies the reward before the
            // close, ClosedEarly closes without verifying, VideoError sends no close after it, and
            // Never leaves the showing open.
            switch (s->show) {
                case Show::Rewarded:
                    l->Invoke("onBarClick", {});
                    l->Invoke("onVideoComplete", {});
                    l->Invoke("onRewardVerify", {true, 1, std::string("reward")});
                    l->Invoke("onAdClose", {});
                    break;
                case Show::ClosedEarly: l->Invoke("onAdClose", {}); break;
                case Show::VideoError: l->Invoke("onVideoError", {}); break;
                case Show::Never: break;
            }
            return JavaValue{};
        });
        AndroidRuntime::DefineMethod(net::AD_CLASS, "dispose", [s](const AndroidJavaObject&, const JavaArgs&) {
            ++s->disposes;
            return JavaValue{};
        });
    }

    // Holds for later loads and showings until the next Script. The counters run on, so a test
    // with several plays compares differences.
    void Script(Load load, Show show = Show::Rewarded) {
        m_State->load = load;
        m_State->show = show;
    }
    int loads() const { return m_State->loads; }
    int shows() const { return m_State->shows; }
    int disposes() const { return m_State->disposes; }
    int clients() const { return m_State->clients; }
    int permissionRequests() const { return m_State->permissionRequests; }
    const engine::AndroidJavaObject& slot() const { return m_State->slot; }

    std::optional<testsupport::FakePhone> phone;

private:
    struct State {
        // Without a Script the network loads, caches and rewards.
        Load load = Load::Loaded;
        Show show = Show::Rewarded;
        int loads = 0, shows = 0, disposes = 0, clients = 0, permissionRequests = 0;
        engine::AndroidJavaObject slot;
        std::shared_ptr<engine::AndroidJavaProxy> interaction;
    };
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

}  // namespace shoptest
