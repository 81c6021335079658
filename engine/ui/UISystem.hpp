// The user interface's frame service: canvases follow the screen, layouts rebuild, input lasts one
// frame, and changes of the screen (size, safe area, orientation) are raised as events.
#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Screen.hpp"

namespace engine {

class UISystem final : public FrameSystem {
public:
    // Registers the service with the frame loop (once per process).
    static void Ensure();
    // Screen values are compared once a frame; these fire in the frame that sees a change.
    static Event<Rect> safeAreaChanged;
    static Event<ScreenOrientation> orientationChanged;
    static Event<int, int> resolutionChanged;
    // Canvas sizes and layouts made current now (the headless screen calls it before a picture).
    static void RefreshLayout();

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnEndOfFrame() override;
    // Layouts are made current by any frame that runs; a frame can be skipped unless input waits
    // for it or the screen changed.
    void BoundDue(DueBounds& bounds) const override;

private:
    void PollScreen();
    void Reset();
    Rect m_SafeArea{};
    ScreenOrientation m_Orientation{};
    int m_Width = 0;
    int m_Height = 0;
    bool m_Polled = false;  // the first poll records the values without raising events
};

}  // namespace engine
