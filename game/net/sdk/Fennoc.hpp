// A thin bridge to the edition platform's advertising SDK, an Android library reached through the
// Android runtime: banner, full-screen video, interstitial, rewarded video and splash ads. Nothing in
// the game creates them; the platform edition may. The SDK calls its listeners on threads of its
// own: they only log, keep what the SDK handed them, and change views on the Android UI thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/android/AndroidJava.hpp"
#include "engine/core/GameObject.hpp"

namespace game::Fennoc {

// The SDK's Java names.
inline constexpr const char* BANNER_CLASS = "com.fennoc.ads.BannerAd";
inline constexpr const char* FULL_SCREEN_VIDEO_CLASS = "com.fennoc.ads.FullScreenVideoAd";
inline constexpr const char* INTERSTITIAL_CLASS = "com.fennoc.ads.InterstitialAd";
inline constexpr const char* REWARD_VIDEO_CLASS = "com.fennoc.ads.RewardVideoAd";
inline constexpr const char* SPLASH_CLASS = "com.fennoc.ads.SplashAd";
inline constexpr const char* BANNER_LISTENER = "com.fennoc.ads.listener.BannerAdListener";
inline constexpr const char* VIDEO_LISTENER = "com.fennoc.ads.listener.VideoAdListener";
inline constexpr const char* INTERSTITIAL_LISTENER = "com.fennoc.ads.listener.InterstitialAdListener";
inline constexpr const char* SPLASH_LISTENER = "com.fennoc.ads.listener.SplashAdListener";
inline constexpr const char* INIT_LISTENER = "com.fennoc.ads.listener.InitListener";
inline constexpr const char* FRAME_LAYOUT_CLASS = "android.widget.FrameLayout";
inline constexpr const char* FRAME_LAYOUT_PARAMS_CLASS = "android.widget.FrameLayout$LayoutParams";

class LogUtils {
public:
    // The Android log at info level under the tag; the engine log where there is none.
    static void print(const std::string& text);
    static constexpr const char* TAG = "Fennoc";
};

// Holds the host activity for the ad classes.
class FennocContext : public engine::Component {
public:
    // Null before a context has woken.
    static FennocContext* GetInstance();
    // Read once from the engine's player class and kept.
    engine::AndroidJavaObject GetActivity();
    void RunOnUIThread(std::function<void()> runnable);
    // The activity's content view.
    engine::AndroidJavaObject GetRootLayout();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::AndroidJavaObject m_CurrentActivity;
    static engine::Ref<FennocContext> s_Instance;
};

// An SDK object made on one thread and used on others.
class SdkObject {
public:
    void Set(engine::AndroidJavaObject object);
    engine::AndroidJavaObject Get() const;

private:
    mutable std::mutex m_Mutex;
    engine::AndroidJavaObject m_Object;
};

class FennocBanner {
public:
    explicit FennocBanner(std::string posId);
    void loadBanner();

    const std::string posId;

private:
    std::shared_ptr<SdkObject> m_Banner = std::make_shared<SdkObject>();
};

class FennocFullScreenVideo {
public:
    explicit FennocFullScreenVideo(std::string posId);
    // Shows the video when it is ready, else logs "请先初始化广告".
    void show();

    const std::string posId;

private:
    std::shared_ptr<SdkObject> m_Video = std::make_shared<SdkObject>();
};

class FennocInterstitial {
public:
    explicit FennocInterstitial(std::string posId);
    void show();

    const std::string posId;

private:
    std::shared_ptr<SdkObject> m_Interstitial = std::make_shared<SdkObject>();
};

class FennocRewardVideo {
public:
    // The listener is the creator's.
    FennocRewardVideo(const std::string& posId, std::shared_ptr<engine::AndroidJavaProxy> listener);
    bool isReady() const;
    void show();

private:
    std::shared_ptr<SdkObject> m_Video = std::make_shared<SdkObject>();
};

class FennocSplash {
public:
    explicit FennocSplash(std::string posId);

    const std::string posId;

private:
    std::shared_ptr<SdkObject> m_Splash = std::make_shared<SdkObject>();
};

// The SDK's init listener.
class FennocInitListener final : public engine::AndroidJavaProxy {
public:
    FennocInitListener() : engine::AndroidJavaProxy(INIT_LISTENER) {}
    engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override;
};

}  // namespace game::Fennoc
