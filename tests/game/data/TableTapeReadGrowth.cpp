// The shipped tables of growth, welfare, promotion, equipment entries and manufacture.
#include "tests/game/data/TableTapeRead.hpp"

#include "game/data/config/CharacterPromotionConfig.hpp"
#include "game/data/config/EquipmentEntryConfig.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/data/config/EquipmentLevelUpConfig.hpp"
#include "game/data/config/EquipmentRarityConfig.hpp"
#include "game/data/config/ExclusiveLevelUpConfig.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"
#include "game/data/config/RarityGrowth.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/config/WelfareOnlineConfig.hpp"
#include "game/equipment/WorkshopManufactureConfig.hpp"
#include "game/progression/CommanderManualConfig.hpp"

namespace tabletape {

// Each table that passes its opening assertions adds its path to exactly one of the tally's two
// lists. The four groups hold 45 types together, and the test asks for at least 40 read directly,
// so no more than five may be left to the node reader before it fails.
void CheckGrowthTables(Tally& tally) {
    CheckAll<game::RarityGrowth, game::EquipmentLevelUpConfig, game::EquipmentRarityConfig,
             game::ExclusiveLevelUpConfig, game::CommanderManualConfig, game::WelfareOnlineConfig,
             game::WelfareLevelConfig, game::CharacterPromotionConfig, game::EquipmentEntryConfig,
             game::EquipmentEntrySpawnConfig, game::WorkshopManufactureConfig,
             game::ManufactureLevelConfig>(tally);
}

}  // namespace tabletape
