// The team bonuses of personalities: the rules that compute a side's bonus levels, find their table
// rows and apply them to a unit, and the panel that explains all six bonus types.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/CharacterTeam.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/roster/TeamAdditionDict.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class TeamAdditionInfoItem;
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

// The description lines of one bonus type (table "TeamAdditionDescriptionConfig"); only their count is read.
struct TeamAdditionDescriptionConfig {
    TeamAdditionType type{};
    std::vector<std::string> descriptions;
};
BOOST_DESCRIBE_STRUCT(TeamAdditionDescriptionConfig, (), (type, descriptions))

class TeamAdditionPanel : public UIPanelBase {
public:
    using TeamConfigs = std::vector<std::shared_ptr<TeamAdditionConfig>>;
    using TeamUUIDs = std::array<std::optional<std::string>, GameDefine::MAX_BATTLE_UNIT_COUNT>;  // a saved team

    // The first row of that bonus at that level, or null; the tables are read on first use.
    static std::shared_ptr<TeamAdditionConfig> FindTeamAdditionConfig(TeamAdditionType additionType, int level);
    // Every row of the type, in table order.
    static TeamConfigs FindTeamAdditionConfig(TeamAdditionType additionType);
    static std::shared_ptr<TeamAdditionDescriptionConfig> FindTeamAdditionDescriptionConfig(TeamAdditionType type);
    static void Reset();
    // The side's bonus levels, cleared first: every entry of rarity above 4 adds 1 to the type of its
    // personality, 2 for a rare personality; a level stops at 6. Empty entries are skipped.
    static void CalculateTeamAddition(const CharacterTeam& teamData, TeamAdditionDict& additionDict);
    // The same for member uuids; a uuid of no member is skipped.
    static void CalculateTeamAddition(const TeamUUIDs& teamID, TeamAdditionDict& additionDict);
    // The same for table rows; `overrideRarity` of 1 or more stands for every row's own rarity.
    template <class Config>
    static void CalculateTeamAddition(
        const std::array<std::shared_ptr<Config>, GameDefine::MAX_BATTLE_UNIT_COUNT>& teamConfig,
        TeamAdditionDict& additionDict, int overrideRarity) {
        additionDict.clear();
        for (const auto& config : teamConfig)
            if (config) AddConfig(*config, additionDict, overrideRarity);
    }
    // Adds the bonuses of a side's levels to `attribute`; levels below 2 and levels without a row give none.
    static void ApplyTeamAddition(const TeamAdditionDict& teamAdditionDict, UnitAttribute& attribute);
    static TeamAdditionType GetTeamAdditionType(Personality personality);
    // The rarity of the personality's row; 0 without a row.
    static int GetTeamAdditionRarity(Personality personality);
    static void AddTeamAddition(Personality personality, TeamAdditionDict& additionDict);

    // Every type in declaration order.
    static const std::array<TeamAdditionType, 6> teamAdditionTypeValues;

    // Fills the six rows from a copy of the record, highest level first.
    TeamAdditionPanel* SetTeamAdditionDict(const TeamAdditionDict& additionDict);
    const std::vector<TeamAdditionInfoItem*>& items() const { return m_Items; }
    const std::array<std::pair<TeamAdditionType, int>, 6>& teamAdditions() const { return m_TeamAdditions; }

    engine::Ref<engine::GameObject> m_ItemRoot;  // the parent of the six rows: "Window/Items"

protected:
    void OnAwake() override;

private:
    static void AddConfig(const UnitConfigBase& config, TeamAdditionDict& additionDict, int overrideRarity);

    std::vector<TeamAdditionInfoItem*> m_Items;
    std::array<std::pair<TeamAdditionType, int>, 6> m_TeamAdditions{};
};

// Registers the bonus panel's tree.
void RegisterTeamAdditionContent();

}  // namespace game
