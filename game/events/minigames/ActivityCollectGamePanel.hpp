// The activity centre's collect game, a sub-panel of the centre.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ActivityCollectGamePanel : public UISubPanelBase {};

}  // namespace game
