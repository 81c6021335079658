// A treasure box row of a travel map; `eventId` is the travel map id.
#pragma once

#include "game/events/special/SpecialEventRewardConfig.hpp"

namespace game {

struct TA03TravelRewardConfig : SpecialEventRewardConfig {};
BOOST_DESCRIBE_STRUCT(TA03TravelRewardConfig, (SpecialEventRewardConfig), ())

}  // namespace game
