// The platform's touch joystick: follows a drag that starts on its gesture view and reports the
// deflection, a vector of length at most 1, while the finger is down.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

class TouchJoystick : public Component {
public:
    bool IsDragging() const { return m_Dragging; }
    Vector2 Deflection() const { return m_Deflection; }
    // Raised with the deflection whenever it changes.
    Event<Vector2> deflectionChanged;
    // Pixels of drag for a full deflection.
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius > 0 ? radius : 1; }
    // Only drags that start on `view` (and its children) move the stick; null takes none.
    void SetGestureView(GameObject* view);
    GameObject* GestureView() const { return m_View.Get(); }

    // Driven by the gesture view's pointer events.
    void Begin(Vector2 screenPoint);
    void Move(Vector2 screenPoint);
    void End();

protected:
    void OnDisable() override { End(); }

private:
    void SetDeflection(Vector2 d);

    Ref<GameObject> m_View;
    bool m_Dragging = false;
    Vector2 m_Start{};
    Vector2 m_Deflection{};
    float m_Radius = 100;
};

// Placed on the gesture view by SetGestureView: hands its pointer events to the joystick.
class TouchJoystickGesture : public Component,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IInitializePotentialDragHandler,
                             public IDragHandler {
public:
    Ref<TouchJoystick> joystick;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
};

}  // namespace engine
