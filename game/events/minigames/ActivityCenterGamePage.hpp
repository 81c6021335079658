// The activity centre's game page; here the time limit of the game being played.
#pragma once

namespace game {

class ActivityCenterGamePage {
public:
    static inline float limitedSeconds = 60;
};

}  // namespace game
