#include "game/driving/game/CarDeadPanel.hpp"

#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace game {

namespace {
bool Timed() {
    return DrivingGameManager::gameMode == DrivingGameMode::FormulaSF || DrivingGameManager::gameMode == DrivingGameMode::Travel;
}
}  // namespace

void CarDeadPanel::OnShow() {
    if (m_Held) return;
    m_Held = true;
    if (Timed()) DrivingGameManager::SetIsPaused(true);
    else if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(false);
}

void CarDeadPanel::OnHide() {
    if (!m_Held) return;
    m_Held = false;
    if (Timed()) DrivingGameManager::SetIsPaused(false);
    else if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(true);
}

void CarDeadPanel::Rebirth() {
    if (Car* car = DrivingGameManager::car()) car->Rebirth();
    Hide();
}

}  // namespace game
