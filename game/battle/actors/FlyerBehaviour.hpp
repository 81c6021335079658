// The behaviour of the 飞行兵 line, a reload career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_飞行兵 : public BB_ReloadBase {};

}  // namespace game
