// Another team's attribute context for the member attribute computation: built in memory, or read
// with another player's record (a ranked player's team).
#pragma once

#include <map>
#include <optional>

#include <boost/describe/class.hpp>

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
BOOST_DESCRIBE_STRUCT(AttributeOverrideData, (),
                      (combatLabLevel, spaceTimeIncreaseLevelDict, careerAdditionDict, careerRarityDict, garageData,
                       memberLevel))

}  // namespace game
