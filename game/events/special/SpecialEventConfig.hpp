// A special event: its number, the chapter and level whose clearance unlocks it, and its texts.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/data/config/IDescriptor.hpp"

namespace game {

struct SpecialEventConfig : IDescriptor {
    int eventId = 0;
    int unlockedChapter = 0;
    int unlockedLevel = 0;

    // The translated "雪狐行动" with the event id appended.
    std::string GetName() const override;
    // The translation of "雪狐行动{id}描述".
    std::string GetDescription() const override;
    // Locked while the player's top chapter (with timeline) is below the unlock chapter, or equal to
    // it with the top level below the unlock level.
    bool isLocked() const;
    // "通关X-X解锁" with the unlock chapter and level.
    std::string GetLockedInfo() const;

    // The lock rule over given progress.
    static bool IsLocked(int unlockedChapter, int unlockedLevel, int topChapterWithTimeline, int topLevel);
};
BOOST_DESCRIBE_STRUCT(SpecialEventConfig, (), (eventId, unlockedChapter, unlockedLevel))

}  // namespace game
