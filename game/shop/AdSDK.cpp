/*
 * Plays a rewarded ad by the first way that applies: a ticket, instant success in the editor, an
 * installed player, or the network's video. PlayAsync makes that choice and ShowVideoAsync runs
 * the video. The two listeners turn Java notices into atomic statuses, which ShowVideoAsync polls
 * in turn for loading, caching and closing, each with a time limit. The player, the network client
 * and the analytics attributes are shared by all plays until the reset hook clears them.
 */
#include "game/shop/AdSDK.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/MissionType.hpp"
#include "game/shop/ads/AdNetwork.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"

namespace game {

namespace {

// The defaults are the whole request, so PlayAsync sends a freshly made one as it is.
struct AdTicketRemoveParam {
    std::string command = "removeItem";
    int id = AdSDK::AD_TICKET_ID;
};
BOOST_DESCRIBE_STRUCT(AdTicketRemoveParam, (), (command, id))

AdSDK::Player s_AdSDKPlayer;
// Empty until adNative first needs it, and again after a reset, which makes the next read create a
// new client.
engine::AndroidJavaObject s_AdNative;
std::map<std::string, std::string> s_AdSDKAttributes;
const engine::ResetHook s_AdSDKReset("AdSDK", [] {
    s_AdSDKPlayer = {};
    s_AdNative = {};
    s_AdSDKAttributes.clear();
});

// Java arguments come by position; a missing one or one of another type reads as empty text
// instead of throwing.
std::string AdSDKText(const engine::JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return {};
}

int AdSDKInt(const engine::JavaArgs& args, std::size_t i) {
    if (i < args.size())
        if (auto* v = std::get_if<int>(&args[i])) return *v;
    return 0;
}

}  // namespace

AdSDK::RewardVideoAdListener::RewardVideoAdListener() : AndroidJavaProxy(adnetwork::LOAD_LISTENER) {}

// Each outcome stores its details first and the status last. The status is atomic, so a polling
// thread that sees it leave Init also sees the error fields or the ad object. Notices not handled
// here go to the base proxy.
engine::JavaValue AdSDK::RewardVideoAdListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    if (method == "onError") {
        errorCode = AdSDKInt(args, 0);
        errorMessage = AdSDKText(args, 1);
        status = AdListenerStatus::Error;
        engine::Log::Error("Ad load error " + std::to_string(errorCode) + ": " + errorMessage);
    } else if (method == "onVideoLoaded") {
        if (!args.empty()) rewardVideoAd = engine::detail::FromJava<engine::AndroidJavaObject>(args[0]);
        status = AdListenerStatus::Succeed;
    } else if (method == "onVideoCached") {
        // Kept apart from the status because an ad can be loaded before its video is cached;
        // ShowVideoAsync waits for the two separately.
        downloaded = true;
    } else if (method != "onExpressLoaded") {
        return AndroidJavaProxy::Invoke(method, args);
    }
    return {};
}

AdSDK::RewardAdInteractionListener::RewardAdInteractionListener() : AndroidJavaProxy(adnetwork::INTERACTION_LISTENER) {}

// The outcome takes two notices: onRewardVerify only remembers whether the reward was earned, and
// onAdClose turns that into the final status. A video closed with no verification before it
// therefore ends as Error.
engine::JavaValue AdSDK::RewardAdInteractionListener::Invoke(const std::string& method, const engine::JavaArgs& args) {
    if (method == "onRewardVerify") {
        // The type is tested before std::get, which throws on another alternative; a missing
        // argument counts as not verified.
        const bool verified = !args.empty() && std::holds_alternative<bool>(args[0]) && std::get<bool>(args[0]);
        m_RewardVerify = verified;
        engine::Log::Info("Ad reward verified " + std::to_string(verified) + " " + std::to_string(AdSDKInt(args, 1)) + " " +
                          AdSDKText(args, 2));
    } else if (method == "onAdClose") {
        status = m_RewardVerify ? AdListenerStatus::Succeed : AdListenerStatus::Error;
    } else if (method == "onVideoError") {
        status = AdListenerStatus::Error;
    } else if (method == "onBarClick") {
        // Posted to the engine instead of called here, since this method may run on the network's
        // own thread.
        engine::Engine::Post([] { AnalyticsAgent::OnEvent("Ad_Clicks", std::map<std::string, std::string>{}); });
    } else if (method == "onAdShow" || method == "onVideoComplete") {
        engine::Log::Info("Ad " + method);
    } else {
        return AndroidJavaProxy::Invoke(method, args);
    }
    return {};
}

// An empty player brings the network's video back, as PlayAsync tests it before use.
void AdSDK::SetPlayer(Player player) { s_AdSDKPlayer = std::move(player); }

const std::map<std::string, std::string>& AdSDK::attributes() { return s_AdSDKAttributes; }

engine::AndroidJavaObject AdSDK::adNative() {
    const engine::AndroidJavaClass manager(adnetwork::MANAGER_CLASS);
    const engine::AndroidJavaObject activity = engine::AndroidRuntime::CurrentActivity();
    if (!s_AdNative) s_AdNative = manager.CallStatic<engine::AndroidJavaObject>("client", activity);
    manager.CallStatic("requestPermissions", activity);
    return s_AdNative;
}

// Nobody awaits the task, so the callback is the only report of the result. PlayAsync takes the
// scene by value, so the caller's string may go away while the play runs.
void AdSDK::PlayRewardVideoAd(RewardCallback callback, const std::string& scene) {
    auto play = PlayAsync(std::move(callback), scene);
    play.Forget();
}

// Turns the callback into an awaitable result. The task resumes only through that callback, so an
// installed player that never calls it leaves the awaiting code suspended.
engine::Task<std::pair<bool, std::string>> AdSDK::PlayRewardVideoAdAsync(std::string scene) {
    engine::TaskCompletionSource<std::pair<bool, std::string>> done;
    PlayRewardVideoAd([done](bool ok, const std::string& error) mutable { done.TrySetResult({ok, error}); }, scene);
    auto task = done.GetTask();
    std::pair<bool, std::string> result = co_await task;
    co_return result;
}

engine::Task<void> AdSDK::PlayAsync(RewardCallback callback, std::string scene) {
    MissionManager::ModifyMission(MissionType::观看几次广告, {1});
    s_AdSDKAttributes["scene"] = scene;
    // The backend must accept the spend before the local ticket is removed. If it refuses, nothing
    // is removed and the play goes on to the ways below.
    if (DataBridge::addTickets.Value() >= 1) {
        auto spend = TcbUtil::CallFunctionAsync<JsonTree>("warehouse", AdTicketRemoveParam{}, true, false);
        auto reply = co_await spend;
        if (reply.succeed()) {
            s_AdSDKAttributes["useAdTickets"] = "True";
            AnalyticsAgent::OnEvent("Ad_Plays", s_AdSDKAttributes);
            DataBridge::RemoveItem(AD_TICKET_ID, 1, true);
            if (callback) callback(true, {});
            co_return;
        }
    }
    if (engine::Application::IsEditor()) {
        if (callback) callback(true, {});
        co_return;
    }
    // The callback moves to the player, which now owes the answer; this coroutine returns without
    // calling it.
    if (s_AdSDKPlayer) {
        s_AdSDKPlayer(std::move(callback), scene);
        co_return;
    }
    std::string error;
    // The game stands still behind the video. The waits in ShowVideoAsync measure unscaled time
    // because scaled time wouldn't advance and their limits would never be reached.
    engine::Time::SetTimeScale(0);
    // An exception becomes an error text here, so the steps that lift the blocker and restart time
    // still run.
    try {
        auto show = ShowVideoAsync();
        error = co_await show;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Ad play failed: ") + e.what());
        error = StringExtensions::Translate("广告播放失败");
    }
    // Every way out puts the game back before the one callback.
    UIBlocker::Deactive();
    engine::Time::SetTimeScale(1);
    if (callback) callback(error.empty(), error);
}

// Returns the error text, where empty means the reward was earned; PlayAsync derives its success
// flag from that.
engine::Task<std::string> AdSDK::ShowVideoAsync() {
    engine::AndroidJavaObject builder(adnetwork::SLOT_BUILDER_CLASS);
    builder.Call("setCodeId", std::string(PLACEMENT_ID));
    builder.Call("setDeepLink", true);
    builder.Call("setImageSize", IMAGE_WIDTH, IMAGE_HEIGHT);
    builder.Call("setOrientation", adnetwork::ORIENTATION_VERTICAL);
    const engine::AndroidJavaObject slot = builder.Call<engine::AndroidJavaObject>("build");
    // Shared ownership lets the wait's condition hold the listener by itself, apart from this
    // coroutine's local variable.
    auto load = std::make_shared<RewardVideoAdListener>();
    adNative().Call("loadRewardVideo", slot, std::shared_ptr<engine::AndroidJavaProxy>(load));
    UIBlocker::Active(StringExtensions::Translate("加载中"), 0.5f, 1.0f);

    const double loadStart = engine::Time::UnscaledTime();
    auto loaded = engine::WaitUntilAsync([load, loadStart] {
        return load->status != AdListenerStatus::Init || engine::Time::UnscaledTime() - loadStart >= LOAD_TIMEOUT;
    });
    co_await loaded;
    // Still Init means the time limit ended the wait. A reported failure is told apart below, with
    // its code and message.
    if (load->status == AdListenerStatus::Init) co_return StringExtensions::Translate("广告加载超时");
    if (load->status != AdListenerStatus::Succeed)
        co_return "Ad load failed，errorCode：" + std::to_string(load->errorCode) + "，errorMessage：" + load->errorMessage;

    engine::AndroidJavaObject ad = load->rewardVideoAd;
    // Caching is optional: when it takes longer than DOWNLOAD_TIMEOUT, the ad is shown anyway and
    // only a log line is written.
    if (!load->downloaded) {
        const double downloadStart = engine::Time::UnscaledTime();
        auto cached = engine::WaitUntilAsync([load, downloadStart] {
            return load->downloaded || engine::Time::UnscaledTime() - downloadStart >= DOWNLOAD_TIMEOUT;
        });
        co_await cached;
        if (!load->downloaded) engine::Log::Error("广告下载超时，尝试直接播放");
    }
    auto interaction = std::make_shared<RewardAdInteractionListener>();
    // Set before the show call, so that the first notices of the showing find a listener.
    ad.Call("setInteractionListener", std::shared_ptr<engine::AndroidJavaProxy>(interaction));
    ad.Call("show", engine::AndroidRuntime::CurrentActivity());
    const double showStart = engine::Time::UnscaledTime();
    // When the limit passes, the status is still Init; the test below accepts only Succeed, so a
    // timeout counts as a failed play.
    auto closed = engine::WaitUntilAsync([interaction, showStart] {
        return interaction->status != AdListenerStatus::Init || engine::Time::UnscaledTime() - showStart >= SHOW_TIMEOUT;
    });
    co_await closed;
    std::string error;
    if (interaction->status == AdListenerStatus::Succeed) {
        s_AdSDKAttributes["useAdTickets"] = "False";
        AnalyticsAgent::OnEvent("Ad_Plays", s_AdSDKAttributes);
    } else {
        error = StringExtensions::Translate("广告播放失败");
    }
    // The branches above set the error instead of returning, so the ad is disposed of after a
    // success, a failure and a timeout alike.
    ad.Call("dispose");
    co_return error;
}

}  // namespace game
