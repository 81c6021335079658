// The behaviour of the 突击兵 line, an anger career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_突击兵 : public BB_AngerBase {};

}  // namespace game
