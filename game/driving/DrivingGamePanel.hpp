// The driving-game panel; here only what a battle tells it.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class DrivingGamePanel : public UIPanelBase {
public:
    // Redraws the special-event team and the monsters' health left at the current battle point.
    void RefreshSpecialEventTeam() { Refresh(); }
};

}  // namespace game
