// The logistics services: the privileges they grant while the player holds them.
#pragma once

#include <map>

#include "game/data/GameData.hpp"
#include "game/shop/LogisticsServiceType.hpp"

namespace game {

class LogisticsServicePage {
public:
    // The sum of the privilege's value over the services the player holds (remaining days present
    // and not 0).
    static int GetPrivilegeValue(int privilegeType, const GameData& data);
    // The same for the current player; 0 before the first load.
    static int GetPrivilegeValue(int privilegeType);
    // The player holds the service 后勤统筹 (an entry in the remaining-days map); false before the
    // first load.
    static bool HasLogisticsCoordination();

    // Privilege type to value, per service; filled from the services' configuration.
    static std::map<LogisticsServiceType, std::map<int, int>> privilegeValues;
};

}  // namespace game
