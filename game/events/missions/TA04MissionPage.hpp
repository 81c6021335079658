// The missions page of event TA04 and the progress sinks other features report to. A counter
// changes only after the backend accepted the report.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA04MissionPage : public UIPageBase {
public:
    static const std::vector<std::shared_ptr<TA04MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member), daily by the row; 0 when absent.
    static int GetProgress(const TA04MissionConfig& row, int memberId);
    // Fire and forget; `args` holds the member id for 队员进阶. 累计充值 only counts locally.
    static void ModifyMission(TA04MissionType type, int value, const std::vector<int>& args = {});
    // Sets the member counter of args[0] to `value` after success, without the threshold and
    // current-value tests and without raising the event.
    static void ModifyMissionForcibly(TA04MissionType type, int value, const std::vector<int>& args);
    // The missions tab's dot; the page's own test comes with its cells.
    static bool CheckRedDot() { return false; }

    // Raised after an accepted change of a mission.
    static inline engine::Event<TA04MissionType> OnMissionStatusChanged;
};

}  // namespace game
