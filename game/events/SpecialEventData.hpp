// The player's special-event record (GameData.specialEventData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct SpecialEventData {
    bool repeatModeOn = false;  // the events are played in repeat mode
};
BOOST_DESCRIBE_STRUCT(SpecialEventData, (), (repeatModeOn))

}  // namespace game
