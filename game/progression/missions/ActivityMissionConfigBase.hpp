// Rows of the daily and weekly missions: a mission is named by its index in its table, and gives
// activity points once it is unlocked by a chapter level.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/data/config/MissionConfigBase.hpp"

namespace game {

struct ActivityMissionConfigBase : MissionConfigBase {
    int activityPoint = 0;
    int unlockedChapter = 0;
    int unlockedLevel = 0;

    // Before its level is passed: the top chapter with timelines below the chapter, or at it with a
    // lower top level. Unlocked without a current player.
    bool isLocked() const;
    // "通关X-X解锁" with the chapter and level.
    std::string GetLockedInfo() const;
};
BOOST_DESCRIBE_STRUCT(ActivityMissionConfigBase, (MissionConfigBase), (activityPoint, unlockedChapter, unlockedLevel))

struct DailyMissionConfig : ActivityMissionConfigBase {};
BOOST_DESCRIBE_STRUCT(DailyMissionConfig, (ActivityMissionConfigBase), ())

struct WeeklyMissionConfig : ActivityMissionConfigBase {};
BOOST_DESCRIBE_STRUCT(WeeklyMissionConfig, (ActivityMissionConfigBase), ())

}  // namespace game
