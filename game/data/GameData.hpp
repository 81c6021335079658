// The player's stored game state; for now only the values the battle reads and writes.
#pragma once

namespace game {

class GameData {
public:
    static inline int currentChapter = 1;
    static inline int battleSpeed = 1;            // stored battle speed, 1 to 3
    static inline int speedEngineRemainTime = 0;  // seconds of speed engine left

    static void Reset();
};

}  // namespace game
