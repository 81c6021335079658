#include "game/driving/game/DrivingGameManager.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_Reset{"DrivingGameManager", [] {
    DrivingGameManager::isDriving = false;
    DrivingGameManager::gameMode = DrivingGameMode::SpeciaEvent;
    DrivingGameManager::SetCar(nullptr);
}};
}  // namespace

// The special event's state stays in GameData::specialEventData until the driving game's upload exists.
void DrivingGameManager::UploadSpecialEventData(bool) {}

}  // namespace game
