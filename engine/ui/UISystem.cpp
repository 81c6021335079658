/*
 * Runs the interface's per-frame work through one shared instance that Ensure registers with the
 * engine. Update polls the screen and raises change events, late update refreshes canvases and
 * layouts, and the end of the frame closes the input. BoundDue compares the same stored screen
 * values as PollScreen to tell whether a frame must run.
 */
#include "engine/ui/UISystem.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/detail/ComponentKind.hpp"

namespace engine {

Event<Rect> UISystem::safeAreaChanged;
Event<ScreenOrientation> UISystem::orientationChanged;
Event<int, int> UISystem::resolutionChanged;

namespace {
UISystem& Instance() {
    static UISystem s;
    return s;
}
}  // namespace

void UISystem::Ensure() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::AddSystem(&Instance());
    ResetRegistry::Add("UI", [] { Instance().Reset(); });
}

void UISystem::RefreshLayout() { detail::RefreshCanvasesAndLayouts(); }

void UISystem::OnUpdate() { PollScreen(); }

void UISystem::OnLateUpdate() { RefreshLayout(); }

void UISystem::OnEndOfFrame() { Input::EndFrame(); }

void UISystem::BoundDue(DueBounds& bounds) const {
    // Only compares and stores nothing, so the PollScreen of the frame it asks for still finds the
    // difference. The |= keeps a request already present in bounds.
    bounds.everyFrame |= !m_Polled || Input::HasPendingEvents() || Screen::SafeArea() != m_SafeArea ||
                         Screen::Orientation() != m_Orientation || Screen::Width() != m_Width ||
                         Screen::Height() != m_Height;
}

void UISystem::Reset() {
    Input::Reset();
    EventSystem::Reset();
    TouchScreenKeyboard::Reset();
    safeAreaChanged.RemoveAllListeners();
    orientationChanged.RemoveAllListeners();
    resolutionChanged.RemoveAllListeners();
    // Makes the next poll record the screen silently again, and makes BoundDue ask for the frame
    // that does so.
    m_Polled = false;
}

void UISystem::PollScreen() {
    Rect safe = Screen::SafeArea();
    ScreenOrientation orientation = Screen::Orientation();
    int w = Screen::Width(), h = Screen::Height();
    bool first = !m_Polled;
    m_Polled = true;
    bool sizeChanged = w != m_Width || h != m_Height;
    bool safeChanged = !(safe == m_SafeArea);
    bool orientationDiffers = orientation != m_Orientation;
    m_Width = w;
    m_Height = h;
    m_SafeArea = safe;
    m_Orientation = orientation;
    // Without this return the first poll would report the change from the initial 0 x 0 as a new
    // resolution.
    if (first) return;
    if (sizeChanged) resolutionChanged.Invoke(w, h);
    if (orientationDiffers) orientationChanged.Invoke(orientation);
    if (safeChanged) safeAreaChanged.Invoke(safe);
}

}  // namespace engine
