#include "game/driving/garage/SystemUpgradePage.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"

namespace game {

std::optional<std::map<SystemUpgradePart, int>> SystemUpgradePage::overrideSystemUpgradeDict;

namespace {
const engine::ResetHook s_Reset{"SystemUpgradePage", [] { SystemUpgradePage::overrideSystemUpgradeDict.reset(); }};
}  // namespace

const std::map<SystemUpgradePart, int>* SystemUpgradePage::GetCurrentSystemUpgradeDict() {
    if (overrideSystemUpgradeDict) return &*overrideSystemUpgradeDict;
    return GameData::current ? &GameData::current->garageData.systemUpgradeDict : nullptr;
}

void SystemUpgradePage::ApplyAttributeAddition(UnitAttribute&) {}

}  // namespace game
