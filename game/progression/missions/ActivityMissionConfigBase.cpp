/*
 * Decides from the current player's top chapter and level whether a mission row is locked, and
 * words its unlock hint.
 */
#include "game/progression/missions/ActivityMissionConfigBase.hpp"

#include "game/data/GameData.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

bool ActivityMissionConfigBase::isLocked() const {
    if (!GameData::current) return false;
    const GameData& data = *GameData::current;
    const int top = data.topChapterWithTimeline();
    // With 3-5 required, 3-4 is still locked, while 3-5 and 4-1 are open.
    return top < unlockedChapter || (top == unlockedChapter && data.topLevel < unlockedLevel);
}

std::string ActivityMissionConfigBase::GetLockedInfo() const {
    return StringExtensions::TranslateFormat("通关X-X解锁", unlockedChapter, unlockedLevel);
}

}  // namespace game
