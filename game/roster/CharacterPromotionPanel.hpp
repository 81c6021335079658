// The member promotion panel; its grid comes with the roster.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class CharacterPromotionPanel : public UIPanelBase {
public:
    // The promotion rules are not kept here yet, so no member counts as promotable.
    static bool CheckRedDot() { return false; }
};

}  // namespace game
