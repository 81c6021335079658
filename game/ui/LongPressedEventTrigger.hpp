// Tells a short tap from a long press: the press timer counts scaled time, so at time scale 0 a long
// press never fires.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"

namespace game {

class LongPressedEventTrigger : public engine::Component,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler,
                                public engine::IPointerExitHandler,
                                public engine::IPointerClickHandler {
public:
    engine::Event<>& onShortPressed() { return m_OnShortPressed; }
    engine::Event<>& onLongPressed() { return m_OnLongPressed; }
    // After a long press: raised on release and on the finger leaving, until the next press.
    engine::Event<>& onLongPressCanceled() { return m_OnLongPressCanceled; }
    void ResetTimer();
    bool IsPressing() const { return m_StartPressed; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    float longPressedDuration = 1;  // seconds of scaled time

protected:
    void Update() override;
    void OnEnable() override { ResetTimer(); }
    void OnDisable() override { ResetTimer(); }

private:
    void Released();

    engine::Event<> m_OnShortPressed;
    engine::Event<> m_OnLongPressed;
    engine::Event<> m_OnLongPressCanceled;
    bool m_StartPressed = false;
    float m_PressedTimer = 0;
    bool m_IsLongPressTriggered = false;
};

}  // namespace game
