// The shipped tables of missions, hiring, the modes and the special events.
#include "tests/game/data/TableTapeRead.hpp"

#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/config/CommanderSkillConfig.hpp"
#include "game/data/config/HireTreasureConfig.hpp"
#include "game/data/config/MonsterSpecialConfig.hpp"
#include "game/events/special/SpecialEventAmplificationConfig.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/events/special/SpecialEventMonsterConfig.hpp"
#include "game/events/special/SpecialEventRepeatModeRewardConfig.hpp"
#include "game/events/special/SpecialEventRewardConfig.hpp"
#include "game/modes/edge_zone/ColdAreaConfig.hpp"
#include "game/modes/edge_zone/TrainingConfig.hpp"

namespace tabletape {

// The pack expands over a comma fold, so the tables are checked in the order listed. A fatal
// assertion inside one check returns from that check alone: the tables after it still run, and the
// failing table may be missing from the tally. A new record type needs both its header above and a
// place in this list.
void CheckEventTables(Tally& tally) {
    CheckAll<game::ActivityMissionRewardConfig, game::HireTreasureConfig, game::MonsterSpecialConfig,
             game::ColdAreaConfig, game::TrainingConfig, game::SpecialEventMonsterConfig,
             game::SpecialEventConfig, game::SpecialEventRewardConfig,
             game::SpecialEventRepeatModeRewardConfig, game::SpecialEventAmplificationConfig,
             game::CommanderSkillConfig>(tally);
}

}  // namespace tabletape
