// The directory of the commander manual: the red dot of the main view's manual entry.
#pragma once

namespace game {

class CommanderManualDirectory {
public:
    static constexpr int MAX_REWARD_CHAPTER = 10;
    // Off while the manual is locked; otherwise on while a chapter reward below the smaller of
    // MAX_REWARD_CHAPTER and the top chapter (across timelines) is not yet received.
    static bool CheckRedDot();
};

}  // namespace game
