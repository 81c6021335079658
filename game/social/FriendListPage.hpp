// The friend list page of the friend panel; what other features read of it.
#pragma once

namespace game {

class FriendListPage {
public:
    // The friendship points that friendship hires spend.
    static constexpr int FRIENDSHIP_POINT_ID = 409038;
};

}  // namespace game
