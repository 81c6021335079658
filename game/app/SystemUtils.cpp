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

void SystemUtils::Reset() {
    s_CurrentActivity = {};
    s_ActivityRead = false;
}

}  // namespace game
