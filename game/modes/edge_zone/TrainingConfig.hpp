// A wave of a training zone.
#pragma once

#include <boost/describe/class.hpp>

#include "game/modes/edge_zone/ColdAreaConfig.hpp"

namespace game {

struct TrainingConfig : ColdAreaConfig {};
BOOST_DESCRIBE_STRUCT(TrainingConfig, (ColdAreaConfig), ())

}  // namespace game
