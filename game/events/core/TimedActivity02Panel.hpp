// The panel of timed activity 02: sign-in, missions, bonfire boss and store tabs, the leaderboard,
// team and batch-add sub-panels, and the count of the activity's currency. A battle of the activity
// switches it off while it runs.
#pragma once

#include "game/events/core/EventCurrencyPanel.hpp"

namespace game {

class TimedActivity02Panel : public EventCurrencyPanel {
public:
    static constexpr int ROSE_ID = 409020;
    static constexpr int ICE_BLOCK_ID = 409021;  // the activity's currency
    static constexpr int WOOD_ID = 409022;       // the bonfire's fuel

    TimedActivity02Panel() : EventCurrencyPanel(ICE_BLOCK_ID) {}
    // The red dot of the whole event: its sign-in, mission or boss page.
    static bool CheckRedDot();
    void RefreshRedDot() override;

protected:
    void OnAwake() override;

private:
    engine::Ref<RedDot> m_SignInRedDot;
    engine::Ref<RedDot> m_MissionRedDot;
    engine::Ref<RedDot> m_BossRedDot;
};

}  // namespace game
