// The car's death dialog, a sub-panel of the driving HUD: rebirth at the start point or repair on
// the spot. While it shows, a timed drive is paused and any other drive has its car frozen.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class CarDeadPanel : public UISubPanelBase {
public:
    // Back at the start point with full life, then the dialog closes.
    void Rebirth();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool m_Held = false;  // the pause or freeze of OnShow, released once by OnHide
};

}  // namespace game
