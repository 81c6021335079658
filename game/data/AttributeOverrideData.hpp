// Another team's attribute context for the member attribute computation; built in memory only.
#pragma once

#include <map>
#include <optional>

#include "game/data/config/Career.hpp"
#include "game/driving/garage/GarageData.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseNameType.hpp"

namespace game {

struct AttributeOverrideData {
    int combatLabLevel = -1;  // -1 keeps the player's own
    std::optional<std::map<SpaceTimeIncreaseNameType, int>> spaceTimeIncreaseLevelDict;
    std::optional<std::map<Career, int>> careerAdditionDict;
    std::optional<std::map<Career, int>> careerRarityDict;
    std::optional<GarageData> garageData;
    int memberLevel = -1;  // -1 keeps each member's own
};

}  // namespace game
