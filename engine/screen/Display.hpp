// The headless display: a text picture of what a player sees now, and the input a player gives
// (tap, type, drag, hold, back, wait). The client's console and the tests use the same calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Console;

// One visible element of the picture.
struct ScreenElement {
    GameObject* object = nullptr;
    std::string path;
    std::string kind;        // text, button, toggle, slider, field, dropdown, scroll, selectable, clickable
    std::string label;       // the texts a player reads on it
    std::string value;       // the state of a control: on/off, a number, a field's text
    bool pressable = false;  // shown (alpha above 0), interactable and taking touches
    bool covered = false;    // a tap at its centre goes to something on top of it
    std::string canvas;      // path of the canvas it is drawn on
    Rect screenRect;
};

struct DisplayResult {
    bool ok = true;
    std::string message;
};

class Display {
public:
    // Every shown canvas back to front, each with its visible elements, then the status lines.
    static std::string Picture();
    // The visible elements back to front (the picture's order).
    static std::vector<ScreenElement> Elements();
    // Names from the root separated by '/'; a name repeated among siblings gets "#2", "#3" ...
    static std::string PathOf(const GameObject* go);
    static GameObject* Resolve(std::string_view path);

    // A tap at the centre of the element with this path, or else of the front-most pressable
    // element with this label (or, failing that, whose label starts with it and a space); it reaches
    // whatever is on top at that point.
    static DisplayResult Tap(std::string_view pathOrLabel);
    static DisplayResult TapAt(Vector2 screenPoint);
    // Taps the field, types the text and, with `submit`, presses the keyboard's Done key.
    static DisplayResult Type(std::string_view pathOrLabel, std::string_view text, bool submit = true);
    static DisplayResult Drag(std::string_view pathOrLabel, Vector2 delta, int steps = 5);
    // Presses, keeps the finger down for `seconds`, releases.
    static DisplayResult Hold(std::string_view pathOrLabel, double seconds);
    // The longest wait or hold (about 116 days); longer ones are refused, so no command keeps the
    // client busy for ever.
    static constexpr double MAX_WAIT_SECONDS = 1e7;
    // With the hand-driven clock a wait or hold fast-forwards (Engine::FastForward) in frames of
    // 1/60 s; a longer one takes longer frames, so that it never covers more than this many.
    static constexpr double MAX_FRAMES_PER_WAIT = 36000;
    // The device's back key: cancels a field being edited and sends Escape.
    static DisplayResult Back();
    // Lets time pass. With the hand-driven clock (tests) outside a frame, it fast-forwards at once;
    // otherwise the display stays busy until the time has passed.
    static DisplayResult Wait(double seconds);
    // A wait or a hold that runs in real time has not finished yet.
    static bool Busy();
    // Ends a real-time wait now (a hold goes on); false when no wait was running.
    static bool InterruptWait();

    // Lines that other systems add to the picture ("audio: ...", "video: ...").
    static void AddStatusProvider(const std::string& name, std::function<std::string()> provider);
    static void RemoveStatusProvider(const std::string& name);
};

// The console commands over the display: screen, tap, type, drag, hold, back, wait, quit.
void RegisterScreenCommands(Console& console);

}  // namespace engine
