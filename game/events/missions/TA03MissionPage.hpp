// The missions page of event TA03 and the progress sink other features report to. A counter
// changes only after the backend accepted the report.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA03MissionPage : public UIPageBase {
public:
    static const std::vector<std::shared_ptr<TA03MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member); 0 when absent.
    static int GetProgress(const TA03MissionConfig& row, int memberId);
    // Fire and forget; `args` holds the member id for 队员进阶. 累计充值 only counts locally.
    static void ModifyMission(TA03MissionType type, int value, const std::vector<int>& args = {});
    // The missions tab's dot; the page's own test comes with its cells.
    static bool CheckRedDot() { return false; }

    // Raised after an accepted change of a mission.
    static inline engine::Event<TA03MissionType> OnMissionStatusChanged;
};

}  // namespace game
