// A challenge-mode record held in the game data (JointTrainingData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct JointTrainingData {};
BOOST_DESCRIBE_STRUCT(JointTrainingData, (), ())

}  // namespace game
