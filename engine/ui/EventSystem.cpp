/*
 * Turns the moves, presses and releases of one pointer into handler calls on the objects hit, and
 * keeps track of the selected object. The state is one static EventState shared by the public
 * calls. PointerDown chooses the objects for press and drag, PointerMove updates hover and drag
 * while the pointer is down, and PointerUp sends up, then click or drop, then end of drag, before
 * it clears them. Handlers run between these steps and may destroy objects, which is why objects
 * are held through Ref and read again.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/detail/Raycast.hpp"

namespace engine {

// An overlay hit with order 0 comes before a camera hit with order 50. The sort is stable, so full
// ties keep the order in which they were found.
void SortRaycastResults(std::vector<RaycastResult>& results) {
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

namespace {
struct EventState {
    Ref<GameObject> selected;
    bool selecting = false;
    PointerEventData pointer;
    bool down = false;
    Ref<GameObject> lastPress;
    Ref<GameObject> pressHit;  // what the last press hit
};
// Built on first use, so it is ready whatever the order in which the program's static objects are
// initialised.
EventState& ES() {
    static EventState s;
    return s;
}
constexpr float DOUBLE_CLICK_SECONDS = 0.3f;

RaycastResult FirstHit(Vector2 p) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(p, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// Gives the deepest object found on both parent chains, which may be `a` or `b` itself, or null
// when the two share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

// Sends exits from the old object upwards, then enters from the new one upwards, both stopping
// below their common ancestor. Moving from one child of a panel to another therefore exits the
// first and enters the second, while the panel gets neither. A null target exits everything
// hovered.
void HandleExitAndEnter(PointerEventData& e, GameObject* target) {
    Ref<GameObject> enter(target);
    if (!target || !e.pointerEnter) {
        for (auto& h : e.hovered)
            if (h)
                ExecuteEvents::Execute<IPointerExitHandler>(h.Get(),
                                                            [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        e.hovered.clear();
        if (!enter) {
            e.pointerEnter = nullptr;
            return;
        }
    }
    // Read from the Ref, not from `target`, because the exit handlers above may have destroyed it.
    GameObject* newEnter = enter.Get();
    if (e.pointerEnter == newEnter) return;
    // The chains are taken before any handler runs: a handler may destroy or move what it is on.
    GameObject* root = CommonRoot(e.pointerEnter.Get(), newEnter);
    auto chain = [root](GameObject* from) {
        std::vector<Ref<GameObject>> out;
        for (GameObject* g = from; g && g != root; g = g->Parent()) out.emplace_back(g);
        return out;
    };
    auto exits = chain(e.pointerEnter.Get()), enters = chain(newEnter);
    for (auto& g : exits) {
        if (g)
            ExecuteEvents::Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        // Entries whose objects are gone are dropped along with the one just exited.
        std::erase_if(e.hovered, [&](const Ref<GameObject>& r) { return !r || r == g; });
    }
    e.pointerEnter = enter;
    for (auto& g : enters) {
        if (!g) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(g.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        if (g) e.hovered.push_back(g);
    }
}

void ProcessDrag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    // With a threshold of 10, a press at (0, 0) moved to (6, 8) is exactly 10 away and starts the
    // drag.
    if (!e.dragging &&
        (!e.useDragThreshold || Vector2::Distance(e.pressPosition, e.position) >= EventSystem::DragThreshold())) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    if (!e.dragging) return;
    // Once dragging, the press is no longer a click.
    if (e.pointerPress && e.pointerPress != drag) {
        // A pressed object other than the dragged one, such as a button inside a scrolling list,
        // gets its up event now, since the release will no longer find it in pointerPress.
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    e.eligibleForClick = false;
    // Read again, as the handlers above may have destroyed the dragged object.
    if (e.pointerDrag) ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}
}  // namespace

GameObject* EventSystem::CurrentSelectedGameObject() { return ES().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    auto& s = ES();
    if (s.selecting) return;  // a select or deselect handler asked for another change
    if (s.selected == go) return;
    s.selecting = true;
    if (GameObject* old = s.selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Changed between the two events: a deselect handler still sees the old selection, a select
    // handler already sees the new one.
    s.selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    s.selecting = false;
}

bool EventSystem::AlreadySelecting() { return ES().selecting; }
Vector2 EventSystem::PointerPosition() { return ES().pointer.position; }

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    UISystem::Ensure();
    // Root rectangles are brought up to date first, so the hit test does not work on an outdated
    // layout.
    Canvas::UpdateAllRootRects();
    results.clear();
    detail::RaycastGraphics(screenPoint, nullptr, results);
}

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(ES().pointer.position); }
bool EventSystem::IsPointerOverUI(Vector2 p) { return FirstHit(p).IsValid(); }
GameObject* EventSystem::ObjectUnderPointer(Vector2 p) { return FirstHit(p).gameObject; }

void EventSystem::PointerMove(Vector2 p) {
    auto& e = ES().pointer;
    e.delta = p - e.position;
    e.position = p;
    Input::SimulateMouseMove(p);
    if (ES().down) Input::SimulateTouch(0, TouchPhase::Moved, p);
    e.pointerCurrentRaycast = FirstHit(p);
    // Like a finger, the pointer hovers and drags only while it is down; otherwise just the
    // position, the raycast and Input change.
    if (ES().down) {
        HandleExitAndEnter(e, e.pointerCurrentRaycast.gameObject);
        ProcessDrag(e);
    }
}

void EventSystem::PointerDown(Vector2 p) {
    auto& s = ES();
    // A second press without a release first ends the old one where the pointer was last, so its
    // handlers still get their up event.
    if (s.down) PointerUp(s.pointer.position);
    auto& e = s.pointer;
    e.pointerId = 0;
    e.delta = p - e.position;
    e.position = p;
    e.pressPosition = p;
    e.eligibleForClick = true;
    e.used = false;
    e.dragging = false;
    e.pointerCurrentRaycast = FirstHit(p);
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    s.down = true;
    Input::SimulateTouch(0, TouchPhase::Began, p);
    Input::SimulateMouseButton(0, true, p);

    // Handlers may destroy what was hit, so it is read again after each of them.
    s.pressHit = e.pointerCurrentRaycast.gameObject;
    HandleExitAndEnter(e, s.pressHit.Get());
    // A press outside the selected object clears the selection. This comes before the down
    // handler, so a selection made there stays.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(s.pressHit.Get()) != s.selected.Get())
        SetSelectedGameObject(nullptr);

    Ref<GameObject> pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(s.pressHit.Get());
    if (pressed)
        ExecuteEvents::Execute<IPointerDownHandler>(pressed.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    GameObject* over = s.pressHit.Get();
    // An object that handles only clicks still counts as pressed, which PointerUp needs to send it
    // the click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = static_cast<float>(Time::UnscaledTime());
    // Time runs from press to press on the same object: presses at 1.0, 1.2 and 1.6 seconds count
    // 1, 2 and 1.
    if (pressed && pressed == s.lastPress && now - e.clickTime < DOUBLE_CLICK_SECONDS) ++e.clickCount;
    else e.clickCount = 1;
    e.clickTime = now;
    s.lastPress = pressed;
    e.pointerPress = pressed;
    e.rawPointerPress = over;
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (e.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            e.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::PointerUp(Vector2 p) {
    auto& s = ES();
    if (!s.down) return;
    auto& e = s.pointer;
    // A release at another point is first played as a move, so hover and drag reach the final
    // position. `down` must still be true here, or PointerMove would skip both.
    if (!(p == e.position)) PointerMove(p);
    e.pointerCurrentRaycast = FirstHit(p);
    s.down = false;
    Input::SimulateTouch(0, TouchPhase::Ended, p);
    Input::SimulateMouseButton(0, false, p);

    Ref<GameObject> over = e.pointerCurrentRaycast.gameObject;
    if (e.pointerPress)
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    // The click handler found under the release must be the object pressed, so sliding off a
    // button cancels its click. A drag has cleared eligibleForClick and goes on to the drop
    // instead.
    if (e.pointerPress && e.pointerPress == clickHandler && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    else if (e.pointerDrag && e.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.Get(), [&](IDropHandler& h) { h.OnDrop(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    // End of drag follows the drop, and both run while `dragging` and `pointerDrag` are still set.
    if (e.pointerDrag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag = nullptr;
    // A finger leaves the screen: nothing stays hovered.
    HandleExitAndEnter(e, nullptr);
}

bool EventSystem::IsPointerDown() { return ES().down; }
GameObject* EventSystem::PressedObject() { return ES().pointer.pointerPress.Get(); }

GameObject* EventSystem::Tap(Vector2 p) {
    PointerDown(p);
    // Copied before the release, because a click handler may itself start a press and overwrite
    // pressHit.
    Ref<GameObject> keep = ES().pressHit;
    PointerUp(p);
    return keep.Get();
}

// Drops the press, hover and selection without sending up, exit or deselect events.
void EventSystem::Reset() { ES() = EventState{}; }

namespace {
const ResetHook s_EventSystemReset{"EventSystem", &EventSystem::Reset};
}

}  // namespace engine
