// The friend list page of the friend panel; what other features read of it.
#pragma once

#include "game/ui/UIPageBase.hpp"

namespace game {

class FriendListPage : public UIPageBase {
public:
    // The friendship points that friendship hires spend.
    static constexpr int FRIENDSHIP_POINT_ID = 409038;
    // The friendship points a player may receive a day.
    static constexpr int DAILY_RECEIVE_FP_COUNT = 20;
};

}  // namespace game
