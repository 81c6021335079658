// The activity centre's panel: the game of the period.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class ActivityCenterPanel : public UIPanelBase {
public:
    // The game being played: 0 装备天降, 1 可乐收集, 2 物资争夺 (the driving game runs 1 and 2).
    static inline int gameType = 1;
    // Per centre store row (1-based index − 1), the alternative of its goods the backend chose for
    // the period; empty until the centre's data arrives.
    static inline std::vector<int> storeIndexs;
    // The activity centre's game type and store indexes.
    static engine::Task<void> FetchGameTypeAsync();
    // The challenge counts are not kept here yet, so nothing lights the dot.
    static bool CheckRedDot() { return false; }
    // Ends one challenge with its score: reported and rewarded (here only kept as the last score).
    static void FinishChallenge(int point);
    static inline int lastFinishedPoint = -1;
};

}  // namespace game
