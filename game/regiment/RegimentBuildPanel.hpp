// The buildings of the hub; their cells come with their own feature.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RegimentPanel;

class RegimentBuildPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    void Refresh() {}
};

}  // namespace game
