// The missions of event TA04 that battles report to.
#pragma once

namespace game {

enum class TA04MissionType : int { 异元入侵 = 0 };

class TA04MissionPage {
public:
    // Fire and forget; the report comes with the event's mission page.
    static void ModifyMission(TA04MissionType type, int value);
};

}  // namespace game
