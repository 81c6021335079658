/*
 * Queues synthetic keys, mouse buttons and touches, each stamped with the frame that may see it,
 * and answers the game's queries by matching that stamp with the current frame. The Simulate calls
 * fill one shared state, the queries read it, and EndFrame drops what has had its frame, while
 * held keys and the mouse position last across frames. The on-screen keyboard has a shared state
 * of its own, which points to the keyboard opened last without owning it.
 */
#include "engine/ui/Input.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine {

namespace {
struct KeyEvent {
    std::int64_t frame;
    int code;  // KeyCode value; mouse buttons are Mouse0 + button
    bool down;
};
struct FrameTouch {
    std::int64_t frame;
    Touch touch;
};
struct InputState {
    std::vector<KeyEvent> events;
    std::vector<FrameTouch> touches;
    // Codes that are down now, whatever the frame; EndFrame leaves them, so a key stays held until
    // its up event.
    std::set<int> held;
    Vector2 mouse;
};
InputState& In() {
    static InputState s;
    return s;
}
// The frame that will see input given now.
std::int64_t TargetFrame() {
    UISystem::Ensure();
    // With the count at 41 between frames, input is stamped 42; given while frame 42 runs, it is
    // stamped 42 as well.
    return Engine::InFrame() ? Time::FrameCount() : Time::FrameCount() + 1;
}

bool HasEvent(int code, bool down) {
    auto now = Time::FrameCount();
    for (auto& e : In().events)
        if (e.frame == now && e.code == code && e.down == down) return true;
    return false;
}
void AddKey(int code, bool down, std::int64_t frame) {
    In().events.push_back({frame, code, down});
    if (down) In().held.insert(code);
    else In().held.erase(code);
}
constexpr int MOUSE0 = static_cast<int>(KeyCode::Mouse0);
}  // namespace

bool Input::AnyKey() { return !In().held.empty(); }

bool Input::AnyKeyDown() {
    auto now = Time::FrameCount();
    for (auto& e : In().events)
        if (e.frame == now && e.down) return true;
    return false;
}

bool Input::GetKey(KeyCode key) { return In().held.count(static_cast<int>(key)) > 0; }
bool Input::GetKeyDown(KeyCode key) { return HasEvent(static_cast<int>(key), true); }
bool Input::GetKeyUp(KeyCode key) { return HasEvent(static_cast<int>(key), false); }
bool Input::GetMouseButton(int button) { return In().held.count(MOUSE0 + button) > 0; }
bool Input::GetMouseButtonDown(int button) { return HasEvent(MOUSE0 + button, true); }
bool Input::GetMouseButtonUp(int button) { return HasEvent(MOUSE0 + button, false); }
Vector2 Input::MousePosition() { return In().mouse; }

int Input::TouchCount() {
    auto now = Time::FrameCount();
    return static_cast<int>(
        std::count_if(In().touches.begin(), In().touches.end(), [&](const FrameTouch& t) { return t.frame == now; }));
}

Touch Input::GetTouch(int index) {
    auto now = Time::FrameCount();
    // The index counts down only on touches of this frame, so queued later ones are passed over. A
    // negative or too large index ends in a default Touch.
    for (auto& t : In().touches)
        if (t.frame == now && index-- == 0) return t.touch;
    return {};
}

void Input::SimulateKeyDown(KeyCode key) { AddKey(static_cast<int>(key), true, TargetFrame()); }
void Input::SimulateKeyUp(KeyCode key) { AddKey(static_cast<int>(key), false, TargetFrame()); }

void Input::SimulateKeyPress(KeyCode key) {
    auto frame = TargetFrame();
    In().events.push_back({frame, static_cast<int>(key), true});
    // EndFrame removes stamps up to the current frame, so this later one outlives the down event
    // and is seen a frame after it.
    In().events.push_back({frame + 1, static_cast<int>(key), false});
}

void Input::SimulateTouch(int fingerId, TouchPhase phase, Vector2 position) {
    auto frame = TargetFrame();
    auto& touches = In().touches;
    for (auto it = touches.rbegin(); it != touches.rend(); ++it) {
        if (it->touch.fingerId != fingerId || it->frame < frame) continue;
        // A touch that began this frame reports its end the next frame, as a real finger would.
        if (it->touch.phase == TouchPhase::Began && (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)) {
            frame = it->frame + 1;
            break;
        }
        if (it->frame == frame) {
            // One finger has one entry per frame, so further moves are merged into it. A touch
            // that began at x 10 and moves to 15 in that frame stays Began, with position 15 and
            // delta 5.
            it->touch.deltaPosition = it->touch.deltaPosition + (position - it->touch.position);
            it->touch.position = position;
            if (it->touch.phase != TouchPhase::Began) it->touch.phase = phase;
            return;
        }
    }
    touches.push_back({frame, Touch{fingerId, position, {}, phase, 1}});
}

void Input::SimulateMouseButton(int button, bool down, Vector2 position) {
    In().mouse = position;
    AddKey(MOUSE0 + button, down, TargetFrame());
}

void Input::SimulateMouseMove(Vector2 position) { In().mouse = position; }

void Input::EndFrame() {
    auto now = Time::FrameCount();
    auto& s = In();
    std::erase_if(s.events, [&](const KeyEvent& e) { return e.frame <= now; });
    std::erase_if(s.touches, [&](const FrameTouch& t) { return t.frame <= now; });
}

bool Input::HasPendingEvents() { return !In().events.empty() || !In().touches.empty(); }

void Input::Reset() { In() = InputState{}; }

// ---- TouchScreenKeyboard ----

namespace {
struct KeyboardState {
    // Weak, so the keyboard lives only as long as its holder keeps it; once released it counts as
    // hidden.
    std::weak_ptr<TouchScreenKeyboard> open;
    int shownHeight = -1;  // -1: 40 % of the screen height
    bool hideInput = false;
};
KeyboardState& Kb() {
    static KeyboardState s;
    return s;
}
}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text) {
    // The earlier holder learns from the LostFocus status that its keyboard was taken over.
    if (auto old = Kb().open.lock(); old && old->Active()) old->Close(Status::LostFocus);
    auto kb = std::make_shared<TouchScreenKeyboard>();
    kb->m_Text = std::move(text);
    Kb().open = kb;
    return kb;
}

bool TouchScreenKeyboard::Visible() {
    auto kb = Kb().open.lock();
    return kb && kb->Active();
}

int TouchScreenKeyboard::Height() {
    if (!Visible()) return 0;
    // A shown height of 0 is a real setting, so only negative values take the default: a screen
    // 1080 high gives 432.
    return Kb().shownHeight >= 0 ? Kb().shownHeight : Screen::Height() * 2 / 5;
}

void TouchScreenKeyboard::SetShownHeight(int pixels) { Kb().shownHeight = pixels; }
bool TouchScreenKeyboard::HideInput() { return Kb().hideInput; }
void TouchScreenKeyboard::SetHideInput(bool hide) { Kb().hideInput = hide; }
void TouchScreenKeyboard::Reset() { Kb() = KeyboardState{}; }

void TouchScreenKeyboard::Close(Status status) {
    // The first outcome stays: closing a keyboard that is already Done or Canceled changes
    // nothing.
    if (m_Status == Status::Visible) m_Status = status;
}

}  // namespace engine
