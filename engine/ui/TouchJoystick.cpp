/*
 * Turns pointer events on a view into a joystick deflection. SetGestureView adds a component to
 * the view that forwards press, drag and release to Begin, Move and End. Those three report
 * through SetDeflection, which raises deflectionChanged.
 */
#include "engine/ui/TouchJoystick.hpp"

namespace engine {

void TouchJoystick::SetGestureView(GameObject* view) {
    if (m_View.Get() == view) return;
    if (GameObject* old = m_View.Get())
        for (auto* gesture : old->GetComponents<TouchJoystickGesture>())
            if (gesture->joystick.Get() == this) Object::Destroy(gesture);
    // Ends a drag begun on the old view, so the stick returns to zero before the view changes.
    End();
    m_View = view;
    if (view) view->AddComponent<TouchJoystickGesture>()->joystick = this;
}

void TouchJoystick::Begin(Vector2 screenPoint) {
    if (!IsActiveAndEnabled()) return;
    m_Dragging = true;
    m_Start = screenPoint;
    SetDeflection({});
}

void TouchJoystick::Move(Vector2 screenPoint) {
    if (!m_Dragging) return;
    Vector2 d = (screenPoint - m_Start) * (1 / m_Radius);
    float length = d.Magnitude();
    // With radius 100, a drag of (150, 0) gives (1.5, 0) and is shortened here to (1, 0).
    if (length > 1) d = d * (1 / length);
    SetDeflection(d);
}

void TouchJoystick::End() {
    m_Dragging = false;
    SetDeflection({});
}

void TouchJoystick::SetDeflection(Vector2 d) {
    if (d == m_Deflection) return;
    m_Deflection = d;
    deflectionChanged.Invoke(d);
}

void TouchJoystickGesture::OnPointerDown(PointerEventData& e) {
    if (joystick) joystick->Begin(e.position);
}

void TouchJoystickGesture::OnPointerUp(PointerEventData&) {
    if (joystick) joystick->End();
}

void TouchJoystickGesture::OnDrag(PointerEventData& e) {
    if (joystick) joystick->Move(e.position);
}

}  // namespace engine
