// The mail panel.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class MailPanel : public UIPanelBase {
public:
    // Some mail of the player still needs attention.
    static bool CheckRedDot();
};

}  // namespace game
