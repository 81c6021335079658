// The tables of the elite bounty: the elite members and the bounties' six positions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// One elite member, built like a recruited one; the debug console's test enemies use it too.
struct EliteMonsterConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    std::string index;  // named by the bounties' positions
    int characterId = 0;
    int level = 1;
    int rarity = 1;
    std::vector<int> equipmentIds;  // slot order: primary, secondary, helmet, armour, ornament
    int equipmentLevel = 1;
    int equipmentRarity = 1;
    int equipmentRank = 1;
    bool exclusiveEquiped = false;
    std::optional<UnitAttribute> attributeAddition;
};
BOOST_DESCRIBE_STRUCT(EliteMonsterConfig, (),
                      (index, characterId, level, rarity, equipmentIds, equipmentLevel, equipmentRarity, equipmentRank,
                       exclusiveEquiped, attributeAddition))

// The six positions of an elite team, each the index of an EliteMonsterConfig row.
struct EliteMonsterSpawnConfig {
    // Slots 0 to 5; any other slot reads empty and takes no write.
    std::optional<std::string> operator[](int slot) const;
    void Set(int slot, std::string index);

    std::string position1, position2, position3, position4, position5, position6;

private:
    const std::string* At(int slot) const;
};
BOOST_DESCRIBE_STRUCT(EliteMonsterSpawnConfig, (), (position1, position2, position3, position4, position5, position6))

struct EliteBountySpawnConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    int index = 0;
    int difficulty = 1;  // danger, boss strength and the item rewards' count
    EliteMonsterSpawnConfig eliteSpawnConfig;
};
BOOST_DESCRIBE_STRUCT(EliteBountySpawnConfig, (), (index, difficulty, eliteSpawnConfig))

}  // namespace game
