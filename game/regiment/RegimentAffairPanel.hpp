// The affairs of the hub: what the hub's dots read of it; its pages come with its own feature.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RegimentPanel;

class RegimentAffairPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    // The regiment is known, the player is a deputy or the chief, and an application waits.
    static bool CheckRedDot();
    void RefreshMemberRedDot() {}
};

}  // namespace game
