// The missions of timed activity 01 that battles report to.
#pragma once

#include <vector>

#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class BattleUnit;

class TA01MissionPage {
public:
    // Counts one kill for each unit of `team` whose member is a target member of the activity, while
    // it runs. The activity's own rules come with its page; until then no kill is counted.
    static void RecordMonsterKilled(const std::vector<BattleUnit*>& team);
    // Turns the counted kills into mission progress and clears the counts; nothing is counted
    // before the activity's rules come with its page.
    static void ApplyMonsterKilled();
    // Fire and forget; the report comes with the activity's mission page.
    static void ModifyMission(TA01MissionType type, const std::vector<int>& values);
};

}  // namespace game
