// A special event and where it unlocks.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct SpecialEventConfig {
    int eventId = 0;
    int unlockedChapter = 0;
    int unlockedLevel = 0;
};
BOOST_DESCRIBE_STRUCT(SpecialEventConfig, (), (eventId, unlockedChapter, unlockedLevel))

}  // namespace game
