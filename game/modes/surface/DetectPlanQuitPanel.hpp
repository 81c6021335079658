// The driving HUD's quit dialog of the detect plan and travel drives: the game stands still while it shows.
#pragma once

#include "game/ui/UISubPanelBase.hpp"

namespace game {

class DetectPlanQuitPanel : public UISubPanelBase {
protected:
    void OnShow() override;
    void OnHide() override;

private:
    bool m_Paused = false;  // paired pause, so a hide without a show leaves the counter alone
};

}  // namespace game
