// Keys, touches and the mouse as the game reads them this frame, and the on-screen keyboard.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// What went down this frame. Input given between frames (tests, the headless screen) is seen by
// the next frame; input given during a frame is seen for the rest of that frame. Either way it
// lasts exactly one frame.
class Input {
public:
    static bool AnyKey();
    static bool AnyKeyDown();  // a key or a mouse button went down this frame
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool TouchSupported() { return true; }

    // Synthetic input.
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    static void SimulateKeyPress(KeyCode key);  // down this frame, up the next
    static void SimulateTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void SimulateMouseButton(int button, bool down, Vector2 position);
    static void SimulateMouseMove(Vector2 position);

    // Driven by the user-interface frame system.
    static void EndFrame();
    // Key and touch events given for a frame that has not ended yet.
    static bool HasPendingEvents();
    static void Reset();
};

// The on-screen keyboard of the device. One is open at a time; it reports how editing ended.
class TouchScreenKeyboard {
public:
    enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text);
    static bool Visible();
    // Height in pixels while visible, 0 while hidden.
    static int Height();
    // Height the keyboard takes when shown (a fraction of the screen by default).
    static void SetShownHeight(int pixels);
    static bool HideInput();
    static void SetHideInput(bool hide);
    static void Reset();

    Status GetStatus() const { return m_Status; }
    bool Active() const { return m_Status == Status::Visible; }
    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    // Closes the keyboard with the given outcome.
    void Close(Status status);

private:
    Status m_Status = Status::Visible;
    std::string m_Text;
};

}  // namespace engine
