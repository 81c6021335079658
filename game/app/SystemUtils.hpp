// Device bridge: the Android activity, the screen's brightness and sleep setting, multi-window mode.
#pragma once

#include "engine/android/AndroidJava.hpp"

namespace game {

class SystemUtils {
public:
    // The application's activity, read once from the engine player's static field; null when there is none.
    static engine::AndroidJavaObject currentActivity();
    // Runs once right after the first scene has loaded: the screen never sleeps by itself.
    static void AutoInit();
    // The system's brightness setting in 0..1; the engine's screen brightness stands in for it.
    static float systemBrightness();
    // The window's own brightness; -1 follows the system setting again.
    static void SetBrightness(float brightness);
    static float windowBrightness() { return s_WindowBrightness; }
    // The activity's isInMultiWindowMode(); false when it cannot be asked.
    static bool isInMultiWindowMode();
    static void Reset();

private:
    static engine::AndroidJavaObject s_CurrentActivity;
    static bool s_ActivityRead;
    static float s_WindowBrightness;
};

}  // namespace game
