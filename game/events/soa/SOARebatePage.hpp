// The rebate page of the server-opening activity; here only when its tab shows.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace game {

class SOARebatePage : public UIPageBase {
public:
    // Now is before the activity's start plus SOAEntry::BT_RECHARGE_PAGE_DAYS days.
    static bool isInProgress();
};

}  // namespace game
