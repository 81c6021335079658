// The battle screen's running-rewards sub-panel, opened by its reward button.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleRewardPanel : public UISubPanelBase {};

}  // namespace game
