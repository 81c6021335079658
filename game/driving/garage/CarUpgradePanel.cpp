/*
 * Turns a car's stored experience into a level, and the owned cars into an attribute bonus.
 * Experience and promotions come from the refit data chosen by GetCurrentRefitData, and the cost
 * of a level from the upgrade table. GetCarLevel feeds FindCarUpgradeConfig, whose row
 * ApplyAttributeAddition scales by the car's rate. The panel's preview runs through the same level
 * calculation, so a change there reaches both the display and the bonus.
 */
#include "game/driving/garage/CarUpgradePanel.hpp"

#include <vector>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"

namespace game {

std::optional<CarRefitData> CarUpgradePanel::overrideRefitData;

namespace {
// Clearing the override sends GetCurrentRefitData back to the player's own data; a pointer it gave
// into the override must not be used after that.
const engine::ResetHook s_CarUpgradePanelReset{"CarUpgradePanel", [] { CarUpgradePanel::overrideRefitData.reset(); }};

int ValueIn(const std::map<int, int>& dict, int key) {
    auto it = dict.find(key);
    return it == dict.end() ? 0 : it->second;
}

// The field times the rate in single precision, truncated.
std::uint64_t Scaled(std::uint64_t amount, float rate) {
    return engine::SaturatingCast<std::uint64_t>(static_cast<float>(amount) * rate);
}
}  // namespace

const CarRefitData* CarUpgradePanel::GetCurrentRefitData() {
    if (overrideRefitData) return &*overrideRefitData;
    return GameData::current ? &GameData::current->garageData.refitData : nullptr;
}

const ConfigList<CarUpgradeConfig>& CarUpgradePanel::carUpgradeConfigs() {
    return ConfigLoader::Shared<CarUpgradeConfig>();
}

const ConfigList<CarUpgradeMaterialConfig>& CarUpgradePanel::carUpgradeMaterialConfigs() {
    return ConfigLoader::Shared<CarUpgradeMaterialConfig>();
}

std::shared_ptr<CarUpgradeConfig> CarUpgradePanel::FindCarUpgradeConfig(int level) {
    const ConfigList<CarUpgradeConfig>& rows = carUpgradeConfigs();
    const int wanted = level < 2 ? 1 : level;
    if (auto row = FirstRow(rows, [wanted](const CarUpgradeConfig& c) { return c.level == wanted; })) return row;
    return rows.empty() ? nullptr : rows.back();
}

int CarUpgradePanel::CalculateCarLevelByExp(int exp, int& requireExp, int& remainderExp, bool isPreview) {
    requireExp = 0;
    remainderExp = 0;
    int a = exp < 0 ? 0 : exp;
    const ConfigList<CarUpgradeConfig>& rows = carUpgradeConfigs();
    // Walks the rows and subtracts each level's cost from the total. With rows costing 100 and
    // 200, a total of 150 leaves 50 and gives level 2 at 50/200. A total of 100 gives level 2 at
    // 0/200, but in preview level 2 at 100/100.
    for (const auto& row : rows) {
        if (a == row->exp && isPreview) {
            remainderExp = requireExp = a;
            return row->level + 1;
        }
        if (a < row->exp) {
            remainderExp = a;
            requireExp = row->exp;
            return row->level;
        }
        a -= row->exp;
    }
    if (rows.empty()) return 1;
    // Past the table's end: the last level with its bar full.
    remainderExp = requireExp = rows.back()->exp;
    return rows.back()->level;
}

int CarUpgradePanel::GetCarLevel(int carId) {
    const CarRefitData* data = GetCurrentRefitData();
    int requireExp = 0, remainderExp = 0;
    return CalculateCarLevelByExp(data ? ValueIn(data->expDict, carId) : 0, requireExp, remainderExp, false);
}

int CarUpgradePanel::GetCarMaxLevel(int carId) {
    const CarRefitData* data = GetCurrentRefitData();
    // Two promotions give 2 * 20 + 20 = 60; a car without an entry stays at 20.
    return (data ? ValueIn(data->promoteDict, carId) : 0) * LEVELS_PER_PROMOTION + LEVELS_PER_PROMOTION;
}

void CarUpgradePanel::ApplyAttributeAddition(UnitAttribute& attribute) {
    const CarRefitData* data = GetCurrentRefitData();
    // Car 0 counts even with an empty collection or before any data is loaded, then at the level
    // of 0 experience.
    std::vector<int> owned{0};
    if (data) owned.insert(owned.end(), data->collection.begin(), data->collection.end());
    for (int carId : owned) {
        std::shared_ptr<CarConfig> car = CarRefitPage::FindCarConfig(carId);
        std::shared_ptr<CarUpgradeConfig> row = FindCarUpgradeConfig(GetCarLevel(carId));
        if (!car || !row) continue;
        const float rate = car->attributeRate();
        attribute.hp += Scaled(row->hp, rate);
        attribute.physicalDamage += Scaled(row->physicalDamage, rate);
        attribute.energyDamage += Scaled(row->energyDamage, rate);
        attribute.physicalDef += Scaled(row->physicalDef, rate);
        attribute.energyDef += Scaled(row->energyDef, rate);
    }
}

}  // namespace game
