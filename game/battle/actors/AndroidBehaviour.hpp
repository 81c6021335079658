// The behaviour of the 仿生人 line, a reload career.
#pragma once

#include "game/battle/actors/BattleBehaviourBase.hpp"

namespace game {

class BB_仿生人 : public BB_ReloadBase {
public:
    // Refreshes the career's buffs after a revival; the career's own buffs come with its behaviour.
    virtual void ProcessBuff() {}
};

}  // namespace game
