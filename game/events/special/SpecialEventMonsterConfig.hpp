// A special event's monster point: a spawn row with its event and point.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"

namespace game {

struct SpecialEventMonsterConfig : MonsterSpawnConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{{}, {}, true};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    int eventId = 0;
    int index = 0;  // the monster point
};
BOOST_DESCRIBE_STRUCT(SpecialEventMonsterConfig, (MonsterSpawnConfig), (eventId, index))

}  // namespace game
