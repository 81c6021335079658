// The panel of timed activity 01; a battle of the activity switches it off while it is shown.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class TimedActivity01Panel : public UIPanelBase {};

}  // namespace game
