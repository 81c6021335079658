// Commander experience by chapter; exported for the server only.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"

namespace game {

struct BattleCommanderExpConfig {
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Server};

    int chapter = 0;
    int exp = 0;
};
BOOST_DESCRIBE_STRUCT(BattleCommanderExpConfig, (), (chapter, exp))

}  // namespace game
