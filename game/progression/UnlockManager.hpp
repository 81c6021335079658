// Feature unlocks: a feature opens once its chapter and level are finished.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace game {

enum class UnlockType : int { 强制引导结束 = 1, 二倍速 = 6, 三倍速 = 25 };

class UnlockManager {
public:
    // True while the stored progress has not passed the rule's chapter and level; false without a rule.
    static bool CheckIsLocked(UnlockType unlockType);
    // "通关X-X解锁" translated and filled with the rule's chapter and level; empty without a rule.
    static std::string GetUnlockDescription(UnlockType unlockType);

    // The (chapter, level) to finish, per feature.
    static inline std::map<UnlockType, std::pair<int, int>> rules;
    static void Reset() { rules.clear(); }
};

}  // namespace game
