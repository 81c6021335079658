// The behaviour of the 传令兵 line, an anger career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_传令兵 : public BB_AngerBase {};

}  // namespace game
