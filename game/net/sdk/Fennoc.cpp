/*
 * Bridges several ad formats to an Android SDK through Java objects and listener proxies. Each
 * format keeps its Java object in a shared holder, so an action queued for the UI thread can
 * outlive the C++ wrapper that queued it. Creating an ad needs a live FennocContext, which
 * supplies the activity and the root layout. SDK callbacks arrive as method names in Invoke: most
 * are just logged, the banner and splash listeners also change the view tree, and unknown names go
 * to the base proxy.
 */
#include "game/net/sdk/Fennoc.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"

namespace game::Fennoc {

namespace {

using engine::AndroidJavaObject;
using engine::JavaArgs;
using engine::JavaValue;

constexpr int WRAP_CONTENT = -2;
// Android's Gravity.BOTTOM and CENTER_HORIZONTAL combined: 80 | 1 = 81.
constexpr int GRAVITY_BOTTOM_CENTER = 81;

// A missing argument gives an empty string, so a callback with fewer arguments than expected can
// still be logged.
std::string Text(const JavaArgs& args, std::size_t index) {
    return index < args.size() ? engine::detail::FromJava<std::string>(args[index]) : std::string();
}

// Valid between the context's Awake and OnDestroy; outside that span it throws instead of handing
// out a null reference.
FennocContext& Context() {
    FennocContext* context = FennocContext::GetInstance();
    if (!context) throw std::logic_error("Fennoc: no FennocContext in the scene");
    return *context;
}

// Listeners run on SDK threads: they reach the UI thread through the activity they were given,
// never through the scene's context.
void RunOnUiThread(const AndroidJavaObject& activity, std::function<void()> action) {
    // Android runs the action at once when already on the UI thread and queues it otherwise, so
    // the action must own what it captures.
    activity.Call("runOnUiThread", std::make_shared<engine::AndroidJavaRunnable>(std::move(action)));
}

// Turns a pointer to a concrete listener into the base proxy pointer, so the Java constructor
// calls pass one and the same argument type.
std::shared_ptr<engine::AndroidJavaProxy> AsProxy(std::shared_ptr<engine::AndroidJavaProxy> proxy) { return proxy; }

// Shows a video ad on the UI thread when it is ready.
void ShowWhenReady(const std::shared_ptr<SdkObject>& video) {
    // The holder is captured by value, because the ad wrapper may be destroyed before the action
    // runs. Readiness is asked inside the action, right before showing; a null object and an ad
    // that is not ready give the same message.
    Context().RunOnUIThread([video] {
        AndroidJavaObject ad = video->Get();
        if (!ad.IsNull() && ad.Call<bool>("isReady")) ad.Call("show");
        else LogUtils::print("请先初始化广告");
    });
}

// Puts the loaded banner view into the container and takes it out on close. Activity and container
// are fixed at construction, so callbacks need no FennocContext.
class BannerListener final : public engine::AndroidJavaProxy {
public:
    BannerListener(AndroidJavaObject activity, AndroidJavaObject container)
        : engine::AndroidJavaProxy(BANNER_LISTENER),
          m_Activity(std::move(activity)),
          m_Container(std::move(container)) {}

    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        if (method == "onBannerLoaded") {
            LogUtils::print("Banner loaded");
            AndroidJavaObject view =
                args.empty() ? AndroidJavaObject() : engine::detail::FromJava<AndroidJavaObject>(args[0]);
            RunOnUiThread(m_Activity, [kept = m_View, container = m_Container, view] {
                // Remembered in the holder because the close callback has to remove this very
                // view.
                kept->Set(view);
                AndroidJavaObject params(FRAME_LAYOUT_PARAMS_CLASS, WRAP_CONTENT, WRAP_CONTENT, GRAVITY_BOTTOM_CENTER);
                container.Call("addView", view, params);
            });
        } else if (method == "onBannerFailed") {
            LogUtils::print("Banner onBannerLoadFailed:" + Text(args, 0));
        } else if (method == "onBannerClicked") {
            LogUtils::print("Banner Clicked");
        } else if (method == "onBannerClosed") {
            AndroidJavaObject view = m_View->Get();
            if (!m_Container.IsNull() && !view.IsNull()) m_Container.Call("removeView", view);
            LogUtils::print("close Banner");
        } else {
            return AndroidJavaProxy::Invoke(method, args);
        }
        return {};
    }

private:
    const AndroidJavaObject m_Activity;
    const AndroidJavaObject m_Container;
    // Shared so that the queued add action can fill it even if the listener is gone by then. Empty
    // until a banner has loaded.
    const std::shared_ptr<SdkObject> m_View = std::make_shared<SdkObject>();
};

class VideoListener final : public engine::AndroidJavaProxy {
public:
    VideoListener() : engine::AndroidJavaProxy(VIDEO_LISTENER) {}

    // Logs only, and changes no state. A completion callback without its argument is logged as
    // False.
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        if (method == "onVideoAdFailed") LogUtils::print("-onVideoAdFailed-：" + Text(args, 0));
        else if (method == "onVideoAdComplete")
            LogUtils::print(std::string("-onVideoAdComplete-:") +
                            (!args.empty() && engine::detail::FromJava<bool>(args[0]) ? "True" : "False"));
        else if (method == "onVideoAdLoaded" || method == "onVideoAdShow" || method == "onAdVideoBarClick" ||
                 method == "onVideoAdClosed")
            LogUtils::print("-" + method + "-");
        else return AndroidJavaProxy::Invoke(method, args);
        return {};
    }
};

class InterstitialListener final : public engine::AndroidJavaProxy {
public:
    InterstitialListener() : engine::AndroidJavaProxy(INTERSTITIAL_LISTENER) {}

    // A click is accepted without a log line; leaving it out of the chain would send it to the
    // base proxy as unknown.
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        if (method == "onInterstitialLoaded") LogUtils::print("interstitial loaded---");
        else if (method == "onInterstitialLoadFailed")
            LogUtils::print("interstitial onInterstitialLoadFailed---：" + Text(args, 0));
        else if (method == "onInterstitialClosed") LogUtils::print("close interstitial");
        else if (method != "onInterstitialClicked") return AndroidJavaProxy::Invoke(method, args);
        return {};
    }
};

// Takes the splash container off the root layout on dismissal, on a failed load and on a click, so
// that none of these outcomes leaves it covering the game.
class SplashListener final : public engine::AndroidJavaProxy {
public:
    SplashListener(AndroidJavaObject activity, AndroidJavaObject root, AndroidJavaObject container)
        : engine::AndroidJavaProxy(SPLASH_LISTENER),
          m_Activity(std::move(activity)),
          m_Root(std::move(root)),
          m_Container(std::move(container)) {}

    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        if (method == "onSplashDismissed") {
            LogUtils::print("splash clo loaded");
            RemoveContainer();
        } else if (method == "onSplashLoadFailed") {
            RemoveContainer();
            LogUtils::print("splash onSplashLoadFailed" + Text(args, 0));
        } else if (method == "onSplashClicked") {
            RemoveContainer();
            LogUtils::print("onSplashClicked");
        } else {
            return AndroidJavaProxy::Invoke(method, args);
        }
        return {};
    }

private:
    void RemoveContainer() {
        // Captures copies, since the listener may be gone when the action runs. A click followed
        // by a dismissal queues this twice; Android's removeView does nothing for a view that is
        // no longer a child.
        RunOnUiThread(m_Activity, [root = m_Root, container = m_Container] { root.Call("removeView", container); });
    }

    const AndroidJavaObject m_Activity;
    const AndroidJavaObject m_Root;
    const AndroidJavaObject m_Container;
};

}  // namespace

// ---- LogUtils

void LogUtils::print(const std::string& text) {
    try {
        // Log.i returns an int in Java, and the method lookup includes the return type, so the
        // call names int although the result is dropped.
        engine::AndroidJavaClass("android.util.Log").CallStatic<int>("i", std::string(TAG), text);
    } catch (const engine::AndroidJavaException&) {
        // When the Java call throws, the line goes to the engine log and is not lost.
        engine::Log::Info(std::string(TAG) + ": " + text);
    }
}

// ---- FennocContext

engine::Ref<FennocContext> FennocContext::s_Instance;

FennocContext* FennocContext::GetInstance() { return s_Instance.Get(); }

// The context that woke last wins.
void FennocContext::Awake() { s_Instance = this; }

void FennocContext::OnDestroy() {
    // Only the registered context clears the reference, so destroying an older one does not
    // unregister its successor.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

AndroidJavaObject FennocContext::GetActivity() {
    // Fetched on first use and then kept for the life of this context.
    if (m_CurrentActivity.IsNull())
        m_CurrentActivity = engine::AndroidJavaClass(engine::AndroidJavaClass::PLAYER_CLASS)
                                .GetStatic<AndroidJavaObject>("currentActivity");
    return m_CurrentActivity;
}

void FennocContext::RunOnUIThread(std::function<void()> runnable) { RunOnUiThread(GetActivity(), std::move(runnable)); }

AndroidJavaObject FennocContext::GetRootLayout() {
    // The dollar sign is Java's binary name for the nested class android.R.id; its content id
    // names the frame that holds an activity's views.
    const int content = engine::AndroidJavaClass("android.R$id").GetStatic<int>("content");
    return GetActivity().Call<AndroidJavaObject>("findViewById", content);
}

// ---- SdkObject

void SdkObject::Set(AndroidJavaObject object) {
    // The object may be set on the UI thread while another thread reads it, so both accessors take
    // the lock.
    std::lock_guard lock(m_Mutex);
    m_Object = std::move(object);
}

// Returns a copy of the handle, so the caller makes its Java calls without holding the lock.
AndroidJavaObject SdkObject::Get() const {
    std::lock_guard lock(m_Mutex);
    return m_Object;
}

// ---- the ad formats

FennocBanner::FennocBanner(std::string id) : posId(std::move(id)) {
    FennocContext& context = Context();
    AndroidJavaObject activity = context.GetActivity();
    auto listener = std::make_shared<BannerListener>(activity, context.GetRootLayout());
    // The Java banner is built in a UI action, so m_Banner may still be empty when the constructor
    // returns. A loadBanner from the same thread queues behind this action and finds it set.
    context.RunOnUIThread([banner = m_Banner, activity, pos = posId, listener] {
        banner->Set(AndroidJavaObject(BANNER_CLASS, activity, pos, AsProxy(listener)));
    });
}

void FennocBanner::loadBanner() {
    LogUtils::print("loadBanner---");
    Context().RunOnUIThread([banner = m_Banner] { banner->Get().Call("loadAd"); });
}

FennocFullScreenVideo::FennocFullScreenVideo(std::string id) : posId(std::move(id)) {
    // Built directly on the calling thread, unlike the banner, so the holder is filled when the
    // constructor returns.
    m_Video->Set(AndroidJavaObject(FULL_SCREEN_VIDEO_CLASS, Context().GetActivity(), posId, 1,
                                   AsProxy(std::make_shared<VideoListener>())));
}

void FennocFullScreenVideo::show() { ShowWhenReady(m_Video); }

FennocInterstitial::FennocInterstitial(std::string id) : posId(std::move(id)) {
    m_Interstitial->Set(AndroidJavaObject(INTERSTITIAL_CLASS, Context().GetActivity(), posId,
                                          AsProxy(std::make_shared<InterstitialListener>())));
}

void FennocInterstitial::show() {
    // Shows without asking isReady first, unlike the video formats.
    Context().RunOnUIThread([ad = m_Interstitial] { ad->Get().Call("show"); });
}

FennocRewardVideo::FennocRewardVideo(const std::string& posId, std::shared_ptr<engine::AndroidJavaProxy> listener) {
    // The callbacks go to the caller's listener, so a reward is granted there and not in this
    // class.
    m_Video->Set(AndroidJavaObject(REWARD_VIDEO_CLASS, Context().GetActivity(), posId, std::move(listener)));
}

// The answer can change before the ad is shown, so show() asks again on the UI thread.
bool FennocRewardVideo::isReady() const {
    AndroidJavaObject video = m_Video->Get();
    return !video.IsNull() && video.Call<bool>("isReady");
}

void FennocRewardVideo::show() { ShowWhenReady(m_Video); }

FennocSplash::FennocSplash(std::string id) : posId(std::move(id)) {
    FennocContext& context = Context();
    AndroidJavaObject activity = context.GetActivity();
    AndroidJavaObject root = context.GetRootLayout();
    // One UI action does all the steps in order: the container joins the root layout before the
    // load starts, and the listener gets both so it can undo that.
    context.RunOnUIThread([splash = m_Splash, activity, root, pos = posId] {
        AndroidJavaObject container(FRAME_LAYOUT_CLASS, activity);
        root.Call("addView", container);
        AndroidJavaObject ad(SPLASH_CLASS);
        // Keeps a reference to the Java ad after the local handle goes out of scope.
        splash->Set(ad);
        ad.Call("loadSplashAd", activity, container, pos,
                AsProxy(std::make_shared<SplashListener>(activity, root, container)));
        LogUtils::print("splash load posId = " + pos);
    });
}

// ---- FennocInitListener

JavaValue FennocInitListener::Invoke(const std::string& method, const JavaArgs& args) {
    // The outcome is only logged, success to the Android log and failure to the engine's error
    // log; no flag is kept for the ad formats to test.
    if (method == "onSucceed") LogUtils::print("Zirv广告联盟初始化成功");
    else if (method == "onFailed") engine::Log::Error("Zirv广告联盟初始化失败：" + Text(args, 0));
    else return AndroidJavaProxy::Invoke(method, args);
    return {};
}

}  // namespace game::Fennoc
