// The chat strip of the main scene; its content comes with the main scene.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class ChatPanel : public UIPanelBase {
public:
    // When the chat panel exists: re-tests whether chat input is unlocked.
    static void RefreshUnlockStatus();
};

}  // namespace game
