// A wave of a cold area: a spawn row with its area and wave.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"

namespace game {

struct ColdAreaConfig : MonsterSpawnConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{{}, {}, true};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    int index = 0;  // the area number, given only on an area's first row
    int wave = 0;   // 1 and up
};
BOOST_DESCRIBE_STRUCT(ColdAreaConfig, (MonsterSpawnConfig), (index, wave))

}  // namespace game
