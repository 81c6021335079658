// The bonfire's batch add of fuel.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class TA02BossBatchAddPanel : public UISubPanelBase {};

}  // namespace game
