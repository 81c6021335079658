// The rewards of a special event's point in repeat mode.
#pragma once

#include <boost/describe/class.hpp>

#include "game/events/special/SpecialEventRewardConfig.hpp"

namespace game {

struct SpecialEventRepeatModeRewardConfig : SpecialEventRewardConfig {};
BOOST_DESCRIBE_STRUCT(SpecialEventRepeatModeRewardConfig, (SpecialEventRewardConfig), ())

}  // namespace game
