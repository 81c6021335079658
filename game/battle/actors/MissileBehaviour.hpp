// The behaviour of the 导弹兵 line, a reload career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_导弹兵 : public BB_ReloadBase {
public:
    // Set while a volley goes to one target; the 集中火力 suit reads and clears it.
    bool oneTarget = false;
};

}  // namespace game
