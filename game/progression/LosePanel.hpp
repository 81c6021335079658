// The battle screen's lose panel: revive, retry or quit.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class LosePanel : public UISubPanelBase {
public:
    // Set by the player's choice, which also hides the panel; cleared whenever it shows.
    bool isRevived = false;
    bool isRetry = false;

protected:
    void OnShow() override {
        isRevived = false;
        isRetry = false;
    }
};

}  // namespace game
