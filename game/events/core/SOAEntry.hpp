// The main view's entry of the server-opening activity.
#pragma once

#include "game/events/core/EventEntry.hpp"

namespace game {

class SOAEntry : public EventEntryOf<SOAEntry> {
public:
    static constexpr Traits TRAITS{"soa", LabelStyle::MonthDayTranslated, true, true};
    static constexpr int BT_RECHARGE_PAGE_DAYS = 7;     // days from the start with the rebate tab
    static constexpr int BT_RECHARGE_STATE_1_DAYS = 3;  // days from the start in the first rebate half

    // The chosen server opened at another instant than the activity's start.
    static bool isLegacyServer();

protected:
    bool CheckPanelRedDot() const override;
    // Its dots may stay lit in the grace day.
    bool DotsNeedProgress() const override { return false; }
    engine::Task<void> OpenPanelAsync() override;
    void AfterRefresh() override;
};

}  // namespace game
