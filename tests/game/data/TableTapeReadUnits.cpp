// The shipped tables of commanders, waves, careers, characters, monsters and servers.
#include "tests/game/data/TableTapeRead.hpp"

#include "game/account/ServerGroup.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ExclusiveEntryConfig.hpp"
#include "game/data/config/InitWaveConfig.hpp"
#include "game/data/config/IntelligenceCollectConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/PersonalityConfig.hpp"
#include "game/progression/CommanderConfig.hpp"

namespace tabletape {

// Besides the intact table, each type is read from spoilt copies through the normal entry point.
// The outcome must match the node reader's, down to the wording of the error, so changing a
// message in one reader alone fails here.
void CheckUnitTables(Tally& tally) {
    CheckAll<game::CommanderConfig, game::InitWaveConfig, game::IntelligenceCollectConfig,
             game::ExclusiveEntryConfig, game::CareerConfig, game::CharacterConfig, game::MonsterConfig,
             game::PersonalityConfig, game::MonsterSpawnConfig, game::ServerGroup>(tally);
}

}  // namespace tabletape
