// The list of the special event's chosen amplifications, a sub-panel of the driving HUD.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class AmplificationDisplayPanel : public UISubPanelBase {};

}  // namespace game
