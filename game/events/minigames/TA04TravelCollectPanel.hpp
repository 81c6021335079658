// The TA04 resource-collection game, a sub-panel of the travel platform.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class TA04TravelCollectPanel : public UISubPanelBase {};

}  // namespace game
