// The garage's car upgrade panel; here its static model: the upgrade table, car levels and caps, and
// the owned cars' bonus to every member's attributes.
#pragma once

#include <memory>
#include <optional>

#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CarRefitData.hpp"
#include "game/driving/garage/CarUpgradeConfig.hpp"

namespace game {

struct UnitAttribute;

class CarUpgradePanel {
public:
    static constexpr int LEVELS_PER_PROMOTION = 20;

    // The override when one is installed, else the player's garage refit; null before the first load.
    static const CarRefitData* GetCurrentRefitData();

    // The upgrade table, loaded on first use.
    static const ConfigList<CarUpgradeConfig>& carUpgradeConfigs();
    // The row of that level (below 2 reads as 1), else the last row; null only for an empty table.
    static std::shared_ptr<CarUpgradeConfig> FindCarUpgradeConfig(int level);
    // The level `exp` reaches, with the experience that level needs and the part of it already gathered.
    // With `isPreview` an exactly completed level shows as the next with a full bar; past the table's
    // end the last level shows full.
    static int CalculateCarLevelByExp(int exp, int& requireExp, int& remainderExp, bool isPreview);
    static int GetCarLevel(int carId);
    // 20 and 20 more a promotion.
    static int GetCarMaxLevel(int carId);
    // Adds the bonus of every owned car (car 0 and the collection), each times its rarity rate.
    static void ApplyAttributeAddition(UnitAttribute& attribute);

    static std::optional<CarRefitData> overrideRefitData;  // none when not installed
};

}  // namespace game
