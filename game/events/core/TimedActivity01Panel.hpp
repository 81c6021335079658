// The panel of timed activity 01: sign-in, missions, boss and store tabs, and the count of the
// activity's currency. A battle of the activity switches it off while it runs.
#pragma once

#include "game/events/core/EventCurrencyPanel.hpp"

namespace game {

class TimedActivity01Panel : public EventCurrencyPanel {
public:
    static constexpr int HELP_POINT = 409018;  // the activity's currency
    static constexpr int FLORAL_LEAF_BADGE = 409019;

    TimedActivity01Panel() : EventCurrencyPanel(HELP_POINT) {}
    // The red dot of the whole event: its sign-in or mission page.
    static bool CheckRedDot();
    void RefreshRedDot() override;

protected:
    void OnAwake() override;

private:
    engine::Ref<RedDot> m_SignInRedDot;
    engine::Ref<RedDot> m_MissionRedDot;
};

}  // namespace game
