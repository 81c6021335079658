// The panel of event TA03: sign-in, missions and store tabs and the count of the event's currency.
#pragma once

#include "game/events/core/EventCurrencyPanel.hpp"

namespace game {

class TA03Panel : public EventCurrencyPanel {
public:
    static constexpr int BOTTLE_FOG_ID = 409037;  // the event's currency

    TA03Panel() : EventCurrencyPanel(BOTTLE_FOG_ID) {}
    // The red dot of the whole event: its sign-in or mission page.
    static bool CheckRedDot();
    // The store's dot is always off.
    void RefreshRedDot() override;

protected:
    void OnAwake() override;

private:
    engine::Ref<RedDot> m_SignInRedDot;
    engine::Ref<RedDot> m_MissionRedDot;
    engine::Ref<RedDot> m_StoreRedDot;
};

}  // namespace game
