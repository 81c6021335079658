/*
 * Holds the screen settings in one static struct that the setters overwrite and the getters read
 * back, starting from fixed defaults; nothing here calls the device.
 */
#include "engine/core/Screen.hpp"

namespace engine {

namespace {
struct ScreenState {
    int width = 1920, height = 1080;
    Rect safeArea{0, 0, 1920, 1080};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    float brightness = 1;
    int sleepTimeout = -2;  // the system setting
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
void Screen::SetResolution(int width, int height) {
    S().width = width;
    S().height = height;
    // A new resolution widens the safe area to the full screen, so call SetSafeArea after this,
    // not before.
    S().safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}
Rect Screen::SafeArea() { return S().safeArea; }
void Screen::SetSafeArea(Rect r) { S().safeArea = r; }
ScreenOrientation Screen::Orientation() { return S().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { S().orientation = o; }
float Screen::Dpi() { return 320; }
float Screen::Brightness() { return S().brightness; }
// Clamped to the range 0 to 1: 1.5 is stored as 1 and -0.2 as 0.
void Screen::SetBrightness(float b) { S().brightness = b < 0 ? 0 : b > 1 ? 1 : b; }
int Screen::SleepTimeout() { return S().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { S().sleepTimeout = seconds; }
// Assigning a fresh struct brings back the defaults declared in it.
void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
