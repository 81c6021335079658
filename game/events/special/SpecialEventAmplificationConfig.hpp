// A special-event amplification and the stats it adds.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/events/special/AmplificationType.hpp"

namespace game {

struct SpecialEventAmplificationConfig {
    AmplificationType amplificationType{};
    UnitAttribute attribute;
};
BOOST_DESCRIBE_STRUCT(SpecialEventAmplificationConfig, (), (amplificationType, attribute))

}  // namespace game
