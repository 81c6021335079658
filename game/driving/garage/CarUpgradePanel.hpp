// The car upgrade panel: the car refit's bonus to every member's attribute.
#pragma once

#include <optional>

#include "game/driving/garage/CarRefitData.hpp"

namespace game {

struct UnitAttribute;

class CarUpgradePanel {
public:
    // The override when one is installed, else the player's garage refit; null before the first load.
    static const CarRefitData* GetCurrentRefitData();
    // Adds the refit bonus; the refit tables are read by the garage.
    static void ApplyAttributeAddition(UnitAttribute& attribute);

    static std::optional<CarRefitData> overrideRefitData;  // none when not installed
};

}  // namespace game
