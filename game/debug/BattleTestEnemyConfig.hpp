// The records the console's test battles build their teams from: elite enemies by id.
#pragma once

#include "game/modes/elite_bounty/EliteBountyConfigs.hpp"

namespace game {

struct BattleTestEnemyConfig : EliteMonsterConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};
};
BOOST_DESCRIBE_STRUCT(BattleTestEnemyConfig, (EliteMonsterConfig), ())

}  // namespace game
