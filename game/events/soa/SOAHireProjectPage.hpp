// The server-opening activity's hire project: missions counted by the members hired.
#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/Event.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

enum class SOAHireMissionType : int { 初见规模 = 0, 势如破竹 = 1, 特殊部队 = 2 };
BOOST_DESCRIBE_ENUM(SOAHireMissionType, 初见规模, 势如破竹, 特殊部队)

class SOAHireProjectPage : public UIPageBase {
public:
    // The tab's dot; its rule comes with the page's missions.
    static bool CheckRedDot() { return false; }
    // Fire-and-forget: adds `value` to the mission's progress; the report to the backend belongs to
    // the activity's own page.
    static void ModifyMission(SOAHireMissionType missionType, int value);
    // Raised with every report.
    static engine::Event<SOAHireMissionType, int> onMissionModified;
};

}  // namespace game
