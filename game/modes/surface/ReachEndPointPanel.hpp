// The driving HUD's end-point dialog of a formula SF race: the time, the ranking and a new record.
#pragma once

#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ReachEndPointPanel : public UISubPanelLimitedBase<DrivingGamePanel> {};

}  // namespace game
