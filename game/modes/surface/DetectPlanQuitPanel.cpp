#include "game/modes/surface/DetectPlanQuitPanel.hpp"

#include "game/driving/game/DrivingGameManager.hpp"

namespace game {

void DetectPlanQuitPanel::OnShow() {
    if (m_Paused) return;
    m_Paused = true;
    DrivingGameManager::SetIsPaused(true);
}

void DetectPlanQuitPanel::OnHide() {
    if (!m_Paused) return;
    m_Paused = false;
    DrivingGameManager::SetIsPaused(false);
}

}  // namespace game
