/*
 * Gives a special event its translated texts and decides from the player's progress whether it is
 * open.
 */
#include "game/events/special/SpecialEventConfig.hpp"

#include "game/data/GameData.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

std::string SpecialEventConfig::GetName() const {
    return StringExtensions::Translate("雪狐行动", {}, std::to_string(eventId));
}

std::string SpecialEventConfig::GetDescription() const {
    // The id is part of the key: event 1 looks up "雪狐行动1描述".
    return StringExtensions::Translate("雪狐行动" + std::to_string(eventId) + "描述");
}

// The level counts only within the same chapter. For 3-5, progress 4-1 opens it, while 2-9 and 3-4
// do not.
bool SpecialEventConfig::IsLocked(int chapter, int level, int topChapterWithTimeline, int topLevel) {
    if (topChapterWithTimeline != chapter) return topChapterWithTimeline < chapter;
    return topLevel < level;
}

bool SpecialEventConfig::isLocked() const {
    const GameData* data = GameData::current.get();
    if (!data) return true;
    return IsLocked(unlockedChapter, unlockedLevel, data->topChapterWithTimeline(), data->topLevel);
}

std::string SpecialEventConfig::GetLockedInfo() const {
    return StringExtensions::TranslateFormat("通关X-X解锁", unlockedChapter, unlockedLevel);
}

}  // namespace game
