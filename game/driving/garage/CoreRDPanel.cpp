#include "game/driving/garage/CoreRDPanel.hpp"

#include "game/app/TimeManager.hpp"
#include "game/data/GameData.hpp"

namespace game {

bool CoreRDPanel::CheckRedDot() {
    if (!GameData::current) return false;
    const engine::text::DateTime now = TimeManager::GameClockNow();
    for (const auto& [slot, info] : GameData::current->garageData.refitData.coreRDInfoDict)
        if (info.IsFinished(now)) return true;
    return false;
}

}  // namespace game
