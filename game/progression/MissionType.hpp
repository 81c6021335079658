// The kinds of missions; the values are given by the mission tables.
#pragma once

namespace game {

enum class MissionType : int { 参加几次时空风暴 = 16 };

}  // namespace game
