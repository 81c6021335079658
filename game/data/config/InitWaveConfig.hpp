// The wave at which the main battle of a chapter and level starts.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"

namespace game {

struct InitWaveConfig {
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    int chapter = 0;
    int level = 0;
    int initWave = 0;
};
BOOST_DESCRIBE_STRUCT(InitWaveConfig, (), (chapter, level, initWave))

}  // namespace game
