// The screen and device: resolution, safe area, orientation, brightness and sleep timeout.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);
    static Rect SafeArea();
    static void SetSafeArea(Rect r);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation o);
    static float Dpi();
    static float Brightness();
    static void SetBrightness(float b);
    // Seconds without input before the device sleeps; -1 never sleeps.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
    static void Reset();
};

}  // namespace engine
