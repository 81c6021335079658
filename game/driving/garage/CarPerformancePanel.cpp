#include "game/driving/garage/CarPerformancePanel.hpp"

#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"

namespace game {

CarPerformanceData& CarPerformancePanel::GetPerformanceData(int carId) {
    CarRefitData* data = CarUpgradePanel::overrideRefitData ? &*CarUpgradePanel::overrideRefitData
                         : GameData::current                ? &GameData::current->garageData.refitData
                                                            : nullptr;
    if (data) {
        auto stored = data->performanceDict.find(carId);
        if (stored != data->performanceDict.end()) return stored->second;
    }
    // Handed out afresh each time, so a caller's change never outlives its call.
    static CarPerformanceData fallback;
    fallback = defaultPerformanceData();
    if (carId == 0 && !(data && data->isDefaultCarRestored)) return fallback;
    if (std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(carId)) return car->initPerformanceData;
    return fallback;
}

}  // namespace game
