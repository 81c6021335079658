// The team bonuses of personalities: the table rows of each bonus level.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"
#include "game/roster/TeamAdditionType.hpp"

namespace game {

struct UnitAttribute;

// One level of one team bonus (table "TeamAdditionConfig").
struct TeamAdditionConfig {
    TeamAdditionType additionType{};
    int level = 0;
    std::vector<int> values;  // the bonus values of this level
    PersonalityAdditionType attributeType{};
};
BOOST_DESCRIBE_STRUCT(TeamAdditionConfig, (), (additionType, level, values, attributeType))

class TeamAdditionPanel {
public:
    // The first row of that bonus at that level, or null; the table is read on first use.
    static std::shared_ptr<TeamAdditionConfig> FindTeamAdditionConfig(TeamAdditionType additionType, int level);
    static void Reset();
    // Adds the bonuses of a side's levels to `attribute`; levels below 2 and levels without a row give none.
    static void ApplyTeamAddition(const std::map<TeamAdditionType, int>& teamAdditionDict, UnitAttribute& attribute);
};

}  // namespace game
