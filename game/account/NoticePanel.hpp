// The notice board.
#pragma once

#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class NoticePanel : public UIPanelBaseWithExtra {
public:
    // No notice board in this edition.
    static bool CheckAvailable() { return false; }
    // Available and not viewed yet.
    static bool CheckNeedPopup();
};

}  // namespace game
