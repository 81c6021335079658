// The commander (welfare) missions: features count their progress here.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"

namespace game {

enum class CommanderMissionType : int {
    通过关卡 = 0, 极寒区域 = 1, 联合训练 = 2, 特训关卡 = 3, 时空风暴 = 4, 队员升级 = 6, 队员升星 = 7, 装备升级 = 9, 累计招募 = 10,
    时空门升级 = 11, 职业增幅 = 13, 战线推进 = 14, 打造装备 = 8
};

class WelfarePageMission {
public:
    // Fire and forget; the progress upload comes with the welfare missions.
    static void ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args = {});
    // Raised by each report, for whoever follows the progress before the upload is built.
    static engine::Event<CommanderMissionType, int, const std::vector<int>&> onMissionModified;
};

}  // namespace game
