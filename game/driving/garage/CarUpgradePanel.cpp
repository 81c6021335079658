#include "game/driving/garage/CarUpgradePanel.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

std::optional<CarRefitData> CarUpgradePanel::overrideRefitData;

namespace {
const engine::ResetHook s_Reset{"CarUpgradePanel", [] { CarUpgradePanel::overrideRefitData.reset(); }};
}  // namespace

const CarRefitData* CarUpgradePanel::GetCurrentRefitData() {
    if (overrideRefitData) return &*overrideRefitData;
    return GameData::current ? &GameData::current->garageData.refitData : nullptr;
}

void CarUpgradePanel::ApplyAttributeAddition(UnitAttribute&) {}

}  // namespace game
