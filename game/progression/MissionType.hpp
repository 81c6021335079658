// The kinds of missions; the values are given by the mission tables.
#pragma once

namespace game {

enum class MissionType : int { 通过指定关卡 = 1, 进行几次战斗 = 8, 参加几次时空风暴 = 16 };

}  // namespace game
