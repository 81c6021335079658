// The space-time research items; the values are given by the research tables.
#pragma once

namespace game {

enum class SpaceTimeIncreaseNameType : int { 超速引擎 = 12 };  // 超速引擎: the advance's speed, percent

}  // namespace game
