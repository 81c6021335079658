/*
 * Works out a side's bonus levels from its members' personalities and applies the matching table
 * values to a unit's attributes. The Calculate methods start from an empty record and feed
 * qualifying members to AddTeamAddition, which raises one type's level up to the cap.
 * ApplyTeamAddition later looks up the row for each type and level. Both tables are loaded on
 * first use, shared by all look-ups and dropped by Reset.
 */
#include "game/roster/TeamAdditionPanel.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

namespace {
std::optional<ConfigList<TeamAdditionConfig>> s_TeamAdditionConfigs;
std::optional<ConfigList<TeamAdditionDescriptionConfig>> s_TeamAdditionDescriptionConfigs;
const engine::ResetHook s_TeamAdditionPanelReset{"TeamAdditionPanel", &TeamAdditionPanel::Reset};

// A missing table is read again at the next look-up.
template <class T>
const ConfigList<T>* Table(std::optional<ConfigList<T>>& slot) {
    // The pointer returned below reaches into the static slot, so it holds only until Reset
    // empties it.
    if (!slot) slot = ConfigLoader::Load<T>();
    return slot ? &*slot : nullptr;
}
}  // namespace

const std::array<TeamAdditionType, 6> TeamAdditionPanel::teamAdditionTypeValues{
    TeamAdditionType::英勇无畏, TeamAdditionType::气吞山河, TeamAdditionType::从容不迫,
    TeamAdditionType::百炼成钢, TeamAdditionType::心无旁骛, TeamAdditionType::七窍玲珑};

void TeamAdditionPanel::Reset() {
    s_TeamAdditionConfigs.reset();
    s_TeamAdditionDescriptionConfigs.reset();
}

// The level must match exactly: there is no fallback to a lower row, and a missing table or row
// gives null.
std::shared_ptr<TeamAdditionConfig> TeamAdditionPanel::FindTeamAdditionConfig(TeamAdditionType additionType,
                                                                              int level) {
    const auto* rows = Table(s_TeamAdditionConfigs);
    if (!rows) return nullptr;
    return FirstRow(*rows, [&](const TeamAdditionConfig& row) {
        return row.additionType == additionType && row.level == level;
    });
}

// The result shares ownership of its rows, so they stay valid after Reset. It is empty when the
// table is missing.
TeamAdditionPanel::TeamConfigs TeamAdditionPanel::FindTeamAdditionConfig(TeamAdditionType additionType) {
    TeamConfigs found;
    if (const auto* rows = Table(s_TeamAdditionConfigs))
        for (const auto& row : *rows)
            if (row && row->additionType == additionType) found.push_back(row);
    return found;
}

std::shared_ptr<TeamAdditionDescriptionConfig> TeamAdditionPanel::FindTeamAdditionDescriptionConfig(
    TeamAdditionType type) {
    const auto* rows = Table(s_TeamAdditionDescriptionConfigs);
    if (!rows) return nullptr;
    return FirstRow(*rows, [type](const TeamAdditionDescriptionConfig& row) { return row.type == type; });
}

namespace {
// The comparison is strict, so 5 passes and 4 does not. The same limit serves for a member's own
// rarity and for the personality's rarity.
constexpr int COUNTED_ABOVE_RARITY = 4;
constexpr int MAX_TEAM_ADDITION_LEVEL = 6;
// Must equal the number of types in teamAdditionTypeValues, since the personality is reduced
// modulo this count.
constexpr int TEAM_ADDITION_TYPE_COUNT = 6;
}  // namespace

// Personalities whose numbers differ by a multiple of six share a type: 1, 7 and 13 all give type
// 1. This ties the numbering of the two enums together, so reordering either changes the bonuses.
TeamAdditionType TeamAdditionPanel::GetTeamAdditionType(Personality personality) {
    return static_cast<TeamAdditionType>(static_cast<int>(personality) % TEAM_ADDITION_TYPE_COUNT);
}

// An unknown personality counts as rarity 0 and so still adds one level in AddTeamAddition.
int TeamAdditionPanel::GetTeamAdditionRarity(Personality personality) {
    const auto config = CharacterFactory::FindPersonalityConfig(personality);
    return config ? config->rarity : 0;
}

// A personality above the rarity limit adds two levels, any other adds one. The cap absorbs the
// excess: 5 plus 2 is stored as 6.
void TeamAdditionPanel::AddTeamAddition(Personality personality, TeamAdditionDict& additionDict) {
    const int increment = GetTeamAdditionRarity(personality) > COUNTED_ABOVE_RARITY ? 2 : 1;
    // The reference points into the record's vector, so it must not be kept across the insertion
    // of another type.
    int& level = additionDict[GetTeamAdditionType(personality)];
    level = std::min(level + increment, MAX_TEAM_ADDITION_LEVEL);
}

void TeamAdditionPanel::CalculateTeamAddition(const CharacterTeam& teamData,
                                              TeamAdditionDict& additionDict) {
    additionDict.clear();
    for (const auto& member : teamData) {
        // Empty slots and members of rarity 4 or lower add nothing, not even an entry at level 0.
        if (!member || member->rarity <= COUNTED_ABOVE_RARITY) continue;
        // A member without a character row has no personality to count.
        if (const auto& config = member->config()) AddTeamAddition(config->personality, additionDict);
    }
}

// Resolves the ids slot by slot, which keeps the slot order and with it the order of the record.
void TeamAdditionPanel::CalculateTeamAddition(const TeamUUIDs& teamID, TeamAdditionDict& additionDict) {
    CharacterTeam team{};
    for (std::size_t i = 0; i < team.size(); ++i) team[i] = DataBridge::FindCharacterByUUID(teamID[i]);
    CalculateTeamAddition(team, additionDict);
}

// An override of 1 or more replaces the configured rarity; 0 or less keeps it. It decides only
// whether the unit counts, as the size of the increment still comes from the personality. The
// record is added to, not cleared.
void TeamAdditionPanel::AddConfig(const UnitConfigBase& config, TeamAdditionDict& additionDict,
                                  int overrideRarity) {
    const int rarity = overrideRarity >= 1 ? overrideRarity : config.rarity;
    if (rarity > COUNTED_ABOVE_RARITY) AddTeamAddition(config.personality, additionDict);
}

namespace {
// value + truncate(0.01 × percent × value), in single precision.
std::uint64_t Increased(std::uint64_t value, int percent) {
    // Only the increase passes through floating point; the base is added as an integer and keeps
    // its exact value. For example, 1001 at 50 percent gains 500.5, cut to 500, which makes 1501.
    return value + FloatToAmount(FormulaValueDefine::pointZeroOne * static_cast<float>(percent) * AmountToFloat(value));
}
}  // namespace

// Changes the attributes in place, so it must run once for each fresh set: 100 hp at 50 percent
// becomes 150, and a second call would make it 225.
void TeamAdditionPanel::ApplyTeamAddition(const TeamAdditionDict& teamAdditionDict,
                                          UnitAttribute& attribute) {
    for (const auto& [type, level] : teamAdditionDict) {
        if (level < 2) continue;
        // A level without its own row gives no bonus, even if a lower level has one.
        const auto config = FindTeamAdditionConfig(type, level);
        if (!config || config->values.empty()) continue;
        const int first = config->values[0];
        // Only the defence bonus below uses the second value; a row with a single value then adds
        // no damage reduction.
        const int second = config->values.size() > 1 ? config->values[1] : 0;
        switch (type) {
            case TeamAdditionType::英勇无畏:
                attribute.hp = Increased(attribute.hp, first);
                break;
            case TeamAdditionType::气吞山河:
                // Added as flat points to the addition fields, unlike hp, which is scaled by a
                // percentage of itself.
                attribute.physicalDamageAddition += static_cast<float>(first);
                attribute.energyDamageAddition += static_cast<float>(first);
                break;
            case TeamAdditionType::从容不迫:
                attribute.cri += static_cast<float>(first);
                break;
            case TeamAdditionType::百炼成钢:
                attribute.physicalDef = Increased(attribute.physicalDef, first);
                attribute.energyDef = Increased(attribute.energyDef, first);
                attribute.physicalDamageReduce += static_cast<float>(second);
                attribute.energyDamageReduce += static_cast<float>(second);
                break;
            case TeamAdditionType::心无旁骛:
                attribute.dodge += static_cast<float>(first);
                break;
            case TeamAdditionType::七窍玲珑:
                // Speed takes the same kind of percentage but goes through an int conversion and
                // addition of its own, because Increased works on unsigned 64-bit amounts.
                attribute.speed =
                    WrappingAdd(attribute.speed,
                                engine::SaturatingToInt(FormulaValueDefine::pointZeroOne * static_cast<float>(first) *
                                                        static_cast<float>(attribute.speed)));
                break;
            default:
                break;
        }
    }
}

}  // namespace game
