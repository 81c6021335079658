#include "game/app/SystemUtils.hpp"

#include <memory>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Screen.hpp"

namespace game {

namespace {
const engine::ResetHook s_SystemUtilsReset{"SystemUtils", &SystemUtils::Reset};
}

engine::AndroidJavaObject SystemUtils::s_CurrentActivity;
bool SystemUtils::s_ActivityRead = false;
int SystemUtils::s_AutoSleepTime = SystemUtils::DEFAULT_AUTO_SLEEP_TIME;
bool SystemUtils::m_AutoSleep = false;

namespace {
bool OnPhone() { return engine::Application::Platform() == engine::RuntimePlatform::Android; }

void LogException(const char* where, const std::exception& e) {
    engine::Log::Exception(std::string(where) + ": " + e.what());
}
}  // namespace

engine::AndroidJavaObject SystemUtils::currentActivity() {
    if (!s_ActivityRead) {
        s_ActivityRead = true;
        try {
            s_CurrentActivity = engine::AndroidRuntime::CurrentActivity();
        } catch (const engine::AndroidJavaException& e) {
            engine::Log::Warning(std::string("No Android activity: ") + e.what());
        }
    }
    return s_CurrentActivity;
}

void SystemUtils::RunOnUiThread(std::function<void()> action) {
    currentActivity().Call("runOnUiThread", std::make_shared<engine::AndroidJavaRunnable>(std::move(action)));
}

bool SystemUtils::OpenApp(const std::string& bundleId) {
    try {
        engine::AndroidJavaObject packageManager =
            currentActivity().Call<engine::AndroidJavaObject>("getPackageManager");
        engine::AndroidJavaObject intent =
            packageManager.Call<engine::AndroidJavaObject>("getLaunchIntentForPackage", bundleId);
        if (intent.IsNull()) return false;
        currentActivity().Call("startActivity", intent);
        return true;
    } catch (const std::exception& e) {
        LogException("OpenApp", e);
        return false;
    }
}

bool SystemUtils::IsAppInstalled(const std::string& bundleId) {
    try {
        engine::AndroidJavaObject packageManager =
            currentActivity().Call<engine::AndroidJavaObject>("getPackageManager");
        return !packageManager.Call<engine::AndroidJavaObject>("getPackageInfo", bundleId, 0).IsNull();
    } catch (const std::exception& e) {
        // The Android side reports a package that is not installed by failing.
        LogException("IsAppInstalled", e);
        return false;
    }
}

float SystemUtils::systemBrightness() {
    const float fallback = engine::Screen::Brightness();
    if (!OnPhone()) return fallback;
    try {
        engine::AndroidJavaObject resolver = currentActivity().Call<engine::AndroidJavaObject>("getContentResolver");
        const int value = engine::AndroidJavaClass("android.provider.Settings$System")
                              .CallStatic<int>("getInt", resolver, "screen_brightness");
        int maximum = MAX_BRIGHTNESS_FALLBACK;
        try {
            engine::AndroidJavaObject power =
                currentActivity().Call<engine::AndroidJavaObject>("getSystemService", "power");
            maximum = power.Get<int>("BRIGHTNESS_ON");
        } catch (const std::exception&) {
            maximum = MAX_BRIGHTNESS_FALLBACK;
        }
        if (maximum <= 0) return fallback;
        return static_cast<float>(value) / static_cast<float>(maximum);
    } catch (const std::exception&) {
        return fallback;
    }
}

void SystemUtils::SetBrightness(float brightness) {
    engine::AndroidJavaObject activity = currentActivity();
    if (activity.IsNull()) return;  // no window off a phone: nothing to set, nothing to report
    try {
        RunOnUiThread([activity, brightness] {
            try {
                engine::AndroidJavaObject window = activity.Call<engine::AndroidJavaObject>("getWindow");
                engine::AndroidJavaObject attributes = window.Call<engine::AndroidJavaObject>("getAttributes");
                attributes.Set("screenBrightness", brightness);
                window.Call("setAttributes", attributes);
            } catch (const std::exception& e) {
                LogException("SetBrightness", e);
            }
        });
    } catch (const std::exception& e) {
        LogException("SetBrightness", e);
    }
}

bool SystemUtils::isInMultiWindowMode() {
    try {
        return currentActivity().Call<bool>("isInMultiWindowMode");
    } catch (const std::exception&) {
        return false;
    }
}

int SystemUtils::GetAndroidSDKVersion() {
    try {
        return engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
    } catch (const std::exception&) {
        return 0;
    }
}

void SystemUtils::SetAutoSleep(bool on) {
    m_AutoSleep = on;
    engine::Screen::SetSleepTimeout(on ? s_AutoSleepTime : -1);
}

void SystemUtils::AutoInit() { SetAutoSleep(false); }

void SystemUtils::Reset() {
    s_CurrentActivity = {};
    s_ActivityRead = false;
    s_AutoSleepTime = DEFAULT_AUTO_SLEEP_TIME;
    m_AutoSleep = false;
}

}  // namespace game
