// The behaviour of the 导弹兵 line, a reload career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_导弹兵 : public BB_ReloadBase {};

}  // namespace game
