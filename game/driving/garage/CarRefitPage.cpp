#include "game/driving/garage/CarRefitPage.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

std::map<CarAddition, float> CarRefitPage::refitAdditions;

namespace {
const engine::ResetHook s_Reset{"CarRefitPage", [] { CarRefitPage::refitAdditions.clear(); }};
}  // namespace

const ConfigList<CarConfig>& CarRefitPage::carConfigs() { return ConfigLoader::Shared<CarConfig>(); }

std::shared_ptr<CarConfig> CarRefitPage::FindCarConfig(int carId) {
    const ConfigList<CarConfig>& rows = carConfigs();
    if (auto row = FirstRow(rows, [carId](const CarConfig& c) { return c.id == carId; })) return row;
    return rows.empty() ? nullptr : rows.front();
}

float CarRefitPage::GetAdditionValue(CarAddition addition) {
    auto found = refitAdditions.find(addition);
    return found == refitAdditions.end() ? 0 : found->second;
}

}  // namespace game
