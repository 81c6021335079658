// An on/off switch drawn with a slider, and a component that re-raises a toggle's state inverted.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class Switch : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float SLIDE_SECONDS = 0.25f;

    bool isOn() const { return m_IsOn; }
    // Slides the knob and raises onValueChanged at once; nothing for the current state.
    void SetIsOn(bool on);
    engine::Event<bool>& onValueChanged() { return m_OnValueChanged; }
    void ToggleValue() { SetIsOn(!m_IsOn); }
    void OnPointerClick(engine::PointerEventData&) override { ToggleValue(); }

    // Content: the initial state, which the slider's value must match.
    bool m_IsOn = false;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Slider> m_Slider;
    engine::Event<bool> m_OnValueChanged;
};

class ReverseToggleEvent : public engine::Component {
public:
    engine::Event<bool> onValueChangedReverse;  // wired in the content

protected:
    // Raised once with the inverse of the current state when the content is complete, then on every change.
    void Start() override;

private:
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Subscription m_Listener;
};

}  // namespace game
