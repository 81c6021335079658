/*
 * Keeps an on/off state that a click flips and a slider shows, and separately passes on a toggle's
 * state inverted.
 */
#include "game/ui/Switch.hpp"

#include "engine/tween/Tween.hpp"

namespace game {

void Switch::Awake() {
    m_Slider = GetComponent<engine::Slider>();
    if (!m_Slider) return;
    // Only the switch's own click moves the knob.
    m_Slider->SetTransition(engine::Selectable::Transition::None);
    m_Slider->SetInteractable(false);
    // The range matches the 0 and 1 that SetIsOn slides to.
    m_Slider->SetMinValue(0);
    m_Slider->SetMaxValue(1);
}

void Switch::SetIsOn(bool on) {
    if (on == m_IsOn) return;
    // Stored before the event is raised, so listeners that read isOn see the new state.
    m_IsOn = on;
    if (engine::Slider* slider = m_Slider.Get()) {
        // Stops a slide still running, so two quick clicks do not pull the knob both ways.
        engine::Tweens::Kill(slider);
        engine::Tweens::Value(slider, on ? 1.0f : 0.0f, SLIDE_SECONDS).SetClock(engine::TimeKind::Unscaled);
    }
    m_OnValueChanged.Invoke(on);
}

void ReverseToggleEvent::Start() {
    m_Toggle = GetComponent<engine::Toggle>();
    if (!m_Toggle) return;
    onValueChangedReverse.Invoke(!m_Toggle->IsOn());
    m_Listener = m_Toggle->onValueChanged.AddListener([this](bool on) { onValueChangedReverse.Invoke(!on); });
}

}  // namespace game
