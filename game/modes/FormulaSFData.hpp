// A challenge-mode record held in the game data (FormulaSFData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct FormulaSFData {};
BOOST_DESCRIBE_STRUCT(FormulaSFData, (), ())

}  // namespace game
