// The driving-game panel; here only what a battle tells it.
#pragma once

#include "engine/ui/Canvas.hpp"
#include "game/ui/UIPanelBase.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class DrivingGamePanel : public UIPanelBase {
public:
    // Redraws the special-event team and the monsters' health left at the current battle point.
    void RefreshSpecialEventTeam() { Refresh(); }
    // Pointer input of the panel: off while a snow-fox battle covers it.
    void SetGraphicRaycasterEnabled(bool enabled) {
        if (auto* raycaster = GetGameObject()->GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(enabled);
    }
    // The special-event team sub-panel (content).
    engine::Ref<UISubPanelBase> specialEventBattleTeamPanel;
};

}  // namespace game
