// The event system: pointer events routed to the element hit, handler interfaces that components
// implement, the selected element, the raycast over all canvases and IsPointerOverUI.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    const GraphicRaycaster* module = nullptr;
    Vector2 screenPosition;
    bool overlay = false;  // overlay canvases draw over camera and world canvases
    int sortingOrder = 0;  // of the canvas the graphic sorts with
    int depth = 0;         // draw order in the hierarchy; higher draws later, on top
    bool IsValid() const { return gameObject != nullptr; }
};

// Sorts hits front first: overlay before others, then sorting order, then draw order.
void SortRaycastResults(std::vector<RaycastResult>& results);

struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    bool used = false;
    void Use() { used = true; }
};

// Handler interfaces; the event goes to the first object up the hierarchy that has a handler.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit() = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel() = 0;
};

namespace ExecuteEvents {
// Enabled components of `go` that implement H.
template <class H>
std::vector<H*> HandlersOn(GameObject* go);
template <class H>
bool CanHandle(GameObject* go) {
    return go && go->ActiveInHierarchy() && !HandlersOn<H>(go).empty();
}
// The first object from `go` upwards with a handler of H; nothing when none.
template <class H>
GameObject* GetEventHandler(GameObject* go);
// Calls `fn` on every handler of H on `go`; true when there was one.
template <class H>
bool Execute(GameObject* go, const std::function<void(H&)>& fn);
// Execute on the first object up the hierarchy that handles H; returns that object.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn);
}  // namespace ExecuteEvents

// One pointer (finger 0 / left mouse button) and the selection. Static: there is one per process.
class EventSystem {
public:
    static GameObject* CurrentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    static bool AlreadySelecting();
    static Vector2 PointerPosition();
    static float DragThreshold() { return 10; }
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Is the pointer (or `screenPoint`) over any raycast target of a canvas?
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(Vector2 screenPoint);
    static GameObject* ObjectUnderPointer(Vector2 screenPoint);

    // Synthetic pointer: each call acts at once and feeds Input for the frame that sees it.
    static void PointerMove(Vector2 screenPoint);
    static void PointerDown(Vector2 screenPoint);
    static void PointerUp(Vector2 screenPoint);
    static bool IsPointerDown();
    // The object that took the last press (its down handler or click handler).
    static GameObject* PressedObject();
    // Press and release at one point: down, up and click on what is hit; returns the hit object.
    static GameObject* Tap(Vector2 screenPoint);

    static void Reset();
};

// ---- templates ----

template <class H>
std::vector<H*> ExecuteEvents::HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go) return out;
    for (auto* c : go->GetComponents<Component>())
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c)) out.push_back(h);
    return out;
}

template <class H>
GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->Parent())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

template <class H>
bool ExecuteEvents::Execute(GameObject* go, const std::function<void(H&)>& fn) {
    Ref<GameObject> keep(go);
    auto handlers = HandlersOn<H>(go);
    std::vector<Ref<Component>> refs;
    for (auto* h : handlers) refs.emplace_back(dynamic_cast<Component*>(h));
    for (std::size_t i = 0; i < handlers.size(); ++i)
        if (refs[i] && keep) fn(*handlers[i]);
    return !handlers.empty();
}

template <class H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace engine
