// The members and applications of the hub; its lists come with its own feature.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RegimentPanel;

class RegimentMemberPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    void RefreshApplicationRedDot() {}
    // Runs the show logic again, so the lists reload.
    void Reload();
};

}  // namespace game
