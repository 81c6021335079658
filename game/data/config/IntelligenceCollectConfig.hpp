// A weighted draw of intelligence.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

// Holds one row of a draw: a type, a count and a weight, where an unfilled type is -1, not
// enumerator 0.
struct IntelligenceCollectConfig {
    IntelligenceType intelligenceType = static_cast<IntelligenceType>(-1);
    int intelligenceCount = 0;
    int weight = 0;
};
BOOST_DESCRIBE_STRUCT(IntelligenceCollectConfig, (), (intelligenceType, intelligenceCount, weight))

}  // namespace game
