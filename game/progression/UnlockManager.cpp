#include "game/progression/UnlockManager.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"UnlockManager", &UnlockManager::Reset};
}

bool UnlockManager::CheckIsLocked(UnlockType unlockType) {
    auto it = rules.find(unlockType);
    if (it == rules.end()) return false;
    if (!GameData::current) return true;
    const auto [chapter, level] = it->second;
    const GameData& data = *GameData::current;
    // The stored progress is the level being played, so the rule's level is finished once it is passed.
    return std::pair{data.currentChapter, data.currentLevel} <= std::pair{chapter, level};
}

std::string UnlockManager::GetUnlockDescription(UnlockType unlockType) {
    auto it = rules.find(unlockType);
    if (it == rules.end()) return {};
    std::string text = StringExtensions::Translate("通关X-X解锁");
    for (int part : {it->second.first, it->second.second}) {
        const auto x = text.find('X');
        if (x == std::string::npos) break;
        text.replace(x, 1, std::to_string(part));
    }
    return text;
}

}  // namespace game
