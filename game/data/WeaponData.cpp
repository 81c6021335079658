#include "game/data/WeaponData.hpp"

#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"

namespace game {

void WeaponData::LoadBaseAttribute() {
    for (const auto& row : ConfigLoader::weaponRankAttributeConfigs())
        if (row->weaponType == weaponType && row->rank == rank) {
            m_BaseAttribute = row->baseAttribute;
            return;
        }
}

}  // namespace game
