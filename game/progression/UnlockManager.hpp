// Feature locks: a feature unlocks once the chapter level its rule names is finished.
#pragma once

#include <string>
#include <vector>

namespace game {

enum class UnlockType : int { 强制引导结束 = 1, 二倍速 = 6, 连续战斗 = 8, 三倍速 = 25 };

struct UnlockRule {
    UnlockType unlockType{};
    int chapter = 0;
    int level = 0;
};

class UnlockManager {
public:
    // True while the first rule of the type names a chapter level the player has not finished; a
    // type without rule is unlocked.
    static bool CheckIsLocked(UnlockType type);
    // "通关X-X解锁" translated and filled with the rule's chapter and level; empty without a rule.
    static std::string GetUnlockDescription(UnlockType type);
    // The rules, first match per type wins.
    static std::vector<UnlockRule>& rules();
    static void Reset();
};

}  // namespace game
