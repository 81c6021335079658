// The behaviour of the 枪炮手 line, a reload career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_枪炮手 : public BB_ReloadBase {};

}  // namespace game
