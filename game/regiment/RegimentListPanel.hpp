// The regiment list of the hub, shown while the player is in no regiment; its list comes with its own feature.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RegimentPanel;

class RegimentListPanel : public UISubPanelLimitedBase<RegimentPanel> {};

}  // namespace game
