/*
 * Fills an armor record's base attribute from the rank table; when no row matches, the attribute
 * keeps the value it had.
 */
#include "game/data/ArmorData.hpp"

#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

void ArmorData::LoadBaseAttribute() {
    for (const auto& row : ConfigLoader::armorRankAttributeConfigs())
        if (row->armorType == armorType && row->rank == rank) {
            m_BaseAttribute = row->baseAttribute;
            return;
        }
}

}  // namespace game
