// The combat lab panel; its pages come with the roster.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class CombatLabPanel : public UIPanelBase {
public:
    // Combat records are not counted here yet, so none is receivable.
    static bool CheckCombatDataReceivable() { return false; }
};

}  // namespace game
