// The shipped tables of the items, their rank attributes, suits and level-ups.
#include "tests/game/data/TableTapeRead.hpp"

#include "game/data/ArmorData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/PropData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ArmorRankAttributeConfig.hpp"
#include "game/data/config/LevelGrowth.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "game/data/config/OrnamentRankAttributeConfig.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"

namespace tabletape {

// The files are opened by a path relative to the working directory, under "assets/", so the test
// must run from a folder that holds them. A missing file reads as empty text and fails its table
// at once. A shipped table without rows fails too.
void CheckItemTables(Tally& tally) {
    CheckAll<game::WeaponData, game::ArmorData, game::OrnamentData, game::ExclusiveData, game::MaterialData,
             game::PropData, game::WeaponRankAttributeConfig, game::ArmorRankAttributeConfig,
             game::OrnamentRankAttributeConfig, game::EquipmentSuitConfig, game::LevelUpConsumeConfig,
             game::LevelGrowth>(tally);
}

}  // namespace tabletape
