/*
 * Finds a car by scanning the table shared through ConfigLoader; row order matters, since the
 * first row answers for an unknown id.
 */
#include "game/driving/CarRefitPage.hpp"

namespace game {

const ConfigList<CarConfig>& CarRefitPage::carConfigs() { return ConfigLoader::Shared<CarConfig>(); }

std::shared_ptr<CarConfig> CarRefitPage::FindCarConfig(int carId) {
    const ConfigList<CarConfig>& rows = carConfigs();
    if (auto row = FirstRow(rows, [carId](const CarConfig& c) { return c.id == carId; })) return row;
    return rows.empty() ? nullptr : rows.front();
}

}  // namespace game
