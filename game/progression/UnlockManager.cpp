/*
 * Finds a feature's rule in one shared list and compares it with the player's top chapter and
 * level. The lock test and the description both stop at the first rule of the type, so they speak
 * of the same one. After Reset the list is empty and no type is locked.
 */
#include "game/progression/UnlockManager.hpp"

#include <tuple>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
std::vector<UnlockRule> s_Rules;
const engine::ResetHook s_Reset{"UnlockManager", &UnlockManager::Reset};
}  // namespace

std::vector<UnlockRule>& UnlockManager::rules() { return s_Rules; }

void UnlockManager::Reset() { s_Rules.clear(); }

bool UnlockManager::CheckIsLocked(UnlockType type) {
    for (const UnlockRule& rule : s_Rules) {
        if (rule.unlockType != type) continue;
        const GameData* data = GameData::current.get();
        // Without game data a type that has a rule stays locked. With data the chapter counts
        // first: for rule 3-5, a top level of 3-4 is locked, while 3-5 and 4-1 are not.
        if (!data) return true;
        // Finished: the top level reached is at or past the rule's level.
        return std::tie(data->topChapter, data->topLevel) < std::tie(rule.chapter, rule.level);
    }
    return false;
}

std::string UnlockManager::GetUnlockDescription(UnlockType type) {
    for (const UnlockRule& rule : s_Rules) {
        if (rule.unlockType != type) continue;
        std::string text = StringExtensions::Translate("通关X-X解锁");
        for (int part : {rule.chapter, rule.level}) {
            // Each pass fills the first X left: for 3-5 the text becomes "通关3-X解锁", then
            // "通关3-5解锁". A translation with fewer X ends the loop early.
            const auto x = text.find('X');
            if (x == std::string::npos) break;
            text.replace(x, 1, std::to_string(part));
        }
        return text;
    }
    return {};
}

}  // namespace game
