// Joint-training matching range; exported for the server only.
#pragma once

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"

namespace game {

struct JointTrainingMatchConfig {
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Server};

    float minPointRate = 0;
    float maxPointRate = 0;
};
BOOST_DESCRIBE_STRUCT(JointTrainingMatchConfig, (), (minPointRate, maxPointRate))

}  // namespace game
