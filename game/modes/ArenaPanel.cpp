/*
 * Turns total arena experience into a level by paying for one level after another from
 * START_LEVEL.
 */
#include "game/modes/ArenaPanel.hpp"

#include <algorithm>

#include "game/data/DataBridge.hpp"

namespace game {

// Integer division makes steps: levels 81 to 84 cost 5 each, 85 to 89 cost 6. The result is never
// below 5, so the loop in GetArenaLevel ends.
int ArenaPanel::GetArenaLevelNeedExp(int level) { return std::max(level - START_LEVEL, 0) / 5 + 5; }

int ArenaPanel::GetArenaLevel(int arenaExp) {
    int need = 0;
    int remain = 0;
    return GetArenaLevel(arenaExp, need, remain);
}

// With 27 experience, four levels cost 20 and the fifth 6: level 85, remainExp 1, currentNeedExp
// 6.
int ArenaPanel::GetArenaLevel(int arenaExp, int& currentNeedExp, int& remainExp) {
    int level = START_LEVEL;
    remainExp = arenaExp;
    currentNeedExp = GetArenaLevelNeedExp(level + 1);
    while (remainExp >= currentNeedExp) {
        remainExp -= currentNeedExp;
        ++level;
        currentNeedExp = GetArenaLevelNeedExp(level + 1);
    }
    return level;
}

int ArenaPanel::GetSelfArenaLevel() { return GetArenaLevel(DataBridge::arenaExp.Value()); }

}  // namespace game
