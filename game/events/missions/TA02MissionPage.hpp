// The missions page of timed activity 02 and the progress sink other features report to. Counters
// change before the report and keep the change after a refusal.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA02MissionPage : public UIPageBase {
public:
    static constexpr std::array<int, 2> targetMemberIds{30008, 91001};

    static const std::vector<std::shared_ptr<TA02MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member); 0 when absent.
    static int GetProgress(const TA02MissionConfig& row, int memberId);
    // Fire and forget. Values: (member id, value) for 队员进阶, (value) otherwise. 累计充值 only
    // counts locally.
    static void ModifyMission(TA02MissionType type, const std::vector<int>& values);
    // The missions tab's dot; the page's own test comes with its cells.
    static bool CheckRedDot() { return false; }

    static inline engine::Event<TA02MissionType> OnMissionStatusChanged;
};

}  // namespace game
