#include "game/app/SystemUtils.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Screen.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"SystemUtils", &SystemUtils::Reset};
}

engine::AndroidJavaObject SystemUtils::s_CurrentActivity;
bool SystemUtils::s_ActivityRead = false;
float SystemUtils::s_WindowBrightness = -1;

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

void SystemUtils::AutoInit() { engine::Screen::SetSleepTimeout(-1); }

float SystemUtils::systemBrightness() { return engine::Screen::Brightness(); }

void SystemUtils::SetBrightness(float brightness) { s_WindowBrightness = brightness < 0 ? -1 : brightness; }

bool SystemUtils::isInMultiWindowMode() {
    engine::AndroidJavaObject activity = currentActivity();
    if (!activity) return false;
    try {
        return activity.Call<bool>("isInMultiWindowMode");
    } catch (const engine::AndroidJavaException&) {
        return false;
    }
}

void SystemUtils::Reset() {
    s_CurrentActivity = {};
    s_ActivityRead = false;
    s_WindowBrightness = -1;
}

}  // namespace game
