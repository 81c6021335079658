// A monster: its asset and base stats.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// Adds a resource path and base stats to the common unit row, naming that base to Boost so its
// described members are reached too.
struct MonsterConfig : UnitConfigBase {
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    std::string resPath;
    UnitAttribute baseAttribute;
};
BOOST_DESCRIBE_STRUCT(MonsterConfig, (UnitConfigBase), (resPath, baseAttribute))

}  // namespace game
