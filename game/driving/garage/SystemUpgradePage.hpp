// The garage's system-upgrade page: the upgrades' bonus to every member's attribute.
#pragma once

#include <map>
#include <optional>

#include "game/driving/garage/SystemUpgradePart.hpp"

namespace game {

struct UnitAttribute;

class SystemUpgradePage {
public:
    // The override when one is installed, else the player's garage levels; null before the first load.
    static const std::map<SystemUpgradePart, int>* GetCurrentSystemUpgradeDict();
    // Adds the upgrade bonus; the upgrade tables are read by the garage.
    static void ApplyAttributeAddition(UnitAttribute& attribute);

    static std::optional<std::map<SystemUpgradePart, int>> overrideSystemUpgradeDict;  // none when not installed
};

}  // namespace game
