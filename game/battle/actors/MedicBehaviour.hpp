// The behaviour of the 医疗兵 line, an anger career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_医疗兵 : public BB_AngerBase {};

}  // namespace game
