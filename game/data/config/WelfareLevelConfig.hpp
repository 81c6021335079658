// A reward for reaching a main-map position, ordinary and with the pass.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct WelfareLevelConfig {
    int index = 0;
    int stage = 0;
    int chapter = 0;
    int level = 0;
    int normalCount = 0;
    int passCount = 0;
};
BOOST_DESCRIBE_STRUCT(WelfareLevelConfig, (), (index, stage, chapter, level, normalCount, passCount))

}  // namespace game
