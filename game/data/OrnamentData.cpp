/*
 * Finds an ornament's base stats by a linear search of the rank rows; without a match,
 * m_BaseAttribute keeps its former value.
 */
#include "game/data/OrnamentData.hpp"

#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"

namespace game {

void OrnamentData::LoadBaseAttribute() {
    for (const auto& row : ConfigLoader::ornamentRankAttributeConfigs())
        if (row->ornamentType == ornamentType && row->rank == rank) {
            m_BaseAttribute = row->baseAttribute;
            return;
        }
}

}  // namespace game
