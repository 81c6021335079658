// The space-time research items; the values are given by the research tables.
#pragma once

namespace game {

enum class SpaceTimeIncreaseNameType : int {};

}  // namespace game
