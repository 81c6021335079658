// A page of the commander manual.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CommanderManualConfig {
    int chapter = 0;
    int page = 0;
    int unlockPoint = 0;
    int snowFoxBadge = 0;
};
BOOST_DESCRIBE_STRUCT(CommanderManualConfig, (), (chapter, page, unlockPoint, snowFoxBadge))

}  // namespace game
