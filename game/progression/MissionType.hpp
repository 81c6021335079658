// The kinds of missions; the values are given by the mission tables.
#pragma once

namespace game {

enum class MissionType : int {};

}  // namespace game
