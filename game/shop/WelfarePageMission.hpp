// The commander (welfare) missions: features count their progress here.
#pragma once

#include <vector>

namespace game {

enum class CommanderMissionType : int { 联合训练 = 2, 时空风暴 = 4, 战线推进 = 14 };

class WelfarePageMission {
public:
    // Fire and forget; the progress upload comes with the welfare missions.
    static void ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args = {});
};

}  // namespace game
