// The panel of timed activity 02; a battle of the activity switches it off while it is shown.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TimedActivity02Panel : public UIPanelBase {};

}  // namespace game
