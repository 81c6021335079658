// The team bonuses of personalities: the table rows of each bonus level.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/CharacterTeam.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/roster/TeamAdditionType.hpp"

namespace game {

struct UnitAttribute;
struct UnitConfigBase;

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
    // The side's bonus levels, cleared first: every entry of rarity above 4 adds 1 to the type of its
    // personality, 2 for a rare personality; a level stops at 6. Empty entries are skipped.
    static void CalculateTeamAddition(const CharacterTeam& teamData, std::map<TeamAdditionType, int>& additionDict);
    // The same for table rows; `overrideRarity` of 1 or more stands for every row's own rarity.
    template <class Config>
    static void CalculateTeamAddition(
        const std::array<std::shared_ptr<Config>, GameDefine::MAX_BATTLE_UNIT_COUNT>& teamConfig,
        std::map<TeamAdditionType, int>& additionDict, int overrideRarity) {
        additionDict.clear();
        for (const auto& config : teamConfig)
            if (config) AddConfig(*config, additionDict, overrideRarity);
    }
    // Adds the bonuses of a side's levels to `attribute`; levels below 2 and levels without a row give none.
    static void ApplyTeamAddition(const std::map<TeamAdditionType, int>& teamAdditionDict, UnitAttribute& attribute);
    static TeamAdditionType GetTeamAdditionType(Personality personality);
    // The rarity of the personality's row; 0 without a row.
    static int GetTeamAdditionRarity(Personality personality);
    static void AddTeamAddition(Personality personality, std::map<TeamAdditionType, int>& additionDict);

private:
    static void AddConfig(const UnitConfigBase& config, std::map<TeamAdditionType, int>& additionDict,
                          int overrideRarity);
};

}  // namespace game
