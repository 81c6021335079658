// Device bridge: the Android activity, work on the Android UI thread, other installed applications,
// the screen brightness, multi-window mode, the SDK version and the screen's sleep setting.
#pragma once

#include <functional>
#include <string>

#include "engine/android/AndroidJava.hpp"

namespace game {

class SystemUtils {
public:
    // The application's activity, read once from the engine player's static field; null when there is none.
    static engine::AndroidJavaObject currentActivity();
    // Hands the action to the activity's runOnUiThread as a Java runnable.
    static void RunOnUiThread(std::function<void()> action);
    // Launches the installed application with that package id; false without a launch intent or on failure.
    static bool OpenApp(const std::string& bundleId);
    static bool IsAppInstalled(const std::string& bundleId);
    // The system brightness setting in 0..1; the engine's screen brightness off a phone or on failure.
    static float systemBrightness();
    // The window's brightness; -1 follows the system setting. Runs on the Android UI thread.
    static void SetBrightness(float brightness);
    static bool isInMultiWindowMode();
    // 0 when it cannot be read.
    static int GetAndroidSDKVersion();
    static bool autoSleep() { return m_AutoSleep; }
    // On: the screen sleeps after autoSleepTime seconds; off: it never sleeps.
    static void SetAutoSleep(bool on);
    static int autoSleepTime() { return s_AutoSleepTime; }
    static void SetAutoSleepTime(int seconds) { s_AutoSleepTime = seconds; }
    // Runs once right after the first scene has loaded: the screen never sleeps by itself.
    static void AutoInit();
    static void Reset();

    static constexpr int DEFAULT_AUTO_SLEEP_TIME = 20;
    static constexpr int MAX_BRIGHTNESS_FALLBACK = 255;

private:
    static engine::AndroidJavaObject s_CurrentActivity;
    static bool s_ActivityRead;
    static int s_AutoSleepTime;
    static bool m_AutoSleep;
};

}  // namespace game
