#include "game/driving/DrivingGameManager.hpp"

namespace game {

// The special event's state stays in GameData::specialEventData until the driving game's upload exists.
void DrivingGameManager::UploadSpecialEventData(bool) {}

}  // namespace game
