// The behaviour of the 仿生人 line, a reload career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_仿生人 : public BB_ReloadBase {};

}  // namespace game
