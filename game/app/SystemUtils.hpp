// Device bridge: the Android activity and the screen's sleep setting.
#pragma once

#include "engine/android/AndroidJava.hpp"

namespace game {

class SystemUtils {
public:
    // The application's activity, read once from the engine player's static field; null when there is none.
    static engine::AndroidJavaObject currentActivity();
    // Runs once right after the first scene has loaded: the screen never sleeps by itself.
    static void AutoInit();
    static void Reset();

private:
    static engine::AndroidJavaObject s_CurrentActivity;
    static bool s_ActivityRead;
};

}  // namespace game
