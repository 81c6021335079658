// A special-event amplification and the stats it adds.
#pragma once

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"

namespace game {

// The amplifications; the values are given by the amplification table.
enum class AmplificationType : int {};

struct SpecialEventAmplificationConfig {
    AmplificationType amplificationType{};
    UnitAttribute attribute;
};
BOOST_DESCRIBE_STRUCT(SpecialEventAmplificationConfig, (), (amplificationType, attribute))

}  // namespace game
