// The behaviour of the 装甲兵 line, an anger career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_装甲兵 : public BB_AngerBase {};

}  // namespace game
