/*
 * Times a press in Update and raises either a long press or, on click, a short one.
 */
#include "game/ui/LongPressedEventTrigger.hpp"

#include "engine/core/Time.hpp"

namespace game {

void LongPressedEventTrigger::ResetTimer() {
    m_StartPressed = false;
    m_PressedTimer = 0;
}

void LongPressedEventTrigger::OnPointerDown(engine::PointerEventData&) {
    m_StartPressed = true;
    m_IsLongPressTriggered = false;
}

void LongPressedEventTrigger::Update() {
    if (!m_StartPressed) return;
    m_PressedTimer += engine::Time::DeltaTime();
    if (m_PressedTimer < longPressedDuration) return;
    // The press ends before the event is raised, so holding on does not fire it again.
    m_StartPressed = false;
    m_PressedTimer = 0;
    m_IsLongPressTriggered = true;
    m_OnLongPressed.Invoke();
}

void LongPressedEventTrigger::Released() {
    // Resetting leaves the triggered flag alone: the next line needs it, and so does a click that
    // follows the release, which must not count as short.
    ResetTimer();
    if (m_IsLongPressTriggered) m_OnLongPressCanceled.Invoke();
}

void LongPressedEventTrigger::OnPointerUp(engine::PointerEventData&) { Released(); }
void LongPressedEventTrigger::OnPointerExit(engine::PointerEventData&) { Released(); }

void LongPressedEventTrigger::OnPointerClick(engine::PointerEventData&) {
    if (!m_IsLongPressTriggered) m_OnShortPressed.Invoke();
}

}  // namespace game
